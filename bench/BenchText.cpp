/*
 * Builds the benchmarks' sample text by walking the passages in a circle and breaking them into
 * lines, and encodes such text as UTF-8. A column and a line counter decide where breaks, space
 * runs and hyphens fall, so the same size gives the same text on each call.
 */
#include "BenchText.h"

#include "Passages.h"

#include <cstdint>

namespace lamha::bench {

auto makeBenchText(std::size_t units) -> std::u16string
{
    constexpr std::size_t kLineLength = 60;
    constexpr unsigned kHyphenEvery = 7; // lines
    constexpr unsigned kSpaceRunEvery = 5;
    std::u16string text;
    // The last passage is finished whole after the size is reached, so the text runs past units.
    text.reserve(units + 4096);
    std::size_t column = 0;
    unsigned line = 0;
    std::size_t passage = 0;
    while (text.size() < units) {
        for (const char16_t character : kPassages.at(passage)) {
            if (character == u' ' && column >= kLineLength) {
                text += ++line % kSpaceRunEvery == 0 ? u"   \r\n" : u"\r\n";
                column = 0;
                continue;
            }
            // Only a word still running four characters past the limit is split. Counting the line
            // at once stops the next one from being hyphenated too.
            if (character != u' ' && column >= kLineLength + 4 && line % kHyphenEvery == 0) {
                text += u"-\r\n";
                ++line;
                column = 0;
            }
            text.push_back(character);
            ++column;
        }
        text += u"\r\n\r\n";
        column = 0;
        passage = (passage + 1) % kPassageCount;
    }
    return text;
}

auto toUtf8(const std::u16string& text) -> std::string
{
    // The passages hold no surrogates, so every unit is one code point.
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        const auto code = static_cast<std::uint32_t>(unit);
        // Beh, U+0628, takes the two-byte branch: 0xC0 | 0x18 gives D8, and 0x80 | 0x28 gives A8.
        if (code < 0x80U) {
            bytes.push_back(static_cast<char>(code));
        } else if (code < 0x800U) {
            bytes.push_back(static_cast<char>(0xC0U | (code >> 6U)));
            bytes.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
        } else {
            bytes.push_back(static_cast<char>(0xE0U | (code >> 12U)));
            bytes.push_back(static_cast<char>(0x80U | ((code >> 6U) & 0x3FU)));
            bytes.push_back(static_cast<char>(0x80U | (code & 0x3FU)));
        }
    }
    return bytes;
}

} // namespace lamha::bench
