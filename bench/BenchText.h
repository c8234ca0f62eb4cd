#pragma once

#include <cstddef>
#include <string>

namespace lamha::bench {

// Arabic text of at least the given number of UTF-16 units, built from the passages the way a
// pasted article looks: lines of about sixty characters ending in CR LF, now and then a word
// hyphenated across a line end, and now and then a run of spaces.
auto makeBenchText(std::size_t units) -> std::u16string;

// The same text in UTF-8, for tools that read bytes.
auto toUtf8(const std::u16string& text) -> std::string;

} // namespace lamha::bench
