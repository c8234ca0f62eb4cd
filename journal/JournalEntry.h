#pragma once

#include "CheckRecord.h"
#include "RecordedAt.h"
#include "RunRecord.h"

#include <cstdint>
#include <optional>

namespace lamha {

// One run as the journal keeps it: its number in the journal (never given to another run),
// when it was recorded, the run's own record, and the comprehension check it was given, if any.
struct JournalEntry {
    std::int64_t id = 0;
    RecordedAt recordedAt;
    RunRecord run;
    std::optional<CheckRecord> check;

    auto operator==(const JournalEntry&) const -> bool = default;
};

} // namespace lamha
