#pragma once

#include "DisplayMode.h"

#include <QString>

namespace lamha {

// A display mode as the reader knows it: the caption of its option in the trainer's window,
// without the spaces the window lays it out with, and the mode of a run in the progress window.
auto displayModeCaption(DisplayMode mode) -> QString;

} // namespace lamha
