/*
 * Two ascending lists of positions, display breaks and line separators, are searched by halving to
 * count breaks and convert positions. Nothing here sorts them, so reset and replace must be given
 * sorted lists. After an edit of the text, replace moves both lists together, so later answers fit
 * the new text.
 */
#include "BreakMap.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace lamha {
namespace {

auto countBefore(const std::vector<int>& positions, int position) -> int
{
    return static_cast<int>(std::lower_bound(positions.begin(), positions.end(), position) - positions.begin());
}

// Inserted positions are those of the text after the edit. With {3, 8, 12}, position 5, removed 4,
// added 1 and inserted {5}, 8 goes, 12 becomes 9, and the list ends as {3, 5, 9}.
void replaceIn(std::vector<int>& positions, int position, int removed, int added, const std::vector<int>& inserted)
{
    const auto first = std::lower_bound(positions.begin(), positions.end(), position);
    const auto last = std::lower_bound(first, positions.end(), position + removed);
    // Shifted before the erase, which makes last invalid.
    for (auto after = last; after != positions.end(); ++after) {
        *after += added - removed;
    }
    const auto kept = positions.erase(first, last);
    positions.insert(kept, inserted.begin(), inserted.end());
}

} // namespace

void BreakMap::reset(std::vector<int> displayBreaks, std::vector<int> lineSeparators)
{
    displayBreaks_ = std::move(displayBreaks);
    lineSeparators_ = std::move(lineSeparators);
}

auto BreakMap::unitsBefore(int position, int paragraphEndsBefore) const -> std::size_t
{
    // A line separator counts twice, a display break two less: 10 + 2 + 1 - 2 = 11 with one of
    // each before position 10 and two paragraph ends.
    return static_cast<std::size_t>(position + paragraphEndsBefore + countBefore(lineSeparators_, position)
        - 2 * countBefore(displayBreaks_, position));
}

auto BreakMap::displayBreaksIn(int from, int to) const -> int
{
    // Counts from up to but not including to.
    return countBefore(displayBreaks_, to) - countBefore(displayBreaks_, from);
}

auto BreakMap::lineSeparatorsIn(int from, int to) const -> int
{
    return countBefore(lineSeparators_, to) - countBefore(lineSeparators_, from);
}

auto BreakMap::lineSeparatorsBetween(int from, int to) const -> std::vector<int>
{
    const auto first = std::lower_bound(lineSeparators_.begin(), lineSeparators_.end(), from);
    return {first, std::lower_bound(first, lineSeparators_.end(), to)};
}

auto BreakMap::isDisplayBreak(int position) const -> bool
{
    return std::binary_search(displayBreaks_.begin(), displayBreaks_.end(), position);
}

auto BreakMap::shownPosition(int position) const -> int
{
    // The display break with index i stands before position displayBreaks_[i] - i of the text
    // without them.
    int before = 0;
    int count = static_cast<int>(displayBreaks_.size());
    while (count > 0) {
        const int half = count / 2;
        const int middle = before + half;
        // Strictly ascending breaks keep this difference from falling, so halving works. With
        // breaks {5, 9}, position 5 gives 6 and position 4 stays 4.
        if (displayBreaks_[static_cast<std::size_t>(middle)] - middle <= position) {
            before = middle + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return position + before;
}

void BreakMap::replace(int position, int removed, int added, const std::vector<int>& addedLineSeparators,
    const std::vector<int>& addedDisplayBreaks)
{
    replaceIn(displayBreaks_, position, removed, added, addedDisplayBreaks);
    replaceIn(lineSeparators_, position, removed, added, addedLineSeparators);
}

} // namespace lamha
