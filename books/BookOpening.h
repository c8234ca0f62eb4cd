#pragma once

#include "OpenProblem.h"
#include "OpenedBook.h"
#include "TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace lamha {

// The largest file opened, and the most text (UTF-16 code units) a book may hold.
constexpr std::uint64_t kMaximumBookBytes = std::uint64_t{256} * 1024 * 1024;
constexpr std::size_t kMaximumTextUnits = std::size_t{64} * 1024 * 1024;

// A book, or why there is none.
using BookOpening = std::variant<OpenedBook, OpenProblem>;

// Opens the file at path as a book: tells its format by its content and name, reads its text in
// the encoding given, or else in the one it declares or that the bytes are guessed to be.
// Every file is untrusted: nothing it refers to is fetched, no archive entry is unpacked past
// its limit. It reads the whole file and may take long for a large one: call it off the
// window's thread.
auto openBook(const std::filesystem::path& path, std::optional<TextEncoding> encoding = {}) -> BookOpening;

// The first lines of the file's text (at most maximumUnits code units) read in the given
// encoding, for choosing an encoding when the guess was wrong; a problem when it does not read.
auto previewBook(const std::filesystem::path& path, TextEncoding encoding, std::size_t maximumUnits)
    -> std::variant<std::u16string, OpenProblem>;

// The name of an encoding as a person knows it: "UTF-8", "Windows-1256", "ISO-8859-6"…
auto encodingName(TextEncoding encoding) -> std::string;

} // namespace lamha
