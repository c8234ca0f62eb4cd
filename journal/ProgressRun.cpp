/*
 * Reduces a journal entry to the figures of its run and defines the order in which runs stand.
 */
#include "ProgressRun.h"

namespace lamha {

auto progressRunOf(const JournalEntry& entry) -> ProgressRun
{
    ProgressRun run{.id = entry.id,
        .recordedAt = entry.recordedAt,
        .speedOption = entry.run.speedOption,
        .wordsPerMinute = entry.run.wordsPerMinute,
        .check = std::nullopt};
    if (entry.check) {
        run.check = ProgressCheck{.comprehensionPercent = entry.check->comprehensionPercent,
            .effectiveWordsPerMinute = entry.check->effectiveWordsPerMinute};
    }
    return run;
}

auto comesBefore(const ProgressRun& one, const ProgressRun& other) -> bool
{
    // The UTC offset plays no part, so a change of time zone does not reorder runs; the number
    // decides only within the same second.
    if (one.recordedAt.unixSeconds != other.recordedAt.unixSeconds) {
        return one.recordedAt.unixSeconds < other.recordedAt.unixSeconds;
    }
    return one.id < other.id;
}

} // namespace lamha
