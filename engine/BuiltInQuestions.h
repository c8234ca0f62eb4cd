#pragma once

#include "QuestionBank.h"

namespace lamha {

// The questions the program brings: those on the built-in passages, filed under the built-in
// set's name, read once from the text compiled into the program. That text is the program's
// own and its form is tested; should it ever not parse, this throws std::logic_error naming
// the fault's line.
auto builtInQuestions() -> const QuestionBank&;

} // namespace lamha
