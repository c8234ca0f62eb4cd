#pragma once

#include "FontFace.h"

#include <QFont>

namespace lamha {

// The bold font of a control. The faces the trainer was drawn with are asked for first; where
// they are missing (as on Linux), Qt falls back along the list to installed faces of the same
// style, character by character: a Naskh for the captions, the reading box (at a size that
// sets each passage whole) and the small captions, a plain sans with Arabic for the plain face.
auto fontFor(FontFace face, double pointSize) -> QFont;

// The regular font of message boxes and tool tips: a plain sans with Arabic.
auto messageFont() -> QFont;

} // namespace lamha
