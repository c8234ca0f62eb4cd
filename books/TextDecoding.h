#pragma once

#include "TextEncoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lamha {

// ICU's name of the converter for an encoding.
auto converterName(TextEncoding encoding) -> const char*;

// The encoding a byte-order mark at the start of bytes names, and the mark's length; none
// without a mark. UTF-32 LE is told from UTF-16 LE by its two zero bytes.
struct ByteOrderMark {
    TextEncoding encoding;
    std::size_t length;
};
auto byteOrderMark(std::string_view bytes) -> std::optional<ByteOrderMark>;

// The encoding a charset name (an HTML meta's, an XML declaration's) stands for, by ICU's
// aliases ("cp1256", "x-cp1256", "arabic", "DOS-720", "utf8"…); none for a name ICU does not
// know or for an encoding this reader does not offer, so that the bytes are guessed instead.
auto encodingNamed(std::string_view name) -> std::optional<TextEncoding>;

// The charset the start of an HTML or XML file declares: <meta charset=…>, the content of a
// meta http-equiv, or the encoding of an <?xml …?> declaration, read from the first bytes as
// ASCII. None when it declares none.
auto declaredCharset(std::string_view bytes) -> std::optional<std::string>;

// Bytes decoded from an encoding, without a byte-order mark at the start. In Strictness::Strict
// a byte sequence the encoding does not define makes the text none; in Substituting it becomes
// U+FFFD and is counted.
enum class Strictness : std::uint8_t { Strict, Substituting };
struct DecodedText {
    std::u16string text;
    std::size_t substituted = 0;
};
auto decodeBytes(std::string_view bytes, TextEncoding encoding, Strictness strictness) -> std::optional<DecodedText>;

// Whether the bytes are well-formed UTF-8, as decodeBytes in Strictness::Strict would find them,
// without making the text: ICU counts what the text would be and stops at the first fault.
auto isUtf8(std::string_view bytes) -> bool;

} // namespace lamha
