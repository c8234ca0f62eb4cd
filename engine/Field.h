#pragma once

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
};

constexpr int kFieldCount = static_cast<int>(Field::BlinkInterval) + 1;

} // namespace lamha
