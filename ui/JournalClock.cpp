/*
 * Reads the clock once per call, so the epoch seconds and UTC offset agree.
 */
#include "JournalClock.h"

#include <QDateTime>

namespace lamha {

auto JournalClock::system() -> JournalClock
{
    return {[] {
        const QDateTime now = QDateTime::currentDateTime();
        return RecordedAt{now.toSecsSinceEpoch(), now.offsetFromUtc()};
    }};
}

} // namespace lamha
