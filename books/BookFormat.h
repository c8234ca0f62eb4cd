#pragma once

#include <cstdint>

namespace lamha {

// The kinds of file a book opens from. Anything else is refused before it is read.
enum class BookFormat : std::uint8_t { PlainText, Html, Epub, WordDocument, OpenDocumentText };

} // namespace lamha
