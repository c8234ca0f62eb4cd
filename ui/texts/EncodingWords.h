#pragma once

#include "TextEncoding.h"

#include <array>
#include <optional>
#include <string_view>

namespace lamha {

// Every encoding a text can be read in, in the order the window offers them.
inline constexpr std::array<TextEncoding, 9> kTextEncodings = {
    TextEncoding::Utf8,
    TextEncoding::Windows1256,
    TextEncoding::Iso8859_6,
    TextEncoding::Ibm864,
    TextEncoding::Ibm720,
    TextEncoding::Utf16LittleEndian,
    TextEncoding::Utf16BigEndian,
    TextEncoding::Utf32LittleEndian,
    TextEncoding::Utf32BigEndian,
};

// The word the journal keeps an encoding by, which stays when the names shown to the user
// change: "utf-8", "windows-1256", "iso-8859-6"…; and the encoding of a kept word, none for a
// word no encoding has.
auto encodingWord(TextEncoding encoding) -> std::string_view;
auto encodingOfWord(std::string_view word) -> std::optional<TextEncoding>;

} // namespace lamha
