#pragma once

#include "AskedQuestion.h"

#include <cstdint>
#include <vector>

namespace lamha {

// What a finished comprehension check came to, in the figures its window showed: the plain
// record a journal keeps beside the run the check asked about. A check closed before its last
// answer has none.
//
// Example: 14 of 18 right after a run of 397.173999385652 words a minute: shown as 78 %, and an
// effective speed of 397.173999385652 * 14 / 18 = 308.913110633285.
struct CheckRecord {
    std::int64_t rightAnswers = 0;
    std::int64_t questions = 0;
    int comprehensionPercent = 0; // rounded as the check's window shows it
    double effectiveWordsPerMinute = 0; // from the run's exact speed and the exact share right
    std::vector<AskedQuestion> asked; // the questions, in the order they were asked

    auto operator==(const CheckRecord&) const -> bool = default;
};

} // namespace lamha
