#pragma once

#include "BuiltInPassages.h"
#include "PageSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lamha {

// Whether the program's passages are shown as written or without their vowel marks.
enum class VowelMarksShown : std::uint8_t { AsWritten, Hidden };

// Whether the learner chose one set of passages or left it to the program, which then takes
// the set read longest ago (setReadLongestAgo) anew at each run.
enum class SetChoiceKind : std::uint8_t { OneSet, SetReadLongestAgo };

// What the learner chose to read among the program's sets of passages, kept from one start of
// the program to the next. The first start, with nothing kept, reads set 1 as written.
struct PassageSetChoice {
    SetChoiceKind kind = SetChoiceKind::OneSet;
    std::size_t set = kFirstPassageSet; // for OneSet
    VowelMarksShown vowelMarks = VowelMarksShown::AsWritten;

    auto operator==(const PassageSetChoice&) const -> bool = default;
};

// The choice of a set as a word to keep: "built-in" for set 1, the word kept for the program's
// passages before there were other sets, "built-in:2" to "built-in:5" for the others, and
// "built-in:unread" for the set read longest ago. A word that names no set of this program
// (one kept by a later version, say) gives none.
auto setChoiceText(const PassageSetChoice& choice) -> std::string;
auto parseSetChoice(std::string_view text) -> std::optional<PassageSetChoice>;

// The vowel marks' choice as a word to keep: "as-written" or "hidden".
auto vowelMarksText(VowelMarksShown shown) -> std::string_view;
auto parseVowelMarks(std::string_view text) -> std::optional<VowelMarksShown>;

// The pages a run reads for a set and a choice of vowel marks: the set itself as written, or
// its pages without vowel marks under its name. Throws std::out_of_range for a set past the
// list.
auto passageSetSource(std::size_t set, VowelMarksShown shown) -> std::shared_ptr<const PageSource>;

} // namespace lamha
