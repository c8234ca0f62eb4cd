/*
 * Makes short headings for passages from the first words of their pages. The opening is built word
 * by word, each stripped of marks at its edges, until enough words are gathered, a phrase ends or
 * the text runs out. The headings are then keyed by passage, in one walk over the source's pages.
 */
#include "PassageHeading.h"

#include <algorithm>
#include <array>

namespace lamha {
namespace {

constexpr char16_t kEllipsis = u'\u2026';

auto isSeparator(char16_t character) -> bool
{
    return character == u' ' || character == u'\t' || character == u'\r' || character == u'\n';
}

// The right-to-left and left-to-right marks, which the passages put around their punctuation.
auto isOrderMark(char16_t character) -> bool
{
    return character == u'\u200F' || character == u'\u200E';
}

// A mark that ends a phrase: after a word that carries one, the heading stops.
auto endsPhrase(char16_t character) -> bool
{
    constexpr std::array<char16_t, 8> kMarks = {u'،', u'؛', u':', u'.', u'!', u'?', u'؟', u','};
    return std::find(kMarks.begin(), kMarks.end(), character) != kMarks.end();
}

auto isQuotation(char16_t character) -> bool
{
    return character == u'«' || character == u'»' || character == u'"' || character == u'(' || character == u')';
}

auto isTrimmed(char16_t character) -> bool
{
    return isOrderMark(character) || endsPhrase(character) || isQuotation(character);
}

} // namespace

auto passageOpening(std::u16string_view text) -> std::u16string
{
    std::u16string opening;
    std::size_t words = 0;
    std::size_t position = 0;
    bool phraseEnded = false;
    while (words < kHeadingWords && !phraseEnded) {
        while (position < text.size() && isSeparator(text[position])) {
            ++position;
        }
        const std::size_t start = position;
        while (position < text.size() && !isSeparator(text[position])) {
            ++position;
        }
        std::u16string_view word = text.substr(start, position - start);
        // Must come before the trimming, which takes away the very marks looked for. A mark inside
        // the word counts too. For "«Hello, world" the comma ends the phrase, the trims leave
        // "Hello", and the result is "Hello…".
        phraseEnded = std::any_of(word.begin(), word.end(), endsPhrase);
        while (!word.empty() && isTrimmed(word.front())) {
            word.remove_prefix(1);
        }
        while (!word.empty() && isTrimmed(word.back())) {
            word.remove_suffix(1);
        }
        // Nothing but separators was left, so no further word can come; without this the loop
        // would never end on a short text.
        if (start == text.size()) {
            break;
        }
        // A piece made only of marks is not counted as a word, though a phrase mark in it still
        // ends the loop.
        if (word.empty()) {
            continue;
        }
        if (!opening.empty()) {
            opening += u' ';
        }
        opening += word;
        ++words;
    }
    // Added in every case, so a text without words gives the ellipsis alone.
    opening += kEllipsis;
    return opening;
}

auto passageHeadings(const PageSource& source, const std::set<PassageId>& passages)
    -> std::map<PassageId, PassageHeading>
{
    std::map<PassageId, PassageHeading> headings;
    for (std::size_t page = 0; page < source.pageCount(); ++page) {
        const std::optional<PassageId> passage = source.passage(page);
        // The first page of a passage wins: one found at indexes 2 and 6 gets number 3. A wanted
        // passage that the source does not have gets no entry.
        if (passage && passages.contains(*passage) && !headings.contains(*passage)) {
            headings.emplace(
                *passage, PassageHeading{.number = page + 1, .opening = passageOpening(source.page(page))});
        }
    }
    return headings;
}

} // namespace lamha
