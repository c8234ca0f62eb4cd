#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lamha {

// How many runs the moving average spans.
constexpr std::size_t kAverageSpan = 5;

// For each run, in order, the mean of its words per minute and those of the runs just before
// it, kAverageSpan runs in all, or all the runs so far while there are fewer: {100, 200, 300}
// gives {100, 150, 200}; the sixth of six runs averages runs 2 to 6.
auto movingAverages(std::span<const double> speeds) -> std::vector<double>;

// The run with the most words per minute, the earliest of equals; none when there is no run.
auto bestRun(std::span<const double> speeds) -> std::optional<std::size_t>;

// How far up the chart's axis of words a minute reaches: the runs a person usually reads fit,
// one exceptional run does not squash them all to the bottom. It is the 95th percentile of the
// plotted values (nearest rank: with fewer than twenty values, the largest), with kRoomAbove to
// spare, and 1 at least. A value above it is drawn on the chart's edge.
// Example: {100, 200, 300} gives 345; nineteen runs of 200 and one of 5000 give 230.
constexpr double kPlottedShare = 0.95;
constexpr double kRoomAbove = 1.15;
auto speedAxisTop(std::span<const double> plotted) -> double;

// Whether the speed has gone up, down or stayed, from the first runs to the last: the mean of
// the last kAverageSpan runs against that of the first kAverageSpan (half the runs each while
// there are fewer than twice as many), steady within kSteadyShare of the first. None with fewer
// than two runs. Example: {100, 120} is Rising, {100, 104} Steady.
enum class SpeedTrend : std::uint8_t { None, Rising, Steady, Falling };
constexpr double kSteadyShare = 0.05;
auto speedTrend(std::span<const double> speeds) -> SpeedTrend;

} // namespace lamha
