#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace lamha::bench {

// What the reference window's box draws as it moves: each reference is named for it.
enum class ReferenceBox {
    // A QTextEdit holding the passage that lets the window behind it show through its edges,
    // as one does unless told otherwise: Qt repaints the picture and the whole text at every
    // step.
    SeeThroughText,
    // The same QTextEdit painting all of its rectangle (autoFillBackground): at whole densities
    // Qt moves its pixels; at fractional ones it draws the box and its text anew at each step.
    OpaqueText,
    // A plain QWidget that fills its rectangle with its background colour and draws nothing else.
    FilledBox,
    // An opaque QWidget that draws nothing at all, not even its background: what Qt itself spends
    // on moving a box of this size, its bookkeeping and the window's flush, and where a step is no
    // whole number of device pixels the repaint of the box's place, without one pixel of the box
    // drawn.
    EmptyBox,
};

// The references the trainer's scrolling is measured against: a QTextEdit holding the first
// passage, a box that fills its background, or a box that draws nothing, moved up one pixel per
// tick of a timer over a window that paints the picture, and nothing else. Same sizes, places
// and font as the trainer's reading box.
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
