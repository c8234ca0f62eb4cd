#pragma once

#include <cstdint>

namespace lamha {

// Whether the comprehension check can be taken now, and if not, why not. The check asks about
// the built-in passages the last run showed whole, and scales that run's speed; so it waits for
// a run to stop, one that showed at least one of them to its end and was timed. A run is checked
// once: after the right answers have been shown, a second try would only score them.
enum class CheckAvailability : std::uint8_t {
    Ready,
    NoRunYet,
    RunGoingOn,
    NoWholePassage, // stopped inside page 1, or every page gone by held the user's own text
    NoSpeed, // stopped with the stopwatch still at zero: there is no speed to scale
    Answered, // a check of this run was finished; the next run that qualifies has its own
};

} // namespace lamha
