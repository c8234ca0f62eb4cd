#pragma once

#include "RecordedAt.h"
#include "RunRecord.h"

#include <cstdint>

namespace lamha {

// One run as the journal keeps it: its number in the journal (never given to another run),
// when it was recorded, and the run's own record.
struct JournalEntry {
    std::int64_t id = 0;
    RecordedAt recordedAt;
    RunRecord run;

    auto operator==(const JournalEntry&) const -> bool = default;
};

} // namespace lamha
