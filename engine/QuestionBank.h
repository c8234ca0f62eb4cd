#pragma once

#include "PassageId.h"
#include "Question.h"

#include <map>
#include <string_view>
#include <vector>

namespace lamha {

// The questions on the passages of any number of sets, each passage's questions under its
// name. A set's questions come as a question text names them, by their number in the set
// (QuestionsByPassage: entry 0 for passage 1); adding a second set beside the first leaves the
// first's alone. It holds questions only: which passages a check asks about is the check's.
class QuestionBank {
public:
    // Files the questions of one set, passage N under {set, N}. Throws std::invalid_argument
    // when the set is already in the bank, or for a name that is not a set's name.
    void addSet(std::string_view set, const QuestionsByPassage& questions);
    // A set's name is one or more lower-case Latin letters, digits and hyphens, "built-in" for
    // one: it names the set in journals and files, where it stands between other marks.
    static auto isSetName(std::string_view set) -> bool;

    // The questions on a passage; throws std::out_of_range for a passage the bank has none on.
    [[nodiscard]] auto at(const PassageId& passage) const -> const std::vector<Question>&;
    [[nodiscard]] auto contains(const PassageId& passage) const -> bool;

private:
    std::map<PassageId, std::vector<Question>> questions_;
};

} // namespace lamha
