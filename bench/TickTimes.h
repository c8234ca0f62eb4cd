#pragma once

#include "FrameWatcher.h"

#include <QElapsedTimer>
#include <QObject>

#include <vector>

class QTimer;
class QWidget;

namespace lamha {
class SteadyTimer;
}

namespace lamha::bench {

// Two moments for each tick of one of the window's timers, in milliseconds on a given clock:
// when it arrives (the timer event reaches the timer, before the window handles the tick) and
// when it is shown (the end of the first frame of the window painted after the window had
// handled it; ticks handled between two frames share one).
class TickTimes : public QObject {
public:
    TickTimes(SteadyTimer& timer, const QWidget& window, const QElapsedTimer& clock);
    TickTimes(const TickTimes&) = delete;
    TickTimes(TickTimes&&) = delete;
    auto operator=(const TickTimes&) -> TickTimes& = delete;
    auto operator=(TickTimes&&) -> TickTimes& = delete;
    ~TickTimes() override;

    [[nodiscard]] auto arrived() const -> const std::vector<double>& { return arrived_; }
    [[nodiscard]] auto shown() const -> const std::vector<double>& { return shown_; }
    [[nodiscard]] auto frames() const -> long long { return watcher_.frames(); }

protected:
    auto eventFilter(QObject* watched, QEvent* event) -> bool override;

private:
    [[nodiscard]] auto now() const -> double;

    const QElapsedTimer& clock_;
    QTimer* inner_;
    std::vector<double> arrived_;
    std::vector<double> shown_;
    std::size_t handled_ = 0; // ticks the window has handled so far
    FrameWatcher watcher_;
};

} // namespace lamha::bench
