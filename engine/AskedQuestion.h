#pragma once

#include "PassageId.h"

#include <cstddef>

namespace lamha {

// One question a check asked, by where it stands in the bank: its passage, and its number
// among that passage's questions, from 1 (the order the question text lists them in).
//
// Example: {{"built-in", 2}, 5} is the fifth question on the second built-in passage.
struct AskedQuestion {
    PassageId passage;
    std::size_t number = 0;

    auto operator==(const AskedQuestion&) const -> bool = default;
};

} // namespace lamha
