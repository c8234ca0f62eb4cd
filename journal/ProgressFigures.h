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

// Which of many points a chart draws, when its plot is so many columns of pixels wide: in each
// column, the first, the lowest, the highest and the last point that fall in it, in their order.
// A line through those covers the pixels a line through them all would, each point drawn is a
// real one with its own figure, and a column of kPointsPerColumn or fewer keeps all of its own,
// so that a chart of a few runs draws every run. The points come in order of x (a moment); left
// and right are the x of the plot's two edges, and a point beyond them falls in the edge's
// column. The values are the points' places in the spans.
// Example: x {0, 1, 2, 3, 4, 5} with y {5, 1, 9, 2, 3, 4}, from 0 to 6 over one column, gives
// {0, 1, 2, 5}: the first, the lowest, the highest, the last.
constexpr std::size_t kPointsPerColumn = 4;
auto pointsToDraw(std::span<const double> x, std::span<const double> y, double left, double right, std::size_t columns)
    -> std::vector<std::size_t>;

} // namespace lamha
