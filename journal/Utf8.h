#pragma once

#include <string>
#include <string_view>

namespace lamha {

// The trainer's texts are UTF-16; the journal's file and its export are UTF-8. A lone
// surrogate, which is no character, becomes U+FFFD, as do malformed UTF-8 bytes read back.
auto toUtf8(std::u16string_view text) -> std::string;
auto fromUtf8(std::string_view text) -> std::u16string;

} // namespace lamha
