#pragma once

class QApplication;

namespace lamha {

// Everything the program sets on its application object before it opens its window: its
// name, the desktop entry it belongs to, right-to-left layout, the style that draws every
// text in its control's reading order, the tool tips' font and Qt's own Arabic texts.
void setUpApplication(QApplication& application);

} // namespace lamha
