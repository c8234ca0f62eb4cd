/*
 * Parses a question text in one pass, with a Reader that holds the passages filed so far and at
 * most one open question. Each line goes to a handler by its mark. A question joins its passage
 * only when something closes it: the next question, the next passage or the end of the text, and
 * that is when it is checked for completeness. The first fault ends the reading, and the caller
 * then gets the fault alone, without the questions read before it.
 */
#include "QuestionFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lamha {
namespace {

constexpr char16_t kPassageMark = u'=';
constexpr char16_t kQuestionMark = u'?';
constexpr char16_t kRightMark = u'+';
constexpr char16_t kWrongMark = u'-';
constexpr char16_t kCommentMark = u'#';
// CR is not among these, so read has to take it off the line's end itself.
constexpr std::u16string_view kBlanks = u" \t";

enum class AnswerKind : std::uint8_t { Right, Wrong };

auto trimmed(std::u16string_view text) -> std::u16string_view
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

auto decimal(std::size_t number) -> std::u16string
{
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

// A question while its answers are still coming.
struct OpenQuestion {
    // Kept because a shortage shows only at closing, lines later, and is reported at the
    // question's own line.
    std::size_t line = 0;
    std::u16string prompt;
    std::vector<std::u16string> answers;
    // An index into answers, empty until the "+" line comes.
    std::optional<std::size_t> rightAnswer;
};

// Goes through the text line by line; the first fault ends the reading.
class Reader {
public:
    auto read(std::u16string_view text) -> std::optional<QuestionFileError>
    {
        std::size_t lineNumber = 0;
        while (!text.empty()) {
            ++lineNumber;
            // On a last line without a line feed find gives npos, which min turns into the rest of
            // the text.
            const std::size_t end = std::min(text.find(u'\n'), text.size());
            std::u16string_view line = text.substr(0, end);
            // Skips the line feed too, but not past the end: remove_prefix with more than the size
            // is undefined.
            text.remove_prefix(std::min(end + 1, text.size()));
            if (line.ends_with(u'\r')) {
                line.remove_suffix(1);
            }
            if (auto fault = readLine(line, lineNumber)) {
                return fault;
            }
        }
        if (passages_.empty()) {
            return QuestionFileError{QuestionFault::NoPassages, 0};
        }
        // No further mark follows the last passage, so the end of the text has to close it and its
        // open question.
        return closePassage();
    }

    // Moves the passages out, so it is for one call, after read has returned no fault.
    auto takeQuestions() -> QuestionsByPassage { return std::move(passages_); }

private:
    auto readLine(std::u16string_view line, std::size_t lineNumber) -> std::optional<QuestionFileError>
    {
        // The test for a blank line comes first, as front() needs a character. The mark must be
        // the line's very first: an indented "?" is an unknown line.
        if (trimmed(line).empty() || line.front() == kCommentMark) {
            return std::nullopt;
        }
        const char16_t mark = line.front();
        const bool known = mark == kPassageMark || mark == kQuestionMark || mark == kRightMark || mark == kWrongMark;
        // A mark alone on its line passes here, to be reported as EmptyText below instead.
        if (!known || (line.size() > 1 && kBlanks.find(line[1]) == std::u16string_view::npos)) {
            return QuestionFileError{QuestionFault::UnknownLine, lineNumber};
        }
        const std::u16string_view item = trimmed(line.substr(1));
        if (item.empty()) {
            return QuestionFileError{QuestionFault::EmptyText, lineNumber};
        }
        switch (mark) {
        case kPassageMark: return openPassage(item, lineNumber);
        case kQuestionMark: return openQuestion(item, lineNumber);
        case kRightMark: return addAnswer(item, AnswerKind::Right, lineNumber);
        default: return addAnswer(item, AnswerKind::Wrong, lineNumber);
        }
    }

    auto openPassage(std::u16string_view number, std::size_t lineNumber) -> std::optional<QuestionFileError>
    {
        // Only the characters are checked. The number is later compared as text and never
        // converted, so a long row of digits can't overflow.
        if (!std::all_of(number.begin(), number.end(), [](char16_t digit) { return digit >= u'0' && digit <= u'9'; })) {
            return QuestionFileError{QuestionFault::BadPassageNumber, lineNumber};
        }
        // The passage before is closed first, so its faults are reported ahead of a wrong number
        // on this line.
        if (!passages_.empty()) {
            if (auto fault = closePassage()) {
                return fault;
            }
        }
        // With two passages filed only "3" fits; "03" is out of order as well.
        if (number != decimal(passages_.size() + 1)) {
            return QuestionFileError{QuestionFault::PassageOutOfOrder, lineNumber};
        }
        passages_.emplace_back();
        passageLine_ = lineNumber;
        return std::nullopt;
    }

    auto openQuestion(std::u16string_view prompt, std::size_t lineNumber) -> std::optional<QuestionFileError>
    {
        if (passages_.empty()) {
            return QuestionFileError{QuestionFault::QuestionOutsidePassage, lineNumber};
        }
        // Files the question before this one, if there is one, while its passage is still the
        // last.
        if (auto fault = closeQuestion()) {
            return fault;
        }
        question_
            = OpenQuestion{.line = lineNumber, .prompt = std::u16string(prompt), .answers = {}, .rightAnswer = {}};
        return std::nullopt;
    }

    auto addAnswer(std::u16string_view answer, AnswerKind kind, std::size_t lineNumber)
        -> std::optional<QuestionFileError>
    {
        if (!question_) {
            return QuestionFileError{QuestionFault::AnswerOutsideQuestion, lineNumber};
        }
        // Tested before the repeat, so a fifth answer counts as one too many even when it equals
        // an earlier one.
        if (question_->answers.size() == kAnswersPerQuestion) {
            return QuestionFileError{QuestionFault::TooManyAnswers, lineNumber};
        }
        if (std::find(question_->answers.begin(), question_->answers.end(), answer) != question_->answers.end()) {
            return QuestionFileError{QuestionFault::RepeatedAnswer, lineNumber};
        }
        if (kind == AnswerKind::Right) {
            if (question_->rightAnswer) {
                return QuestionFileError{QuestionFault::SecondRightAnswer, lineNumber};
            }
            // Taken before the answer is appended, so the size is its index: after two wrong
            // answers a "+" gets 2.
            question_->rightAnswer = question_->answers.size();
        }
        question_->answers.emplace_back(answer);
        return std::nullopt;
    }

    auto closeQuestion() -> std::optional<QuestionFileError>
    {
        if (!question_) {
            return std::nullopt;
        }
        // Emptying question_ here means that an answer straight after a new "=" finds no question,
        // and that no question is filed twice.
        OpenQuestion open = std::exchange(question_, std::nullopt).value();
        if (open.answers.size() < kAnswersPerQuestion) {
            return QuestionFileError{QuestionFault::TooFewAnswers, open.line};
        }
        if (!open.rightAnswer) {
            return QuestionFileError{QuestionFault::NoRightAnswer, open.line};
        }
        Question& question = passages_.back().emplace_back();
        question.prompt = std::move(open.prompt);
        // Exactly four by now: addAnswer refuses a fifth and the check above refuses fewer, so the
        // array is filled and not overrun.
        std::move(open.answers.begin(), open.answers.end(), question.answers.begin());
        question.rightAnswer = *open.rightAnswer;
        return std::nullopt;
    }

    auto closePassage() -> std::optional<QuestionFileError>
    {
        if (auto fault = closeQuestion()) {
            return fault;
        }
        // Checked after closeQuestion, which may just have filed the passage's only question.
        // passageLine_ still names this passage, since openPassage changes it only after closing.
        if (passages_.back().empty()) {
            return QuestionFileError{QuestionFault::PassageWithoutQuestions, passageLine_};
        }
        return std::nullopt;
    }

    QuestionsByPassage passages_;
    std::size_t passageLine_ = 0;
    std::optional<OpenQuestion> question_;
};

} // namespace

auto parseQuestions(std::u16string_view text) -> std::variant<QuestionsByPassage, QuestionFileError>
{
    Reader reader;
    if (auto fault = reader.read(text)) {
        return *fault;
    }
    return reader.takeQuestions();
}

} // namespace lamha
