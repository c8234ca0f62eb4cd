#pragma once

#include "AskedQuestion.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lamha {

// The questions a check asked, as the journal keeps them in one column: each as its set's
// name, its passage's number and its own number, joined by ":", and the questions joined by
// ",". A set's name holds neither (QuestionBank keeps to that).
//
// Example: {{"built-in", 1}, 2}, {{"built-in", 1}, 5} is "built-in:1:2,built-in:1:5".
auto askedQuestionsText(const std::vector<AskedQuestion>& asked) -> std::string;

// The questions read back from that text; none for a text not of that form (a file another
// program wrote to), and no questions for an empty text.
auto askedQuestionsOf(std::string_view text) -> std::optional<std::vector<AskedQuestion>>;

} // namespace lamha
