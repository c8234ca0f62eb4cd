/*
 * Makes a clock that reads the system time once a call, so seconds and offset describe one moment.
 */
#include "JournalClock.h"

#include <QDateTime>

namespace lamha {

auto JournalClock::system() -> JournalClock
{
    return {[] {
        const QDateTime moment = QDateTime::currentDateTime();
        return RecordedAt{moment.toSecsSinceEpoch(), moment.offsetFromUtc()};
    }};
}

} // namespace lamha
