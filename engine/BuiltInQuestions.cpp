/*
 * Parses each set's question text into one bank on the first call and hands out that same bank
 * afterwards.
 */
#include "BuiltInQuestions.h"

#include "BuiltInPassages.h"
#include "Passages.h"
#include "QuestionFile.h"

#include <stdexcept>
#include <string>
#include <variant>

namespace lamha {
namespace {

auto readBuiltInQuestions() -> QuestionBank
{
    QuestionBank bank;
    for (const PassageSetListing& set : BuiltInPassages::sets()) {
        // Set numbers start at 1, so set 2's questions are at index 1.
        auto parsed = parseQuestions(kPassageSets.at(set.number - kFirstPassageSet).questions);
        if (const auto* error = std::get_if<QuestionFileError>(&parsed)) {
            throw std::logic_error("the questions of the set " + std::string(set.name) + " do not parse: line "
                + std::to_string(error->line));
        }
        bank.addSet(set.name, std::get<QuestionsByPassage>(parsed));
    }
    return bank;
}

} // namespace

auto builtInQuestions() -> const QuestionBank&
{
    // If the reading throws, the static stays uninitialized and the next call tries again.
    static const QuestionBank questions = readBuiltInQuestions();
    return questions;
}

} // namespace lamha
