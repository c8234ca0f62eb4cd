/*
 * Maps text encodings to the words the journal keeps, and back. The way back compares a word with
 * what encodingWord gives for the entries of kTextEncodings, so the words are written in the
 * switch alone.
 */
#include "EncodingWords.h"

namespace lamha {

auto encodingWord(TextEncoding encoding) -> std::string_view
{
    switch (encoding) {
    case TextEncoding::Utf8: return "utf-8";
    case TextEncoding::Utf16LittleEndian: return "utf-16le";
    case TextEncoding::Utf16BigEndian: return "utf-16be";
    case TextEncoding::Utf32LittleEndian: return "utf-32le";
    case TextEncoding::Utf32BigEndian: return "utf-32be";
    case TextEncoding::Windows1256: return "windows-1256";
    case TextEncoding::Iso8859_6: return "iso-8859-6";
    case TextEncoding::Ibm864: return "ibm864";
    case TextEncoding::Ibm720: return "ibm720";
    }
    return "utf-8";
}

auto encodingOfWord(std::string_view word) -> std::optional<TextEncoding>
{
    for (const TextEncoding encoding : kTextEncodings) {
        // The match is exact: "UTF-8" finds nothing.
        if (encodingWord(encoding) == word) {
            return encoding;
        }
    }
    return std::nullopt;
}

} // namespace lamha
