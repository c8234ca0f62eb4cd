#pragma once

#include "ProgressRun.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lamha {

// What the learner is told to train next, from how well they understood their last checked
// run: at kFasterFromPercent or more, one speed option faster; under kSlowerBelowPercent, one
// slower; between, the same speed again. With runs but no check among them, take a check after
// the next run; with no run at all, start one.
enum class NextStepKind : std::uint8_t { StartARun, TakeACheck, Faster, SameSpeed, Slower };

constexpr int kFasterFromPercent = 80;
constexpr int kSlowerBelowPercent = 60;

struct NextStep {
    NextStepKind kind = NextStepKind::StartARun;
    // The speed option to pick (0 the slowest); none for StartARun and TakeACheck. At the
    // fastest or the slowest option, faster or slower keeps it.
    std::optional<std::size_t> speedOption;
    // The comprehension the advice rests on, as the check showed it.
    std::optional<int> comprehensionPercent;

    auto operator==(const NextStep&) const -> bool = default;
};

// Example: the newest checked run was read at option 4 with 83 % understood: {Faster, 5, 83}.
// The runs are oldest first, as the journal reads them.
auto nextStep(std::span<const ProgressRun> oldestFirst) -> NextStep;

} // namespace lamha
