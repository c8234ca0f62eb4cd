#pragma once

#include "BookOpening.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace lamha {

// How the texts window reads a file: the whole book, and the first lines of it in an encoding.
// Both are called off the window's thread, and may be called from several threads at once.
// The program reads the files themselves (fromFiles); a test may give a reader of its own.
struct BookReader {
    std::function<BookOpening(const std::filesystem::path& file, std::optional<TextEncoding> encoding)> open;
    std::function<std::variant<std::u16string, OpenProblem>(
        const std::filesystem::path& file, TextEncoding encoding, std::size_t maximumUnits)>
        preview;

    static auto fromFiles() -> BookReader;
};

} // namespace lamha
