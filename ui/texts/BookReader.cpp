/*
 * Fills the two reading functions with openBook and previewBook; neither function captures
 * anything, so a copy of the reader can go to another thread.
 */
#include "BookReader.h"

namespace lamha {

auto BookReader::fromFiles() -> BookReader
{
    return {
        .open = [](const std::filesystem::path& file,
                    std::optional<TextEncoding> encoding) { return openBook(file, encoding); },
        .preview = [](const std::filesystem::path& file, TextEncoding encoding,
                       std::size_t maximumUnits) { return previewBook(file, encoding, maximumUnits); },
    };
}

} // namespace lamha
