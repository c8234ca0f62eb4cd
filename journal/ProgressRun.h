#pragma once

#include "JournalEntry.h"
#include "RecordedAt.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lamha {

// What the comprehension check of a run comes to for the progress views.
struct ProgressCheck {
    int comprehensionPercent = 0;
    double effectiveWordsPerMinute = 0;

    auto operator==(const ProgressCheck&) const -> bool = default;
};

// One run as the progress views count and draw it: its number, its moment, the option it was
// read at, its words a minute and its check. A journal of a hundred thousand runs holds these
// in a few megabytes, where whole entries, with their texts, take tens of them; the rest of a
// run is read from the journal when a row of the table shows it.
struct ProgressRun {
    std::int64_t id = 0;
    RecordedAt recordedAt;
    std::size_t speedOption = 0;
    double wordsPerMinute = 0;
    std::optional<ProgressCheck> check;

    auto operator==(const ProgressRun&) const -> bool = default;
};

auto progressRunOf(const JournalEntry& entry) -> ProgressRun;

// The journal's order: by the moment recorded, then by number.
auto comesBefore(const ProgressRun& one, const ProgressRun& other) -> bool;

} // namespace lamha
