#pragma once

#include "TextEdit.h"

#include <cstdint>
#include <string>

namespace lamha {

// Applies an edit to a text whose words were counted, and returns CountWords of the text after
// it, counting again only the units around the edit: from the last place before it where the
// count splits to the first such place after it. The count splits at the text's start, after a
// space, after a CR LF that no hyphen joins to the line before, and inside a word, between two
// units that are neither spaces, CR, LF nor hyphens (the word is then counted on both sides,
// before the edit and after it alike). The place after the edit keeps three units' distance
// from it where it follows a line break, and one inside a word, so that a hyphen or a line break
// the edit brings next to the text after it is counted with it. Where those places lie so far
// apart that counting between them costs more than counting the whole text, as when a paste
// replaces most of it, the whole text is counted.
//
// Example: in u"كتاب جديد\r\nقلم" (3 words), inserting u"-" at unit 9 joins the last two words
// across the line break; the recount runs from unit 8, inside "جديد", to unit 12, inside "قلم",
// and the count becomes 2.
//
// An edit that replaces the whole text hands its text over rather than copying it. An edit that
// reaches past the text's end throws std::out_of_range and changes nothing.
auto applyEdit(std::u16string& text, std::int32_t wordsBefore, TextEdit edit) -> std::int32_t;

} // namespace lamha
