#pragma once

#include "Journal.h"
#include "JournalProblem.h"

#include <optional>
#include <string>
#include <string_view>

namespace lamha {

// The names of the choices kept, each written once.
namespace choice {
// What the next start reads: a set of the program's passages as setChoiceText writes it
// ("built-in" for the first, "built-in:3", "built-in:unread"), or the path of a text kept on
// the shelf.
inline constexpr std::string_view kNextSource = "next-source";
inline constexpr std::string_view kBuiltInSource = "built-in";
// Whether the program's passages are shown as written or without vowel marks: "as-written" or
// "hidden" (vowelMarksText).
inline constexpr std::string_view kVowelMarks = "vowel-marks";
} // namespace choice

// The user's choices that outlast a session, kept in the journal's file beside the runs (the
// table choices), each a text under its name. An empty name is refused and keeps nothing. It
// gives the texts as they were kept; what they mean is the caller's.
class LearnerChoices {
public:
    explicit LearnerChoices(Journal& journal) : journal_(journal) { }

    // The value kept under the name; none when nothing is.
    auto get(std::string_view name) -> JournalOutcome<std::optional<std::string>>;
    // Keeps the value under the name, in place of any kept before.
    auto set(std::string_view name, std::string_view value) -> JournalOutcome<bool>;

private:
    Journal& journal_;
};

} // namespace lamha
