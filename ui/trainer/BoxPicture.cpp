#include "BoxPicture.h"

#include <QCoreApplication>
#include <QPainter>

#include <utility>

namespace lamha {

BoxPicture::BoxPicture(QWindow& parent, InputHandler onInput) : QRasterWindow(&parent), onInput_(std::move(onInput))
{
    setFlag(Qt::WindowDoesNotAcceptFocus);
}

void BoxPicture::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
    // Drawn now, not at the platform's next frame: a new page must not wait behind a step.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

void BoxPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The picture's own pixels, not blended over whatever the window held before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture_);
}

void BoxPicture::mousePressEvent(QMouseEvent* event)
{
    onInput_(*event);
}

void BoxPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    onInput_(*event);
}

void BoxPicture::wheelEvent(QWheelEvent* event)
{
    onInput_(*event);
}

} // namespace lamha
