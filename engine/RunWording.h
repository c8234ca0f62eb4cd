#pragma once

#include "DisplayMode.h"
#include "TextIdentity.h"

#include <string_view>

namespace lamha {

// The words a run is described by, wherever it is written: the trainer's display-mode options,
// the progress window and the exported journal all name a mode and a kind of text alike.
//
// A mode's name is its option's caption without the spaces the window sets before one of them:
// "6 صفحات فقط" (six pages only) and "مستمر" (continuous).
auto displayModeName(DisplayMode mode) -> std::u16string_view;
// "نصوص البرنامج" (the program's passages), "نص المستخدم" (the user's text) and "نص من ملف" (a
// text from a file).
auto textSourceName(TextSource source) -> std::u16string_view;

} // namespace lamha
