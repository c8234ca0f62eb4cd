/*
 * Works out what a chart of reading speeds needs from plain spans of numbers: averages, the best
 * run, the height of the axis, the trend and the points worth drawing. The functions share no
 * state and do not call one another. Those that look for a run or a point answer with its place in
 * the input, so the caller's spans must keep their order for the answer to hold.
 */
#include "ProgressFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace lamha {

auto movingAverages(std::span<const double> speeds) -> std::vector<double>
{
    std::vector<double> averages;
    averages.reserve(speeds.size());
    for (std::size_t run = 0; run < speeds.size(); ++run) {
        // Compared before subtracting, since the unsigned difference would wrap for the first
        // runs: run 3 starts at 0, run 5 at 1.
        const std::size_t first = run + 1 >= kAverageSpan ? run + 1 - kAverageSpan : 0;
        // Summed afresh for each run: a running sum would carry its rounding from run to run.
        double sum = 0;
        for (std::size_t index = first; index <= run; ++index) {
            sum += speeds[index];
        }
        averages.push_back(sum / static_cast<double>(run + 1 - first));
    }
    return averages;
}

auto bestRun(std::span<const double> speeds) -> std::optional<std::size_t>
{
    std::optional<std::size_t> best;
    for (std::size_t run = 0; run < speeds.size(); ++run) {
        // Strictly greater, so that the earliest of equal runs stays the best.
        if (!best || speeds[run] > speeds[*best]) {
            best = run;
        }
    }
    return best;
}

auto speedAxisTop(std::span<const double> plotted) -> double
{
    if (plotted.empty()) {
        return 1;
    }
    std::vector<double> values(plotted.begin(), plotted.end());
    // The rank counts from 1: 20 values give 19, which leaves out the largest, while 10 values
    // give ceil(9.5) = 10, the largest itself.
    const auto rank = static_cast<std::size_t>(std::ceil(kPlottedShare * static_cast<double>(values.size())));
    // Only the value at that rank counts: a partial ordering finds it without sorting them all.
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(rank, 1) - 1);
    std::nth_element(values.begin(), at, values.end());
    return std::max(1.0, *at * kRoomAbove);
}

auto speedTrend(std::span<const double> speeds) -> SpeedTrend
{
    // Halving keeps the two groups from overlapping: 7 runs compare the first 3 with the last 3
    // and leave out the middle one. A single run gives 0, which must return before mean divides by
    // it.
    const std::size_t count = std::min(kAverageSpan, speeds.size() / 2);
    if (count == 0) {
        return SpeedTrend::None;
    }
    const auto mean = [count](std::span<const double> runs) {
        return std::accumulate(runs.begin(), runs.end(), 0.0) / static_cast<double>(count);
    };
    const double earlier = mean(speeds.first(count));
    const double later = mean(speeds.last(count));
    if (later > earlier * (1 + kSteadyShare)) {
        return SpeedTrend::Rising;
    }
    if (later < earlier * (1 - kSteadyShare)) {
        return SpeedTrend::Falling;
    }
    return SpeedTrend::Steady;
}

auto pointsToDraw(std::span<const double> x, std::span<const double> y, double left, double right, std::size_t columns)
    -> std::vector<std::size_t>
{
    std::vector<std::size_t> drawn;
    const std::size_t count = std::min(x.size(), y.size());
    if (count == 0) {
        return drawn;
    }
    const double width = right - left;
    const double lastColumn = static_cast<double>(std::max<std::size_t>(columns, 1) - 1);
    const auto columnOf = [&](std::size_t point) {
        const double share = width > 0 ? (x[point] - left) / width : 0;
        // Clamped while still a double, because converting a negative or too large double to an
        // unsigned integer is undefined. A point on the right edge has share 1 and lands in the
        // last column.
        return static_cast<std::size_t>(std::clamp(std::floor(share * (lastColumn + 1)), 0.0, lastColumn));
    };
    drawn.reserve(std::min(count, kPointsPerColumn * (static_cast<std::size_t>(lastColumn) + 1)));
    std::size_t begin = 0;
    // Each pass takes one stretch of neighbouring points that share a column. This relies on x
    // being in order; otherwise a column would come up in several stretches and keep points for
    // each.
    while (begin < count) {
        const std::size_t column = columnOf(begin);
        std::size_t end = begin + 1;
        std::size_t lowest = begin;
        std::size_t highest = begin;
        while (end < count && columnOf(end) == column) {
            lowest = y[end] < y[lowest] ? end : lowest;
            highest = y[end] > y[highest] ? end : highest;
            ++end;
        }
        if (end - begin <= kPointsPerColumn) {
            for (std::size_t point = begin; point < end; ++point) {
                drawn.push_back(point);
            }
        } else {
            std::array<std::size_t, kPointsPerColumn> kept = {begin, lowest, highest, end - 1};
            // The highest may stand before the lowest, so the places are sorted again. One point
            // can fill two roles, and sorting puts its copies side by side for unique to drop: {0,
            // 0, 3, 5} becomes {0, 3, 5}.
            std::sort(kept.begin(), kept.end());
            auto* const last = std::unique(kept.begin(), kept.end());
            drawn.insert(drawn.end(), kept.begin(), last);
        }
        begin = end;
    }
    return drawn;
}

} // namespace lamha
