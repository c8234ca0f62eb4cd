#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace lamha {

constexpr std::size_t kAnswersPerQuestion = 4;

// One multiple-choice question on a passage: its text and four answers, one of them right.
// The answers stand in the order they were written; a check shows them in an order of its own.
struct Question {
    std::u16string prompt;
    std::array<std::u16string, kAnswersPerQuestion> answers;
    std::size_t rightAnswer = 0; // index into answers
};

// The questions on each passage: entry 0 holds those on passage 1, and so on.
using QuestionsByPassage = std::vector<std::vector<Question>>;

} // namespace lamha
