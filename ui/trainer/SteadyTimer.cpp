#include "SteadyTimer.h"

#include <QPointer>

#include <algorithm>

namespace lamha {

SteadyTimer::SteadyTimer(QObject* parent) : QObject(parent)
{
    wait_.setSingleShot(true);
    wait_.setTimerType(Qt::PreciseTimer);
    connect(&wait_, &QTimer::timeout, this, &SteadyTimer::tick);
}

void SteadyTimer::start(int intervalMilliseconds)
{
    interval_ = intervalMilliseconds;
    active_ = true;
    schedule_ = {.origin = Clock::now(), .ticks = 0, .wait = {}};
    waitForNextTick();
}

void SteadyTimer::stop()
{
    active_ = false;
    wait_.stop();
}

auto SteadyTimer::schedule(Schedule current, std::chrono::milliseconds period, Clock::time_point now) -> Schedule
{
    // A lag shorter than a period misses no tick, so only a longer one can be a stall.
    if (now - (current.origin + current.ticks * period) > std::max<Clock::duration>(kLongestCatchUp, period)) {
        current.origin = now;
        current.ticks = 0;
    }
    const Clock::time_point due = current.origin + (current.ticks + 1) * period;
    // Rounded to the nearest millisecond, the timer's own resolution: a tick a fraction early
    // is made up at the next one, since every wait is measured from the grid.
    current.wait
        = std::max(std::chrono::round<std::chrono::milliseconds>(due - now), std::chrono::milliseconds::zero());
    return current;
}

void SteadyTimer::waitForNextTick()
{
    schedule_ = schedule(schedule_, std::chrono::milliseconds(interval_), Clock::now());
    wait_.start(schedule_.wait);
}

void SteadyTimer::tick()
{
    ++schedule_.ticks;
    const QPointer<SteadyTimer> alive(this); // a tick may close what owns the timer
    Q_EMIT timeout();
    // A tick that stopped the timer leaves it stopped; one that restarted it has armed the wait.
    if (!alive.isNull() && active_ && !wait_.isActive()) {
        waitForNextTick();
    }
}

} // namespace lamha
