#include "TickTimes.h"

#include "SteadyTimer.h"

#include <QEvent>
#include <QTimer>

namespace lamha::bench {

TickTimes::TickTimes(SteadyTimer& timer, const QWidget& window, const QElapsedTimer& clock)
    : clock_(clock), inner_(timer.findChild<QTimer*>()), watcher_(window, [this] {
          while (shown_.size() < handled_) {
              shown_.push_back(now());
          }
      })
{
    inner_->installEventFilter(this);
    // Connected after the window's own handler, so it runs once the window has handled the tick.
    connect(&timer, &SteadyTimer::timeout, this, [this] { ++handled_; });
}

TickTimes::~TickTimes()
{
    inner_->removeEventFilter(this);
}

auto TickTimes::now() const -> double
{
    return static_cast<double>(clock_.nsecsElapsed()) / 1e6;
}

auto TickTimes::eventFilter(QObject* watched, QEvent* event) -> bool
{
    if (watched == inner_ && event->type() == QEvent::Timer) {
        arrived_.push_back(now());
    }
    return false;
}

} // namespace lamha::bench
