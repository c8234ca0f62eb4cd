#pragma once

#include <QTimer>
#include <QWidget>

class QTextEdit;

namespace lamha::bench {

// The reference the trainer's scrolling is measured against: the obvious way to build it. A
// plain QTextEdit holding the first passage, moved up one pixel per tick of a timer over a
// window whose palette brush is the picture. Same sizes, places and font as the trainer.
class NaiveScrollWindow : public QWidget {
public:
    static constexpr int kHomeTop = 16;
    static constexpr int kSteps = 240;

    explicit NaiveScrollWindow(QSize size);

    [[nodiscard]] auto ticks() const -> long long { return ticks_; }
    void startScrolling(int intervalMilliseconds);

private:
    QTextEdit* box_ = nullptr;
    QTimer timer_;
    long long ticks_ = 0;
};

} // namespace lamha::bench
