#pragma once

#include <cstdint>

namespace lamha {

// The faces the program's texts are set in, each with the face it was drawn with first.
enum class FontFace : std::uint8_t {
    Naskh, // the caption face: "Simplified Arabic", else an installed Naskh
    Reading, // the reading box's: "Simplified Arabic", else a Naskh that sets seven lines a page
    Sans, // the plain face: "MS Sans Serif", else an installed sans with Arabic
    Default,
};

} // namespace lamha
