#pragma once

#include <cstdint>
#include <string>

namespace lamha {

// When a run was recorded: the moment, in seconds since 1970-01-01 00:00 UTC, and the local
// clock's offset from UTC at that moment, in seconds east of Greenwich. The two together give
// the local date and time the user saw, whatever time zone the journal is read in later.
struct RecordedAt {
    std::int64_t unixSeconds = 0;
    std::int32_t utcOffsetSeconds = 0;

    auto operator==(const RecordedAt&) const -> bool = default;
};

// The local date and time, "2024-05-03 14:03:09", and the offset, "+03:00" (minutes kept,
// seconds of an offset dropped): 1714734189 seconds at +10800 gives these two.
auto localDateTimeText(RecordedAt when) -> std::string;
auto utcOffsetText(RecordedAt when) -> std::string;

} // namespace lamha
