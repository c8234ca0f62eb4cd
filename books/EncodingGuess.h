#pragma once

#include "TextEncoding.h"

#include <optional>
#include <string_view>

namespace lamha {

// The encoding bytes of text without a declared one are most likely in, or none when no
// encoding here reads them as text. In turn:
//
// 1. a byte-order mark names UTF-8, UTF-16 or UTF-32 and their order;
// 2. bytes that are strict UTF-8 are UTF-8 (plain ASCII is too);
// 3. zero bytes at every other place (spaces and Latin letters in UTF-16), or code units that
//    nearly all fall where Arabic and Latin text lies, make UTF-16 of that order;
// 4. otherwise one of the Arabic code pages, Windows-1256, ISO-8859-6, IBM864 (DOS Arabic,
//    shaped letters) and IBM720 (DOS Arabic, plain letters): the one in which the text reads
//    most like Arabic, by how many of its characters are Arabic letters, how close their mix
//    is to Arabic's (alif and lam most of all), how many words start with the article "ال",
//    with control characters, undefined bytes and shaped letters out of their place in the
//    word (IBM864 stores each letter in the shape it takes there) counting against it. ICU's
//    charset detector (ucsdet) tips the balance towards Windows-1256 or ISO-8859-6 when it is
//    sure of one.
//
// Only the first MiB is weighed in step 4. Bytes with zeros that are no UTF-16,
// or that read as control characters in every code page, are no text.
auto guessEncoding(std::string_view bytes) -> std::optional<TextEncoding>;

} // namespace lamha
