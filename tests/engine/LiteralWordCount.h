#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lamha::testing {

// The word count done the long way, one rule after another, as a reference for CountWords:
// join hyphenated line ends, trim, turn CR LF into spaces, trim, collapse repeated spaces until
// none are left, split at the spaces and count the pieces. Quadratic on long runs of spaces.
inline auto replaceAll(const std::u16string& text, std::u16string_view from, std::u16string_view to) -> std::u16string
{
    std::u16string result;
    std::size_t position = 0;
    while (true) {
        const std::size_t found = text.find(from, position);
        if (found == std::u16string::npos) {
            break;
        }
        result.append(text, position, found - position);
        result.append(to);
        position = found + from.size();
    }
    result.append(text, position);
    return result;
}

inline auto trimSpaces(const std::u16string& text) -> std::u16string
{
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

inline auto literalWordCount(std::u16string text) -> std::int32_t
{
    text = replaceAll(text, u"-\r\n", u"");
    text = trimSpaces(text);
    text = replaceAll(text, u"\r\n", u" ");
    text = trimSpaces(text);
    while (text.find(u"  ") != std::u16string::npos) {
        text = replaceAll(text, u"  ", u" ");
    }
    if (text.empty()) {
        return 0;
    }
    std::int32_t pieces = 1;
    for (const char16_t character : text) {
        pieces += character == u' ' ? 1 : 0;
    }
    return pieces;
}

} // namespace lamha::testing
