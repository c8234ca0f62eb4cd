#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lamha {

// The texts the window shows for numbers: plain decimal with "." as the separator, no sign for
// zero, no grouping, no leading zeros and no exponent; trailing zeros and a trailing point are
// dropped. A whole number is written in full; a single-precision value with at most 7
// significant digits (1.5333333f is "1.533333"); a double with at most 15 (609 / 1.533333 is
// "397.173999385652").
auto formatNumber(std::int64_t value) -> std::u16string;
auto formatNumber(float value) -> std::u16string;
auto formatNumber(double value) -> std::u16string;

// A speed as a person reads it: the whole number of words a minute nearest to it, a half
// rounded up (247.5 is 248, 247.49 is 247). Nothing to round, not a number or beyond what an
// int64 holds, is 0.
auto wholeWordsPerMinute(double wordsPerMinute) -> std::int64_t;

// Reads back a text written by formatNumber, or a design-time text such as "00". Returns
// nothing for a text that is not a plain decimal number.
auto parseNumber(std::u16string_view text) -> std::optional<double>;

} // namespace lamha
