#pragma once

#include "RecordedAt.h"

#include <functional>

namespace lamha {

// What stamps a record with its moment: the system's clock, with the local offset from UTC in
// force then, or one a test sets to train on other days.
struct JournalClock {
    std::function<RecordedAt()> now;

    static auto system() -> JournalClock;
};

} // namespace lamha
