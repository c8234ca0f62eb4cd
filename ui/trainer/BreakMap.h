#pragma once

#include <cstddef>
#include <vector>

namespace lamha {

// Where the reading box's document holds breaks that are not one unit of the trainer's text:
// line separators (U+2028), each a CR LF to the trainer as a paragraph end is, and display
// breaks, the paragraph ends that cut an over-long line into pieces for display (ShownText),
// which are nothing to the trainer. Every other paragraph end is a CR LF, every other character
// one unit. So a document position p, with n paragraph ends before it, of which d are display
// breaks, and s line separators, is the trainer's unit p + n + s - 2d.
//
// It keeps document positions only, sorted; the owner tells it of every change of the document.
class BreakMap {
public:
    void reset(std::vector<int> displayBreaks, std::vector<int> lineSeparators);

    [[nodiscard]] auto unitsBefore(int position, int paragraphEndsBefore) const -> std::size_t;
    [[nodiscard]] auto displayBreaksIn(int from, int to) const -> int;
    [[nodiscard]] auto lineSeparatorsIn(int from, int to) const -> int;
    // The document positions of the line separators from from up to to, in order.
    [[nodiscard]] auto lineSeparatorsBetween(int from, int to) const -> std::vector<int>;
    [[nodiscard]] auto isDisplayBreak(int position) const -> bool;
    [[nodiscard]] auto hasDisplayBreaks() const -> bool { return !displayBreaks_.empty(); }
    [[nodiscard]] auto displayBreaks() const -> const std::vector<int>& { return displayBreaks_; }

    // The document position of a position of its text without display breaks; at a display
    // break, the position after it.
    [[nodiscard]] auto shownPosition(int position) const -> int;

    // The removed characters at position gave way to added ones, which hold line separators and
    // display breaks at the given document positions (sorted, within the added characters).
    void replace(int position, int removed, int added, const std::vector<int>& addedLineSeparators,
        const std::vector<int>& addedDisplayBreaks);

private:
    std::vector<int> displayBreaks_;
    std::vector<int> lineSeparators_;
};

} // namespace lamha
