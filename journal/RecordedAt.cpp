#include "RecordedAt.h"

#include <chrono>
#include <cstdlib>

namespace lamha {
namespace {

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;

// A number in decimal, with leading zeros to width digits: padded(7, 2) is "07".
auto padded(std::int64_t value, std::size_t width) -> std::string
{
    std::string digits = std::to_string(value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return digits;
}

} // namespace

auto localDateTimeText(RecordedAt when) -> std::string
{
    using namespace std::chrono;
    const sys_seconds local{seconds{when.unixSeconds + when.utcOffsetSeconds}};
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{local - day};
    return padded(static_cast<int>(date.year()), 4) + '-' + padded(static_cast<unsigned>(date.month()), 2) + '-'
        + padded(static_cast<unsigned>(date.day()), 2) + ' ' + padded(time.hours().count(), 2) + ':'
        + padded(time.minutes().count(), 2) + ':' + padded(time.seconds().count(), 2);
}

auto utcOffsetText(RecordedAt when) -> std::string
{
    const std::int64_t offset = std::llabs(when.utcOffsetSeconds);
    // Built by appending: GCC 12's -Wrestrict takes a C string put before a std::string for an
    // overlapping copy, and the release build would warn.
    std::string text(1, when.utcOffsetSeconds < 0 ? '-' : '+');
    text += padded(offset / kSecondsPerHour, 2);
    text += ':';
    text += padded(offset % kSecondsPerHour / kSecondsPerMinute, 2);
    return text;
}

} // namespace lamha
