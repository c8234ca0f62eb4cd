#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <system_error>

namespace lamha::bench {

// A command-line argument read as a whole number in decimals, all of it: nothing when it is
// empty, holds anything else or does not fit, so that a mistyped argument is reported rather
// than read as zero.
template <std::integral Number> auto wholeNumber(std::string_view text) -> std::optional<Number>
{
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace lamha::bench
