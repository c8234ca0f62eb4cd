#pragma once

#include "NextStep.h"
#include "ProgressRun.h"
#include "RunHistory.h"
#include "TrainingHabit.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lamha {

// What the progress window says of the runs' figures, in Arabic, each speed a whole number of
// words a minute. Every figure comes worked out from the journal's side; these only word it.

// The moving average's name: "متوسط آخر خمس تجارب" once there are that many runs, and
// "متوسط تجاربك" while it is the mean of all of them.
auto averageName(std::size_t runs) -> QString;
// The best effective speed, with its day, or that no check reached kBestFromPercent yet; then
// the average and the count of runs.
auto summaryText(const std::vector<ProgressRun>& oldestFirst, const ProgressSummary& summary) -> QString;
// What to train next, naming the option by its caption's number: «40».
auto nextStepText(const NextStep& step) -> QString;
// This week's effective speed against last week's, or what it takes to compare them.
auto weeklyChangeText(const std::optional<WeeklyChange>& change) -> QString;
auto daysInARowText(std::int64_t days) -> QString;
// The chart in words, for whoever cannot see it: the days it spans, the count, the best
// effective speed, the average, the newest effective speed and which way the speed went.
auto chartDescription(const std::vector<ProgressRun>& oldestFirst, const ProgressSummary& summary) -> QString;
// A day as the window writes it: "3 مايو 2024".
auto dayText(RecordedAt when) -> QString;

} // namespace lamha
