#pragma once

#include "BookFormat.h"
#include "TextEncoding.h"

#include <cstdint>
#include <string>

namespace lamha {

// The text of a book as it came out of its file: the words of its body in reading order, its
// paragraphs separated by CR LF (as the reading box keeps line breaks), without markup, notes
// or styles, and with Arabic presentation forms turned back into plain letters. It knows where
// it came from only by what identifies the bytes; it keeps no path.
struct OpenedBook {
    // From the file's own metadata (an EPUB's dc:title, an HTML title, a document's title);
    // else the file's name without its extension.
    std::u16string title;
    BookFormat format = BookFormat::PlainText;
    // What the bytes were read as: guessed, declared by the file, or chosen by the user.
    TextEncoding encoding = TextEncoding::Utf8;
    std::u16string text;
    // The file's size in bytes and a fingerprint of those bytes (16 hex digits), which tell a
    // file that changed from the one opened before.
    std::uint64_t byteSize = 0;
    std::string fingerprint;
};

} // namespace lamha
