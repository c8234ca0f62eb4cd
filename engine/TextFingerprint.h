#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lamha {

// A fingerprint of a text's pages: 16 lower-case hex digits of the 64-bit FNV-1a hash of their
// UTF-16 units, each unit taken low byte first, with a zero unit closing every page, so that
// moving a word from one page to the next changes it. It tells texts apart; it is no secret and
// proves nothing against someone who makes two texts alike on purpose.
//
// Example: no pages at all give "cbf29ce484222325", the hash's starting value.
auto textFingerprint(std::span<const std::u16string_view> pages) -> std::string;

} // namespace lamha
