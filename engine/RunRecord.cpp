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

auto nextRunFirstPage(const RunRecord& run, std::size_t pageCount) -> std::size_t
{
    // A journal's record is trusted no further than its own columns' checks: a page before the
    // first, or past the last, starts the text over.
    if (run.firstPage < 1 || run.pagesFinished < 0) {
        return 0;
    }
    const auto first = static_cast<std::uint64_t>(run.firstPage - 1);
    const auto finished = static_cast<std::uint64_t>(run.pagesFinished);
    if (first >= pageCount || finished >= pageCount - first) {
        return 0;
    }
    return static_cast<std::size_t>(first + finished);
}

} // namespace lamha
