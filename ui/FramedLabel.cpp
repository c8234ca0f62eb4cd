/*
 * A label that paints its text first and then a one-pixel black frame over it.
 */
#include "FramedLabel.h"

#include <QPainter>

namespace lamha {

FramedLabel::FramedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setContentsMargins(1, 1, 1, 1);
}

void FramedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with this pen ends one pixel past the rectangle's size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace lamha
