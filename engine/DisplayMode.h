#pragma once

#include <cstdint>

namespace lamha {

// Whether a run presses Stop by itself once the sixth page has scrolled away.
enum class DisplayMode : std::uint8_t { SixPages, Continuous };

} // namespace lamha
