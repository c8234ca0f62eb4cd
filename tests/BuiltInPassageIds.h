#pragma once

#include "PassageId.h"

#include <cstddef>
#include <set>

namespace lamha::testing {

// The built-in passages by their names, written out here: page 0 of the built-in set is the
// passage {"built-in", 1}.
inline auto builtInPassage(std::size_t page) -> PassageId
{
    return {.set = "built-in", .number = page + 1};
}

inline auto builtInPassages(const std::set<std::size_t>& pages) -> std::set<PassageId>
{
    std::set<PassageId> passages;
    for (const std::size_t page : pages) {
        passages.insert(builtInPassage(page));
    }
    return passages;
}

} // namespace lamha::testing
