#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace lamha {

constexpr std::size_t kPassageCount = 6;
constexpr std::size_t kPassageSetCount = 5;

// One set of passages as written in its folder of assets/passages: six single paragraphs,
// shown in order and then again from the first, and the text of the questions on them.
struct PassageSetText {
    std::array<std::u16string_view, kPassageCount> passages;
    std::u16string_view questions;
};

// Every set the program brings, compiled in: the built-in article first (assets/passages
// itself), then the sets of assets/passages/set-2 to set-5.
extern const std::array<PassageSetText, kPassageSetCount> kPassageSets;

// The six passages of the built-in set, consecutive pieces of one article.
extern const std::array<std::u16string_view, kPassageCount>& kPassages;

} // namespace lamha
