#pragma once

#include "PassageHeading.h"
#include "PassageId.h"

#include <cstddef>
#include <map>

namespace lamha {

// What the comprehension check's window says of the run it asks about, besides its questions:
// the run's exact speed, the speed option it was read at, from which the check tells what to
// train next, and how each of its passages is named.
//
// Example: six pages of the built-in passages at option 8 in 1.533333 minutes:
// {397.173999385652, 8, {{"built-in", 1}: {1, u"صحبة الكتاب…"}, ...}}.
struct CheckedRun {
    double wordsPerMinute = 0;
    std::size_t speedOption = 0;
    std::map<PassageId, PassageHeading> passages;
};

} // namespace lamha
