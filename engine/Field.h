#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace lamha {

// The values of a TrainerState, one per thing the window shows or the run depends on.
enum class Field : std::uint8_t {
    ReadingText,
    BoxTop,
    PageWords,
    TotalWords,
    PageNumber,
    PageSlot,
    SelectedSpeed,
    DisplayMode,
    ScrollInterval,
    ClockSeconds,
    ClockMinutes,
    ClockHours,
    ClockInterval,
    ElapsedMinutesText,
    SpeedText,
    SpeedVisible,
    BlinkCount,
    BlinkInterval,
    CheckAvailability,
    LastCheck,
};

constexpr int kFieldCount = static_cast<int>(Field::LastCheck) + 1;

// The fields that are the periods of the window's three timers.
constexpr std::array<Field, 3> kTimerIntervals = {Field::ScrollInterval, Field::ClockInterval, Field::BlinkInterval};

constexpr auto isTimerInterval(Field field) -> bool
{
    return std::find(kTimerIntervals.begin(), kTimerIntervals.end(), field) != kTimerIntervals.end();
}

} // namespace lamha
