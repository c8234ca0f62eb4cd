#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

namespace lamha {

// How far to move text that Qt would align by its letters' advances, so that the ink of its
// letters, marks and swashes included, stays inside rectangle: Amiri's first letter often
// reaches a pixel or two past its advance, and its line box is taller than the places the
// layout gives a line. Text whose ink is larger than rectangle has its ink centred on it.
// Word-wrapped text (Qt::TextWordWrap in flags) is measured line by line as Qt breaks it in
// rectangle's width, not as one long line.
auto inkInside(const QFont& font, const QRect& rectangle, int flags, Qt::LayoutDirection order, const QString& text)
    -> QPoint;

// The width, in whole pixels, that holds both the advances and the ink of every line of text.
auto inkWidth(const QFont& font, const QString& text) -> int;

// The height, in whole pixels, that holds the ink of the lines of text as Qt stacks them, from
// the highest mark of the first line to the lowest of the last.
auto inkHeight(const QFont& font, const QString& text) -> int;

// font, or the same face at the largest size below it for which fits holds: a quarter of a
// point at a time, down to a point, where even the longest count stands whole in its box.
// fits must hold at smaller sizes wherever it holds at a larger one.
auto fontToFit(QFont font, const std::function<bool(const QFont&)>& fits) -> QFont;

} // namespace lamha
