#pragma once

#include <string>
#include <string_view>

namespace lamha {

// Whether a UTF-16 unit is a mark that Arabic writes over or under a letter for its vowel and
// nothing else: the harakat, tanween, shadda and sukun (U+064B–U+0652), the other vowel signs
// of the Arabic block (U+0656–U+065F), the small alef above (U+0670), the small high and low
// signs used in vowelled texts (U+06D6–U+06DC, U+06DF–U+06E4, U+06E7, U+06E8, U+06EA–U+06ED)
// and those of Arabic Extended-A (U+08D3–U+08E1, U+08E3–U+08FF). The madda and the hamza
// above and below (U+0653–U+0655) stay: in a decomposed text they are part of the letter
// (U+0627 U+0654 is أ), and taking them off would change the word.
auto isVowelMark(char16_t unit) -> bool;

// The text without its vowel marks, everything else as it was: spaces, punctuation, the
// direction marks and the tatweel stay where they were, so the words are the same words.
//
// Example: u"أَعَزُّ مَكَانٍ" gives u"أعز مكان"; u"ترفًا" gives u"ترفا".
auto withoutVowelMarks(std::u16string_view text) -> std::u16string;

} // namespace lamha
