#pragma once

#include "Question.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

namespace lamha {

// What is wrong with a question text that parseQuestions turns down.
enum class QuestionFault : std::uint8_t {
    UnknownLine, // starts with none of the marks, or a mark not followed by a space
    BadPassageNumber, // "=" followed by something other than a number
    PassageOutOfOrder, // the passages are not numbered 1, 2, 3 ... in order
    QuestionOutsidePassage, // a "?" before the first "="
    AnswerOutsideQuestion, // a "+" or "-" before the passage's first "?"
    EmptyText, // a mark with nothing after it
    TooManyAnswers, // a fifth answer
    TooFewAnswers, // a question closed with fewer than four answers
    NoRightAnswer, // a question closed with no "+"
    SecondRightAnswer, // a second "+" in one question
    RepeatedAnswer, // two answers of one question alike
    PassageWithoutQuestions, // a passage closed with no "?"
    NoPassages, // not one "=" in the whole text
};

// Where parseQuestions stopped: the line, counting from 1, at which the fault shows (for a
// question or passage left short, the line that opened it; for a text with no passage, 0).
struct QuestionFileError {
    QuestionFault fault;
    std::size_t line;
};

// Reads the questions on the passages from their plain text form, one item a line, the item's
// kind given by the line's first character and a space:
//
//   = 1                      the questions on passage 1 start (then 2, 3 ... in order)
//   ? What does it say?      a question
//   - A wrong answer         four answers per question,
//   + The right answer       exactly one of them marked right
//
// Blank lines and lines that start with "#" are skipped; a line may end in CR LF. The text
// around an item is trimmed of spaces and tabs. It checks the form only: how many passages and
// questions there are is the caller's affair.
auto parseQuestions(std::u16string_view text) -> std::variant<QuestionsByPassage, QuestionFileError>;

} // namespace lamha
