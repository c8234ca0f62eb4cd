#include "BuiltInQuestions.h"

#include "BuiltInPassages.h"
#include "QuestionFile.h"
#include "QuestionText.h"

#include <stdexcept>
#include <string>
#include <variant>

namespace lamha {
namespace {

auto readBuiltInQuestions() -> QuestionBank
{
    auto parsed = parseQuestions(kQuestionText);
    if (const auto* error = std::get_if<QuestionFileError>(&parsed)) {
        throw std::logic_error("the built-in questions do not parse: line " + std::to_string(error->line));
    }
    QuestionBank bank;
    bank.addSet(kBuiltInSet, std::get<QuestionsByPassage>(parsed));
    return bank;
}

} // namespace

auto builtInQuestions() -> const QuestionBank&
{
    static const QuestionBank questions = readBuiltInQuestions();
    return questions;
}

} // namespace lamha
