#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

namespace lamha {

// How far to move text that Qt would align by its letters' advances, so that the ink of its
// letters, marks and swashes included, stays inside rectangle: Amiri's first letter often
// reaches a pixel or two past its advance, and its line box is taller than the places the
// layout gives a line. Text whose ink is larger than rectangle has its ink centred on it.
auto inkInside(const QFont& font, const QRect& rectangle, int flags, Qt::LayoutDirection order, const QString& text)
    -> QPoint;

// The width, in whole pixels, that holds both the advances and the ink of every line of text.
auto inkWidth(const QFont& font, const QString& text) -> int;

// font, or the same face smaller, so that text takes no more than room pixels.
auto fontToFit(QFont font, const QString& text, int room) -> QFont;

} // namespace lamha
