#include "FramedLabel.h"

#include <QPainter>

namespace lamha {

namespace {

// The border, and a pixel of room inside it that no letter takes.
constexpr int kBorderAndGap = 2;

} // namespace

FramedLabel::FramedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setContentsMargins(kBorderAndGap, kBorderAndGap, kBorderAndGap, kBorderAndGap);
}

void FramedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace lamha
