#pragma once

#include <cstddef>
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

} // namespace lamha
