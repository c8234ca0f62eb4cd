#pragma once

#include <cstdint>

namespace lamha {

// The encodings a plain text or an HTML file of Arabic is read in. A container's XML (EPUB,
// Word, OpenDocument) is read as its declaration says and reports Utf8 here.
enum class TextEncoding : std::uint8_t {
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian,
    Windows1256,
    Iso8859_6,
    Ibm864,
    Ibm720,
};

} // namespace lamha
