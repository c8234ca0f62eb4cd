#include "ProgressFigures.h"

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

} // namespace lamha
