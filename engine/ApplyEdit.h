#pragma once

#include "TextEdit.h"

#include <cstdint>
#include <string>

namespace lamha {

// Applies an edit to a text whose words were counted, and returns CountWords of the text after
// it, counting again only the words around the edit: from the last place before it where the
// count splits (the text's start, after a space, after a CR LF that no hyphen joins to the
// line before) to the first such place after it, three units on so that a hyphen or a line
// break the edit brings next to the text after it is counted with it. Where those places lie
// so far apart that counting between them costs more than counting the whole text, as when a
// paste replaces it all, the whole text is counted.
//
// Example: in u"كتاب جديد\r\nقلم" (3 words), inserting u"-" at unit 9 joins the last two words
// across the line break; the recount runs from unit 5 to the end and gives 2.
//
// An edit that replaces the whole text hands its text over rather than copying it. An edit that
// reaches past the text's end throws std::out_of_range and changes nothing.
auto applyEdit(std::u16string& text, std::int32_t wordsBefore, TextEdit edit) -> std::int32_t;

} // namespace lamha
