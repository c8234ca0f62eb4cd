/*
 * Keeps the questions of several sets in one map, keyed by set name and passage number. addSet
 * checks the name and its novelty before it stores anything, so a refused set leaves the bank as
 * it was.
 */
#include "QuestionBank.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lamha {

auto QuestionBank::isSetName(std::string_view set) -> bool
{
    return !set.empty() && std::all_of(set.begin(), set.end(), [](char letter) {
        return (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9') || letter == '-';
    });
}

void QuestionBank::addSet(std::string_view set, const QuestionsByPassage& questions)
{
    if (!isSetName(set)) {
        throw std::invalid_argument(
            "a set's name is lower-case Latin letters, digits and hyphens: " + std::string(set));
    }
    // A set is known only by the keys of its passages, so one added with no passages leaves no
    // trace here.
    const bool known = std::any_of(
        questions_.begin(), questions_.end(), [set](const auto& entry) { return entry.first.set == set; });
    if (known) {
        throw std::invalid_argument("the question bank has this set already: " + std::string(set));
    }
    for (std::size_t index = 0; index < questions.size(); ++index) {
        questions_.emplace(PassageId{.set = std::string(set), .number = index + 1}, questions[index]);
    }
}

auto QuestionBank::at(const PassageId& passage) const -> const std::vector<Question>&
{
    const auto found = questions_.find(passage);
    if (found == questions_.end()) {
        throw std::out_of_range(
            "no questions on passage " + std::to_string(passage.number) + " of the set " + passage.set);
    }
    // Adding sets later doesn't move a map's entries, so this reference holds as long as the bank
    // does.
    return found->second;
}

auto QuestionBank::contains(const PassageId& passage) const -> bool
{
    return questions_.contains(passage);
}

} // namespace lamha
