#pragma once

#include "ControlRow.h"

#include <QString>

#include <vector>

namespace lamha {

// The window's own look: caption, restored size (in twips) and the picture behind it.
struct FormLook {
    QString caption;
    int width;
    int height;
    QString background;
    QString icon;
};

auto formLook() -> FormLook;

// Every control of the window, in creation order (a frame before what it holds, and later rows
// drawn over earlier ones). The table is a constant: each row names its action, and the window
// decides what the action does.
auto formLayout() -> const std::vector<ControlRow>&;

// The row of the control with this name (one of ControlNames.h). Every name has one.
auto layoutRow(const char* name) -> const ControlRow&;

// The text of the screen-resolution hint, put up when the window first becomes active.
auto resolutionHint() -> QString;

} // namespace lamha
