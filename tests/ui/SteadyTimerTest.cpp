/*
 * Checks the timer in two ways. The table calls SteadyTimer::schedule with a made-up present, so
 * that its arithmetic is tested exactly and without waiting; the second test runs a real timer in
 * the event loop and changes it from inside its own tick. The rows count time from an origin on
 * which a grid of due times rests: the next tick is due at origin + (ticks + 1) * period, so one
 * late tick doesn't delay those after it.
 */
#include "SteadyTimer.h"

#include <QTest>

namespace lamha {
namespace {

using Clock = SteadyTimer::Clock;

// The clock's zero; the rows give their times as microseconds from here.
const Clock::time_point kOrigin{};

auto at(std::chrono::microseconds sinceOrigin) -> Clock::time_point
{
    return kOrigin + sinceOrigin;
}

} // namespace

class SteadyTimerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    static void waitsForTheNextPointOfTheGrid_data()
    {
        QTest::addColumn<long long>("periodMilliseconds");
        QTest::addColumn<long long>("ticksFired");
        QTest::addColumn<long long>("nowMicroseconds");
        QTest::addColumn<long long>("waitMilliseconds");
        QTest::addColumn<long long>("originMicroseconds");
        QTest::addColumn<long long>("ticksAfter");

        // From an origin at 0; mostly the fastest speed, 5 ms.
        QTest::newRow("first tick waits a whole period") << 5LL << 0LL << 0LL << 5LL << 0LL << 0LL;
        QTest::newRow("a tick on time waits a whole period") << 5LL << 3LL << 15'000LL << 5LL << 0LL << 3LL;
        // Due at 20 ms, now 17.2 ms: the 2.8 ms left round to 3.
        QTest::newRow("a late tick shortens the next wait") << 5LL << 3LL << 17'200LL << 3LL << 0LL << 3LL;
        // 4.6 ms are left, which round up to 5.
        QTest::newRow("a fraction rounds to the nearest millisecond") << 5LL << 3LL << 15'400LL << 5LL << 0LL << 3LL;
        // The tick due at 20 ms is 6 ms late, so the wait is zero, while origin and count stay so
        // that the grid is kept.
        QTest::newRow("a tick past the next due time fires at once") << 5LL << 3LL << 26'000LL << 0LL << 0LL << 3LL;
        QTest::newRow("a lag up to the catch-up limit is still made up")
            << 5LL << 3LL << 265'000LL << 0LL << 0LL << 3LL;
        // Far behind the tick due at 20 ms: the origin moves to now and the count returns to 0,
        // instead of a burst of overdue ticks.
        QTest::newRow("a longer stall counts afresh from now") << 5LL << 3LL << 400'000LL << 5LL << 400'000LL << 0LL;
        // Tick 240 is due at 1200 ms and now is 1195.9 ms; the 4.1 ms left round to 4.
        QTest::newRow("a whole page later the grid still holds") << 5LL << 239LL << 1'195'900LL << 4LL << 0LL << 239LL;
        // The stopwatch's 800 ms: a lag longer than the catch-up limit but shorter than a period
        // is made up, not forgotten.
        QTest::newRow("a long period's lag under a period is made up")
            << 800LL << 2LL << 1'900'000LL << 500LL << 0LL << 2LL;
        // Tick 2 was due at 1600 ms, and 900 ms have passed since, more than the period of 800.
        QTest::newRow("a long period's lag over a period counts afresh")
            << 800LL << 2LL << 2'500'000LL << 800LL << 2'500'000LL << 0LL;
    }

    static void waitsForTheNextPointOfTheGrid()
    {
        QFETCH(long long, periodMilliseconds);
        QFETCH(long long, ticksFired);
        QFETCH(long long, nowMicroseconds);
        QFETCH(long long, waitMilliseconds);
        QFETCH(long long, originMicroseconds);
        QFETCH(long long, ticksAfter);

        // The wait given in is left at zero; the row describes only origin and count as the state
        // before.
        const SteadyTimer::Schedule next = SteadyTimer::schedule({.origin = kOrigin, .ticks = ticksFired, .wait = {}},
            std::chrono::milliseconds(periodMilliseconds), at(std::chrono::microseconds(nowMicroseconds)));
        QCOMPARE(next.wait.count(), waitMilliseconds);
        QCOMPARE(next.origin, at(std::chrono::microseconds(originMicroseconds)));
        QCOMPARE(next.ticks, ticksAfter);
    }

    // What a tick does to its own timer holds: a restart takes the new interval, a stop stops.
    static void aTickMayRestartOrStopItsTimer()
    {
        SteadyTimer timer;
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
        int ticks = 0;
        QObject::connect(&timer, &SteadyTimer::timeout, [&] {
            ++ticks;
            // Ticks 1 to 3 come at 1 ms, ticks 4 to 6 at 2 ms. Both changes are made while the
            // timer is still delivering its timeout, where re-arming after the slot could undo
            // them.
            if (ticks == 3) {
                timer.start(2);
            } else if (ticks == 6) {
                timer.stop();
            }
        });
        timer.start(1);
        QVERIFY(timer.isActive());
        QTRY_COMPARE(ticks, 6);
        QVERIFY(!timer.isActive());
        // The period of the last start, not a wait shortened to keep to the grid.
        QCOMPARE(timer.interval(), 2);
        // Ten periods long, so a timer that was still running would show itself in the count.
        QTest::qWait(20);
        QCOMPARE(ticks, 6);
    }
};

} // namespace lamha

// The second test needs an application object for its event loop.
QTEST_MAIN(lamha::SteadyTimerTest)
#include "SteadyTimerTest.moc"
