/*
 * Turns the newest run that has a check into advice on the next speed, by holding its
 * comprehension against two thresholds.
 */
#include "NextStep.h"

#include "SpeedTable.h"

#include <algorithm>

namespace lamha {

auto nextStep(std::span<const ProgressRun> oldestFirst) -> NextStep
{
    if (oldestFirst.empty()) {
        return {};
    }
    // Searched from the back, so that the newest checked run decides even when unchecked runs
    // followed it.
    const auto checked = std::find_if(
        oldestFirst.rbegin(), oldestFirst.rend(), [](const ProgressRun& entry) { return entry.check.has_value(); });
    if (checked == oldestFirst.rend()) {
        return {.kind = NextStepKind::TakeACheck, .speedOption = std::nullopt, .comprehensionPercent = std::nullopt};
    }
    const int percent = checked->check->comprehensionPercent;
    // A journal written by another version may name an option this one lacks: the nearest.
    const std::size_t option = std::min(checked->speedOption, kSpeedCount - 1);
    if (percent >= kFasterFromPercent) {
        return {.kind = NextStepKind::Faster,
            .speedOption = std::min(option + 1, kSpeedCount - 1),
            .comprehensionPercent = percent};
    }
    // The option is unsigned, so 0 has to be kept apart: 0 - 1 would wrap to a huge option.
    if (percent < kSlowerBelowPercent) {
        return {
            .kind = NextStepKind::Slower, .speedOption = option == 0 ? 0 : option - 1, .comprehensionPercent = percent};
    }
    // Reached from 60 to 79 percent: 80 already goes faster, 59 slower.
    return {.kind = NextStepKind::SameSpeed, .speedOption = option, .comprehensionPercent = percent};
}

} // namespace lamha
