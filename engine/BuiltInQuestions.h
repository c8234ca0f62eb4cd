#pragma once

#include "QuestionBank.h"

namespace lamha {

// The questions the program brings: those on each of its sets of passages, filed under the
// set's name, read once from the texts compiled into the program. Those texts are the
// program's own and their form is tested; should one ever not parse, this throws
// std::logic_error naming the set and the fault's line.
auto builtInQuestions() -> const QuestionBank&;

} // namespace lamha
