#pragma once

#include <cstdint>

namespace lamha {

// Whether the comprehension check can be taken now, and if not, why not. The check asks about
// the built-in passages the last run showed whole, and scales that run's speed; so it waits for
// a run to stop, one that showed at least one of them to its end and was timed.
enum class CheckAvailability : std::uint8_t {
    Ready,
    NoRunYet,
    RunGoingOn,
    NoWholePassage, // stopped inside page 1, or every page gone by held the user's own text
    NoSpeed, // stopped with the stopwatch still at zero: there is no speed to scale
};

} // namespace lamha
