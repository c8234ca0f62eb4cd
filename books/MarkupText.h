#pragma once

#include "OpenProblem.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace lamha {

// Gathers the text of a document's markup as the reading box takes it: runs of spaces, tabs
// and line breaks within a paragraph become one space, a paragraph loses the spaces at its
// ends, and paragraphs with words are joined by CR LF; empty ones leave nothing. Text comes in
// as libxml2 gives it, UTF-8.
//
// Example: add(" صحبة\n  الكتاب "), endParagraph(), endParagraph(), add("خير") gives
// u"صحبة الكتاب\r\nخير".
class MarkupText {
public:
    void add(std::string_view utf8);
    // A separation that is not a paragraph's end: a table's cells, a tab.
    void addSpace();
    void endParagraph();
    // Whether the text has grown past what a book may hold, at which point it takes no more.
    [[nodiscard]] auto full() const -> bool { return full_; }
    // The text gathered, in UTF-16, its last paragraph ended: TooLarge when it grew past what a
    // book may hold, Damaged when it is no valid UTF-8.
    auto take() -> std::variant<std::u16string, OpenProblem>;

private:
    std::string text_;
    std::size_t paragraphStart_ = 0;
    bool pendingSpace_ = false;
    bool full_ = false;
};

// The text with its runs of spaces, tabs and line breaks made one space, and none at its ends:
// for a title.
auto collapsedSpaces(std::string_view utf8) -> std::string;

} // namespace lamha
