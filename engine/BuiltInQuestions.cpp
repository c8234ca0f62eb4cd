#include "BuiltInQuestions.h"

#include "QuestionFile.h"
#include "QuestionText.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace lamha {
namespace {

auto readBuiltInQuestions() -> QuestionsByPassage
{
    auto parsed = parseQuestions(kQuestionText);
    if (const auto* error = std::get_if<QuestionFileError>(&parsed)) {
        throw std::logic_error("the built-in questions do not parse: line " + std::to_string(error->line));
    }
    return std::get<QuestionsByPassage>(std::move(parsed));
}

} // namespace

auto builtInQuestions() -> const QuestionsByPassage&
{
    static const QuestionsByPassage questions = readBuiltInQuestions();
    return questions;
}

} // namespace lamha
