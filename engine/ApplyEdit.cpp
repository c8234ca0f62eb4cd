#include "ApplyEdit.h"

#include "CountWords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace lamha {
namespace {

// The longest run of units whose meaning to the counter depends on the units after it: a
// hyphen, CR and LF join only as "-" CR LF.
constexpr std::size_t kJoinLength = 3;

// Whether the words before position and the words from position on add up to the words of the
// whole text, whatever comes after: the counter comes to position as it does to the start of a
// text, and nothing it decides before position looks past it. True at the start, after a space,
// and after a CR LF that is no hyphen's line end. It reads only the units before position (the
// end of a text is a split too, but only while nothing follows it).
auto countSplitsAt(std::u16string_view text, std::size_t position) -> bool
{
    if (position == 0) {
        return true;
    }
    const char16_t previous = text[position - 1];
    if (previous == u' ') {
        return true;
    }
    return previous == u'\n' && position >= 2 && text[position - 2] == u'\r'
        && (position < kJoinLength || text[position - kJoinLength] != u'-');
}

// A unit that is a word's letter whatever stands around it: no space, and none of the units a
// line break or a hyphenated line end is made of.
auto isPlain(char16_t unit) -> bool
{
    return unit != u' ' && unit != u'\r' && unit != u'\n' && unit != u'-';
}

// Whether the count splits at position inside a word: with plain units on both sides, the words
// before position and from position on add up to the words of the whole text and one more, the
// word that runs across. Reads the units just before and at position.
auto cutsAWordAt(std::u16string_view text, std::size_t position) -> bool
{
    return position > 0 && position < text.size() && isPlain(text[position - 1]) && isPlain(text[position]);
}

// The last place at or before the edit's start where the count splits, reading only units the
// edit leaves as they are: those before its start.
auto lastCutBefore(std::u16string_view text, std::size_t position) -> std::size_t
{
    for (std::size_t place = position;; --place) {
        if (countSplitsAt(text, place) || (place < position && cutsAWordAt(text, place))) {
            return place;
        }
    }
}

// The first such place after the edit's end, reading only units after it: a split reads three
// units back, a cut inside a word one. The end of the text counts too: the edit leaves what
// follows it, nothing, as it is.
auto firstCutAfter(std::u16string_view text, std::size_t editEnd) -> std::size_t
{
    for (std::size_t place = editEnd;; ++place) {
        if (place == text.size() || (place >= editEnd + kJoinLength && countSplitsAt(text, place))
            || (place > editEnd && cutsAWordAt(text, place))) {
            return place;
        }
    }
}

} // namespace

auto applyEdit(std::u16string& text, std::int32_t wordsBefore, TextEdit edit) -> std::int32_t
{
    if (edit.position > text.size() || edit.removed > text.size() - edit.position) {
        throw std::out_of_range("the edit reaches past the end of the text");
    }
    if (edit.position == 0 && edit.removed == text.size()) {
        text = std::move(edit.inserted);
        return CountWords(text);
    }
    const std::size_t editEnd = edit.position + edit.removed;
    const std::size_t sizeAfter = text.size() - edit.removed + edit.inserted.size();

    // The text before start and after end is counted as before, and the words the recount shares
    // with it across a cut inside a word are the same before the edit and after it.
    const std::size_t start = lastCutBefore(text, edit.position);
    const std::size_t end = firstCutAfter(text, editEnd);
    const std::size_t endAfter = end - edit.removed + edit.inserted.size();
    if ((end - start) + (endAfter - start) >= sizeAfter) {
        text.replace(edit.position, edit.removed, edit.inserted);
        return CountWords(text);
    }

    const std::int64_t wordsRemoved = CountWords(std::u16string_view(text).substr(start, end - start));
    text.replace(edit.position, edit.removed, edit.inserted);
    const std::int64_t wordsAdded = CountWords(std::u16string_view(text).substr(start, endAfter - start));
    const std::int64_t words = std::int64_t{wordsBefore} - wordsRemoved + wordsAdded;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(words, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace lamha
