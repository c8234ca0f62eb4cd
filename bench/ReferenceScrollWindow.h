#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace lamha::bench {

// How the reference window's text box is drawn when it moves.
enum class ReferenceBox {
    // The obvious way: a plain QTextEdit, which lets the window behind it show through its
    // edges, so Qt repaints the picture and the whole text at every step.
    Plain,
    // The box paints all of its rectangle, so Qt moves its pixels instead of painting them:
    // the least any Qt Widgets program can spend on a step, with nothing else in its window.
    Opaque,
    // An opaque box that draws nothing at all: what Qt itself spends on moving a box of this
    // size, its bookkeeping and the window's flush, and where a step is no whole number of
    // device pixels the repaint of the box's place, without one pixel of the box drawn.
    Empty,
};

// The references the trainer's scrolling is measured against: a QTextEdit holding the first
// passage, or a box that draws nothing, moved up one pixel per tick of a timer over a window
// that paints the picture, and nothing else. Same sizes, places and font as the trainer's
// reading box.
class ReferenceScrollWindow : public QWidget {
public:
    static constexpr int kSteps = 240;

    ReferenceScrollWindow(QSize size, ReferenceBox kind);

    [[nodiscard]] auto ticks() const -> long long { return ticks_; }
    void startScrolling(int intervalMilliseconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* box_ = nullptr;
    int homeTop_;
    QPixmap picture_;
    QTimer timer_;
    long long ticks_ = 0;
};

} // namespace lamha::bench
