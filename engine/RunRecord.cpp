#include "RunRecord.h"

namespace lamha {
namespace {

constexpr char16_t kEllipsis = u'\u2026';

auto isSeparator(char16_t character) -> bool
{
    return character == u' ' || character == u'\t' || character == u'\r' || character == u'\n';
}

auto isHighSurrogate(char16_t character) -> bool
{
    return character >= 0xD800 && character <= 0xDBFF;
}

} // namespace

auto openingWords(std::u16string_view text) -> std::u16string
{
    std::u16string opening;
    std::size_t words = 0;
    std::size_t position = 0;
    // Copies a little past the longest opening, enough to know whether it must be cut.
    while (words < kOpeningWords && opening.size() <= kOpeningLength) {
        while (position < text.size() && isSeparator(text[position])) {
            ++position;
        }
        if (position == text.size()) {
            break;
        }
        if (!opening.empty()) {
            opening += u' ';
        }
        while (position < text.size() && !isSeparator(text[position]) && opening.size() <= kOpeningLength) {
            opening += text[position++];
        }
        ++words;
    }
    if (opening.size() > kOpeningLength) {
        opening.resize(kOpeningLength - 1);
        // A high surrogate without its partner would be no character; a space before the
        // ellipsis would end nothing.
        while (!opening.empty() && (isHighSurrogate(opening.back()) || opening.back() == u' ')) {
            opening.pop_back();
        }
        opening += kEllipsis;
    }
    return opening;
}

} // namespace lamha
