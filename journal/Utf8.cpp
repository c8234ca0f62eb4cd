/*
 * Converts text between UTF-16 and UTF-8 by way of single code points: one function of each pair
 * reads a character from its input, and a small helper writes it in the other form. Input that is
 * not well formed does not stop the conversion; the replacement character U+FFFD takes its place.
 * A round trip therefore gives back the same text only when it was well formed.
 */
#include "Utf8.h"

#include <array>
#include <cstdint>

namespace lamha {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSurrogateFirst = 0xD800;
// Splits the surrogates in two: 0xD800 to 0xDBFF open a pair, and 0xDC00 to 0xDFFF close one.
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kPlaneSize = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

void appendUtf8(std::string& out, char32_t code)
{
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(static_cast<std::uint8_t>(value))); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        // The first byte tells the length and holds the top bits, and each further byte holds six
        // more: U+0627 becomes 0xD8 0xA7.
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < kPlaneSize) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t code)
{
    if (code < kPlaneSize) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // What lies above 0x10000 fits in 20 bits, ten for each half: U+1F600 leaves 0xF600, which
    // gives 0xD83D and 0xDE00. The code must not be above 0x10FFFF.
    const char32_t above = code - kPlaneSize;
    out.push_back(static_cast<char16_t>(kSurrogateFirst + (above >> 10)));
    out.push_back(static_cast<char16_t>(kLowSurrogateFirst + (above & 0x3FF)));
}

} // namespace

auto toUtf8(std::u16string_view text) -> std::string
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char32_t unit = text[index];
        if (unit < kSurrogateFirst || unit > kSurrogateLast) {
            appendUtf8(out, unit);
        } else if (unit < kLowSurrogateFirst && index + 1 < text.size() && text[index + 1] >= kLowSurrogateFirst
            && text[index + 1] <= kSurrogateLast) {
            // Steps over the second half here, so that the loop does not meet it again as a lone
            // one.
            const char32_t low = text[++index];
            appendUtf8(out, kPlaneSize + ((unit - kSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
        } else {
            // A half without its partner. Only this unit is replaced; the next one is read on its
            // own.
            appendUtf8(out, kReplacement);
        }
    }
    return out;
}

auto fromUtf8(std::string_view text) -> std::u16string
{
    std::u16string out;
    // Enough for any input, as no sequence gives more UTF-16 units than it has bytes: four bytes
    // give two units, and a replaced byte gives one.
    out.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[index]);
        // The high bits of the first byte tell the length. 0 marks a byte that cannot start a
        // character, such as a continuation byte.
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6               ? 2
            : (lead >> 4) == 0xE               ? 3
            : (lead >> 3) == 0x1E              ? 4
                                               : 0;
        // A sequence cut off by the end of the text is caught here too, which keeps the reads
        // below within the text.
        if (length == 0 || index + length > text.size()) {
            appendUtf16(out, kReplacement);
            ++index;
            continue;
        }
        // The mask drops the length bits of the first byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t code = length == 1 ? lead : lead & (0x7FU >> length);
        bool wellFormed = true;
        for (std::size_t next = 1; next < length; ++next) {
            const auto continuation = static_cast<std::uint8_t>(text[index + next]);
            wellFormed = wellFormed && (continuation >> 6) == 0x2;
            code = (code << 6) | (continuation & 0x3FU);
        }
        // The shortest form only, and no surrogates or values past the last character.
        constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, kPlaneSize};
        // Each length has a least value it may hold: 0xC0 0x80 decodes to 0, below the 0x80 that
        // two bytes start from, and is refused.
        wellFormed = wellFormed && code >= kLeast.at(length) && code <= kLastCharacter
            && (code < kSurrogateFirst || code > kSurrogateLast);
        // Moves on by one byte and not by the whole length, so good characters after a bad first
        // byte survive: 0xE2 0x41 0x42 gives U+FFFD, "A", "B".
        if (!wellFormed) {
            appendUtf16(out, kReplacement);
            ++index;
            continue;
        }
        appendUtf16(out, code);
        index += length;
    }
    return out;
}

} // namespace lamha
