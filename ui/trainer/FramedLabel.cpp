#include "FramedLabel.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace lamha {

namespace {

// The border, and a pixel of room inside it that no letter takes.
constexpr int kBorderAndGap = 2;

} // namespace

FramedLabel::FramedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setContentsMargins(kBorderAndGap, kBorderAndGap, kBorderAndGap, kBorderAndGap);
}

// The border is drawn in whole device pixels, black to its outer edge: a line of one pixel at
// 1.5 device pixels to the pixel would cover one device pixel and half of the next, which Qt
// blends to grey where the label ends half-way through a device pixel. So each side takes the
// pixel's width rounded to device pixels (two at 1.5), counted inward from the outermost device
// pixel Qt fills for the label.
void FramedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    // The device pixels Qt fills for the label: those whose greater part it covers.
    const QRectF place = toDevice.mapRect(QRectF(rect()));
    const QRect outer(QPoint(qRound(place.left()), qRound(place.top())),
        QPoint(qRound(place.right()) - 1, qRound(place.bottom()) - 1));
    const int width = std::max(1, qRound(devicePixelRatioF()));
    painter.setWorldTransform(toDevice.inverted());
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), Qt::black);
    painter.fillRect(QRect(outer.left(), outer.bottom() + 1 - width, outer.width(), width), Qt::black);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), Qt::black);
    painter.fillRect(QRect(outer.right() + 1 - width, outer.top(), width, outer.height()), Qt::black);
}

} // namespace lamha
