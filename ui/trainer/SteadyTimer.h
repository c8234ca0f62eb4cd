#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace lamha {

// A repeating timer whose ticks keep to the grid start + n × interval. A tick that comes late
// (the event loop was painting, the machine was busy) shortens the wait for the next, so
// lateness never adds up: 240 ticks of 5 ms take 1.2 s, not 1.2 s plus every delay on the way.
// After a stall longer than kLongestCatchUp and longer than a period (the machine slept, a
// debugger held the program) it counts afresh from the moment it wakes instead of firing the
// missed ticks in a burst.
// It knows nothing of what its ticks do; setting an interval restarts the count, as
// assigning an interval to the platform's timer does.
class SteadyTimer : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kLongestCatchUp{250};

    // Where the count stands and how long to wait for the next tick.
    struct Schedule {
        Clock::time_point origin;
        long long ticks = 0; // ticks already fired since origin
        std::chrono::milliseconds wait{0};
    };

    // The wait for the next tick at now, given the ticks fired since origin. Worked example at
    // 5 ms: origin 0, 3 ticks fired, now 17.2 ms: the 4th tick is due at 20 ms, so wait 3 ms
    // (rounded to the timer's millisecond); now 26 ms: it is overdue, so wait 0 and catch up;
    // now 400 ms: a stall, so count afresh from 400 ms and wait 5 ms.
    static auto schedule(Schedule current, std::chrono::milliseconds period, Clock::time_point now) -> Schedule;

    explicit SteadyTimer(QObject* parent = nullptr);

    void start(int intervalMilliseconds);
    void stop();
    [[nodiscard]] auto isActive() const -> bool { return active_; }
    [[nodiscard]] auto interval() const -> int { return interval_; }
    [[nodiscard]] auto timerType() const -> Qt::TimerType { return wait_.timerType(); }

Q_SIGNALS:
    void timeout();

private:
    void waitForNextTick();
    void tick();

    QTimer wait_{this}; // a child, so that a benchmark can watch the moment each tick fires
    Schedule schedule_;
    int interval_ = 0;
    bool active_ = false;
};

} // namespace lamha
