#pragma once

#include "Question.h"

namespace lamha {

// The questions on the built-in passages, read once from the text compiled into the program.
// That text is the program's own and its form is tested; should it ever not parse, this
// throws std::logic_error naming the fault's line.
auto builtInQuestions() -> const QuestionsByPassage&;

} // namespace lamha
