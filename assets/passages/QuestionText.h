#pragma once

#include <string_view>

namespace lamha {

// The comprehension questions on the built-in passages, as written in
// assets/passages/questions.txt and compiled in; parseQuestions reads them. Those on the other
// sets are their PassageSetText's questions.
extern const std::u16string_view& kQuestionText;

} // namespace lamha
