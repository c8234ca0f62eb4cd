#pragma once

#include <cstdint>
#include <string_view>

namespace lamha::bench {

// The word count in the plainest single pass over the UTF-16 text, one character at a time:
// the reference the program's CountWords has to beat to be worth its own code. It gives the
// same count as CountWords for every text (a hyphen at a line end joins, CR LF is a space, a
// word is a run of anything else), with no blocks, tables or vector instructions.
auto plainWordCount(std::u16string_view text) -> std::int32_t;

} // namespace lamha::bench
