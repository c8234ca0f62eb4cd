#pragma once

#include <cstddef>
#include <string>

namespace lamha {

// Names one passage of one set of passages for good: the set's name and the passage's number
// in it, from 1. Questions belong to a passage by this name, so a set brings its own questions
// and a passage keeps them wherever it stands in a run.
//
// Example: the third of the built-in passages is {"built-in", 3}.
struct PassageId {
    std::string set;
    std::size_t number = 0;

    auto operator==(const PassageId&) const -> bool = default;
    // By set, then by number: the order a check asks its passages in. Written out, since Qt's
    // moc, which reads the windows' headers, cannot parse <compare>.
    auto operator<(const PassageId& other) const -> bool
    {
        return set != other.set ? set < other.set : number < other.number;
    }
};

} // namespace lamha
