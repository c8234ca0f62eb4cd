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

// A figure as a person reads it, to the nearest whole number and a half up: 397.17 is 397,
// 308.5 is 309, -2.5 is -2. Worked out from the fraction itself, so a value just under a half,
// such as 0.49999999999999994, does not tip over. Not a number is 0; a value past what 64 bits
// hold is held at their ends.
auto roundHalfUp(double value) -> std::int64_t;

// Reads back a text written by formatNumber, or a design-time text such as "00". Returns
// nothing for a text that is not a plain decimal number.
auto parseNumber(std::u16string_view text) -> std::optional<double>;

} // namespace lamha
