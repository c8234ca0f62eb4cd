/*
 * Turns numbers into plain decimal UTF-16 text and back, and rounds speeds to whole numbers. The
 * floating-point overloads share one template, which lets std::to_chars do the rounding in
 * scientific form and then only moves the point, so no digit is computed here. Whole numbers go
 * straight through std::to_chars. Reading back accepts only digits, point and minus, so exponents,
 * spaces and a plus sign are refused.
 */
#include "NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>

namespace lamha {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

auto widen(std::string_view ascii) -> std::u16string
{
    return {ascii.begin(), ascii.end()};
}

// Rounds to the given number of significant digits, then lays the digits out without an
// exponent: 1.533333e+00 becomes "1.533333", 2.5e-03 becomes "0.0025", 1.2e+09 "1200000000".
template <typename Real> auto formatSignificant(Real value, int digits) -> std::u16string
{
    // Infinities and NaN give an empty text, which parseNumber in turn reads as nothing.
    if (!std::isfinite(value)) {
        return {};
    }
    // Negative zero compares equal to zero as well, so it never shows a minus sign.
    if (value == Real{0}) {
        return u"0";
    }
    // Room to spare: the longest result, a negative double with 15 digits and a three-digit
    // exponent, takes 22 characters.
    std::array<char, 64> buffer{};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, digits - 1);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));

    const bool negative = scientific.front() == '-';
    const std::size_t exponentAt = scientific.find('e');
    int exponent = 0;
    // std::from_chars takes a minus sign but not a plus, so a plus has to be stepped over or the
    // exponent would stay 0.
    std::from_chars(scientific.data() + exponentAt + 1 + (scientific[exponentAt + 1] == '+' ? 1 : 0),
        scientific.data() + scientific.size(), exponent);

    std::string mantissa;
    for (const char character : scientific.substr(negative ? 1 : 0, exponentAt - (negative ? 1 : 0))) {
        if (character != '.') {
            mantissa.push_back(character);
        }
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }

    std::string text = negative ? "-" : "";
    const auto digitCount = static_cast<int>(mantissa.size());
    // The exponent says where the point falls among the digits. Below zero, -3 with "25" puts two
    // zeros after "0." for 0.0025; 9 with "12" appends eight zeros; 2 with "397173999385652"
    // splits after three digits, giving 397.173999385652.
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += mantissa;
    } else if (exponent + 1 >= digitCount) {
        text += mantissa;
        text.append(static_cast<std::size_t>(exponent + 1 - digitCount), '0');
    } else {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        text += mantissa.substr(0, integerDigits);
        text += '.';
        text += mantissa.substr(integerDigits);
    }
    return widen(text);
}

} // namespace

auto formatNumber(std::int64_t value) -> std::u16string
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return widen(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

auto formatNumber(float value) -> std::u16string
{
    return formatSignificant(value, kSingleDigits);
}

auto formatNumber(double value) -> std::u16string
{
    return formatSignificant(value, kDoubleDigits);
}

auto wholeWordsPerMinute(double wordsPerMinute) -> std::int64_t
{
    // Beyond 2^62 a double holds only whole numbers anyway, and the cast stays defined.
    constexpr double kLargest = 4611686018427387904.0;
    if (!std::isfinite(wordsPerMinute) || std::fabs(wordsPerMinute) >= kLargest) {
        return 0;
    }
    // Comparing the fraction avoids adding a half first, which would lift 0.49999999999999994 to
    // 1. Halves go up for negatives too: -2.5 has floor -3 and gives -2.
    const double below = std::floor(wordsPerMinute);
    constexpr double kHalf = 0.5;
    return static_cast<std::int64_t>(wordsPerMinute - below >= kHalf ? below + 1 : below);
}

auto parseNumber(std::u16string_view text) -> std::optional<double>
{
    std::string ascii;
    ascii.reserve(text.size());
    for (const char16_t character : text) {
        const bool allowed = (character >= u'0' && character <= u'9') || character == u'.' || character == u'-';
        if (!allowed) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(character));
    }
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
    // The whole text must be used up: "1.2.3" stops at the second point and is refused, and an
    // empty text fails with an error code. "00" reads as 0.
    if (result.ec != std::errc{} || result.ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace lamha
