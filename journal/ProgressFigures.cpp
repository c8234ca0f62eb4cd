#include "ProgressFigures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lamha {

auto movingAverages(std::span<const double> speeds) -> std::vector<double>
{
    std::vector<double> averages;
    averages.reserve(speeds.size());
    for (std::size_t run = 0; run < speeds.size(); ++run) {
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
    std::vector<double> sorted(plotted.begin(), plotted.end());
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(kPlottedShare * static_cast<double>(sorted.size())));
    return std::max(1.0, sorted.at(std::max<std::size_t>(rank, 1) - 1) * kRoomAbove);
}

auto speedTrend(std::span<const double> speeds) -> SpeedTrend
{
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

} // namespace lamha
