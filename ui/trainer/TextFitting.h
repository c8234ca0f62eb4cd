#pragma once

#include <QFont>

class QWidget;

namespace lamha {

// Sets a control's text in the font the table gives it, or in the same face smaller where the
// text would not stand whole in the control: every letter, mark and digit inside the room the
// control leaves its text (within its border, beside its circle, under its picture, between
// its margins), none scrolled out of sight, and none past the corners of a frame's line. A face
// wider than the one the layout was drawn with, or a count of many digits, takes a smaller
// size; the control's place never changes. Labels sized to their text are fitToText's.
void fitTextToPlace(QWidget& control, const QFont& tableFont);

} // namespace lamha
