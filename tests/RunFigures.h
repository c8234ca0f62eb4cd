#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace lamha::testing {

// The figures a run is expected to show, written out here rather than taken from the
// program's own tables, so that a change there is a failing test, not a moved target.
constexpr std::array<std::int32_t, 6> kPassageWords = {106, 96, 100, 101, 106, 100};
constexpr std::int64_t kSixPageWords = 609;
static_assert(std::accumulate(kPassageWords.begin(), kPassageWords.end(), std::int64_t{0}) == kSixPageWords);

constexpr int kTicksPerPage = 240;
// Milliseconds per scroll tick for speed options 0 to 8.
constexpr std::array<int, 9> kSpeedIntervals = {80, 70, 60, 50, 40, 30, 20, 10, 5};
constexpr int kClockPeriod = 800;
constexpr int kBlinkPeriod = 300;

// The reading box's top at the start of a page, in twips and in pixels at 96 dots per inch.
constexpr int kHomeTwips = 240;
constexpr int kHomePixels = 16;

} // namespace lamha::testing
