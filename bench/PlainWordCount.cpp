#include "PlainWordCount.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lamha::bench {

auto plainWordCount(std::u16string_view text) -> std::int32_t
{
    std::uint64_t words = 0;
    bool afterSpace = true; // the next word character starts a word
    bool pendingCr = false; // a CR was read and the character after it decides what it is
    const std::size_t length = text.size();
    for (std::size_t at = 0; at < length;) {
        const char16_t character = text[at++];
        if (character == u'-' && length - at >= 2 && text[at] == u'\r' && text[at + 1] == u'\n') {
            at += 2; // a hyphen at a line end joins the halves of its word: the three characters go
            continue;
        }
        if (pendingCr) {
            pendingCr = false;
            if (character == u'\n') {
                afterSpace = true; // CR LF is a space
                continue;
            }
            words += afterSpace ? 1U : 0U; // a lone CR is part of a word
            afterSpace = false;
        }
        if (character == u'\r') {
            pendingCr = true;
        } else if (character == u' ') {
            afterSpace = true;
        } else {
            words += afterSpace ? 1U : 0U;
            afterSpace = false;
        }
    }
    words += pendingCr && afterSpace ? 1U : 0U;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(words, std::numeric_limits<std::int32_t>::max()));
}

} // namespace lamha::bench
