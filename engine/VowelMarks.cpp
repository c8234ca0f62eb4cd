/*
 * Tests single UTF-16 units against a fixed table of ranges, and strips a text by copying across
 * only the units that the test rejects.
 */
#include "VowelMarks.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace lamha {
namespace {

// The ranges of isVowelMark, first and last unit of each.
constexpr std::array<std::pair<char16_t, char16_t>, 9> kVowelMarkRanges = {{
    {u'\u064b', u'\u0652'},
    {u'\u0656', u'\u065f'},
    {u'\u0670', u'\u0670'},
    {u'\u06d6', u'\u06dc'},
    {u'\u06df', u'\u06e4'},
    {u'\u06e7', u'\u06e8'},
    {u'\u06ea', u'\u06ed'},
    {u'\u08d3', u'\u08e1'},
    {u'\u08e3', u'\u08ff'},
}};

} // namespace

auto isVowelMark(char16_t unit) -> bool
{
    // Both ends of a range count, so one whose ends are equal, such as U+0670, matches that single
    // unit.
    return std::any_of(kVowelMarkRanges.begin(), kVowelMarkRanges.end(),
        [unit](const auto& range) { return unit >= range.first && unit <= range.second; });
}

auto withoutVowelMarks(std::u16string_view text) -> std::u16string
{
    std::u16string plain;
    // The result is never longer than the text, so one reservation covers the copying.
    plain.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(plain), [](char16_t unit) { return !isVowelMark(unit); });
    return plain;
}

} // namespace lamha
