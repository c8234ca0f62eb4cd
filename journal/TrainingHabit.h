#pragma once

#include "ProgressRun.h"
#include "RecordedAt.h"

#include <cstdint>
#include <optional>
#include <span>

namespace lamha {

// The local calendar day a moment fell on, as days since 1970-01-01, by the clock the user saw
// then: 23:30 at +03:00 and 00:30 the next night at +02:00 (the clock was set back) are two days.
auto localDay(RecordedAt when) -> std::int64_t;

// How many days in a row, ending today, the learner trained on: today counts when it has a
// run, and a row that ended yesterday still stands today until the day is over. Runs recorded
// after `now` (a clock set back) count on their own days. Example: runs on Monday, Tuesday and
// Wednesday give 3 on Wednesday and on Thursday, and 0 on Friday.
auto daysInARow(std::span<const ProgressRun> runs, RecordedAt now) -> std::int64_t;

// The mean effective speed of the checked runs of this week (today and the six days before)
// and of the week before it, and how much the first is above the second.
struct WeeklyChange {
    double thisWeek = 0;
    double lastWeek = 0;
    double change = 0; // thisWeek - lastWeek, words a minute

    auto operator==(const WeeklyChange&) const -> bool = default;
};

// None unless both weeks have a checked run.
auto weeklyChange(std::span<const ProgressRun> runs, RecordedAt now) -> std::optional<WeeklyChange>;

// The change as a person reads it beside the two weeks' speeds, each a whole number (see
// roundHalfUp): 300.4 against 199.6 is 300 against 200, a change of 100, not 101.
auto shownChange(const WeeklyChange& change) -> std::int64_t;

} // namespace lamha
