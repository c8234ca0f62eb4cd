#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace lamha {

constexpr std::size_t kSpeedCount = 9;

// Scroll interval in milliseconds for each speed option; a smaller interval is a faster speed.
// One page is 240 ticks, so option 0 shows a page for 19.2 s and option 8 for 1.2 s.
constexpr std::array<int, kSpeedCount> kSpeedIntervals = {80, 70, 60, 50, 40, 30, 20, 10, 5};

// The option captions. The first and last carry six spaces between the number and the words
// ("very slow", "very fast"); the first also ends with a space.
constexpr std::array<std::u16string_view, kSpeedCount> kSpeedCaptions = {
    u"80      بطيء جدا ",
    u"70",
    u"60",
    u"50",
    u"40",
    u"30",
    u"20",
    u"10",
    u"05      سريع جدا",
};

} // namespace lamha
