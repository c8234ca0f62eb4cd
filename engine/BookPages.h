#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lamha {

// A page of a book is about as long as a built-in passage (96 to 106 words): pages close once
// they hold kPageWords words, and take a whole paragraph only while they stay within
// kMostPageWords.
constexpr std::int32_t kPageWords = 100;
constexpr std::int32_t kMostPageWords = 130;

// Cuts a text (paragraphs separated by CR LF, as the reading box keeps them) into pages for a
// run. A page holds whole paragraphs while they fit; a paragraph too long for a page is cut
// after a sentence's end (. ! ? ؟ … ۔, closing quotes and brackets kept with it), and a sentence
// too long for a page between two words. A cut never falls inside a word as CountWords sees
// one: not at a tab, nor at a line break that a hyphen joins ("-" CR LF). The spaces and line
// breaks at a cut belong to no page; every other character of the text is on one page, in order.
//
// Each page has words, and the pages' words (CountWords) add up to the text's. A text without
// words gives no page.
//
// Example: three paragraphs of 40, 50 and 70 words give a page of the first two (90 words) and
// a page of the third; one paragraph of 250 words of 25-word sentences gives pages of 100, 100
// and 50 words.
auto cutIntoPages(std::u16string_view text) -> std::vector<std::u16string>;

} // namespace lamha
