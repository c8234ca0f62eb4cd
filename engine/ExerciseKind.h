#pragma once

#include <cstdint>

namespace lamha {

// The kind of exercise a run was: today the one where the reading box scrolls up past the top
// of the window. Kept with every run, so that the journal can hold other exercises beside it.
enum class ExerciseKind : std::uint8_t { Scrolling };

} // namespace lamha
