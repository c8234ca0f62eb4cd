#pragma once

#include "ControlRow.h"
#include "FormActions.h"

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
// drawn over earlier ones), with the actions bound to the ones that act.
auto formLayout(const FormActions& actions) -> std::vector<ControlRow>;

// The text of the screen-resolution hint, put up when the window first becomes active.
auto resolutionHint() -> QString;

} // namespace lamha
