#pragma once

#include <QImage>
#include <QInputEvent>
#include <QRasterWindow>

#include <functional>

namespace lamha {

// A native window inside another that shows one picture, device pixel for device pixel, and
// hands every mouse press and wheel turn on it to whoever made it. Moving it moves a window of
// the window system: the X server copies its pixels, and the program draws nothing. It keeps
// no focus of its own and draws nothing but its picture.
class BoxPicture : public QRasterWindow {
public:
    using InputHandler = std::function<void(QInputEvent& event)>;

    BoxPicture(QWindow& parent, InputHandler onInput);

    // The picture, drawn at the window's device pixel ratio; the window is drawn again with it,
    // at once.
    void setPicture(QImage picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    InputHandler onInput_;
    QImage picture_;
};

} // namespace lamha
