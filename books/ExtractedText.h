#pragma once

#include "OpenProblem.h"

#include <string>
#include <variant>

namespace lamha {

// What a reader of one format takes out of a file: its title as the file names it (UTF-8, ""
// when it names none) and its text, paragraphs joined by CR LF.
struct ExtractedText {
    std::string title;
    std::u16string text;
};
using Extraction = std::variant<ExtractedText, OpenProblem>;

} // namespace lamha
