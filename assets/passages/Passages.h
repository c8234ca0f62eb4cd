#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace lamha {

constexpr std::size_t kPassageCount = 6;

// The six built-in passages, consecutive pieces of one article, each a single paragraph.
// They are shown in order, then again from the first. The texts come from assets/passages
// and are compiled in.
extern const std::array<std::u16string_view, kPassageCount> kPassages;

} // namespace lamha
