#pragma once

#include <cstdint>
#include <string_view>

namespace lamha {

// Counts the words of the reading box's text. A word is a maximal run of characters between
// single spaces (U+0020) once two things have happened: a hyphen at the end of a line
// ("-" CR LF) has joined the two halves of a word, and every remaining CR LF has become a
// space. Tabs, a lone CR or LF, the Right-to-Left Mark and punctuation belong to the word they
// touch; a dash standing alone between spaces is a word of its own.
//
// Examples: u"  كتاب   جديد  " is 2; u"كتـ-\r\nاب" is 1; u"كتاب\r\nجديد" is 2; u"a\tb" is 1.
//
// The text is read front to back without allocating, 64 characters at a compare where the
// processor has SSE2 (every x86-64 one); the caller's text is not changed.
auto CountWords(std::u16string_view text) -> std::int32_t;

} // namespace lamha
