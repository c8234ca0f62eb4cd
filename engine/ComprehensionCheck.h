#pragma once

#include "AskedQuestion.h"
#include "PassageId.h"
#include "QuestionBank.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lamha {

// A comprehension check after a run: the questions on the passages the run showed whole, asked
// one after another, and the score they earn.
//
// The questions come passage by passage in the passages' order (by set, then by number), each
// passage once; a passage is known by its name, so its questions follow it from whichever set
// it comes. Of a passage's questions the check asks kQuestionsPerPassage, drawn at random where
// the bank has more, and asks them in the bank's order (main idea before details). The four answers of every question
// are shown in an order drawn from the seed given at construction: the same seed gives the same orders on any machine,
// so a test can name one and the window can take one from a random device.
//
// It knows nothing of windows; it keeps no result once it is gone, and a check closed early is
// simply dropped.
//
// Example: a check over the built-in passages 1 and 2 asks six questions; with five
// answered right, the comprehension is 5/6 = 0.8333..., shown as 83 %, and a run read at
// 397.173999385652 words a minute has an effective speed of 397.173999385652 * 5 / 6.
// How many questions a check asks on each passage, where the bank has as many.
constexpr std::size_t kQuestionsPerPassage = 3;

class ComprehensionCheck {
public:
    // A question answered wrong: the answer chosen and the right one, both as shown.
    struct Mistake {
        std::size_t question;
        std::size_t chosen;
        std::size_t right;
    };

    // Throws std::invalid_argument for no passages and std::out_of_range for a passage the bank
    // has no questions on.
    ComprehensionCheck(const std::set<PassageId>& passages, const QuestionBank& questions, std::uint64_t shuffleSeed);

    [[nodiscard]] auto questionCount() const -> std::size_t { return items_.size(); }
    // How many questions have been answered: also the index of the one to answer next.
    [[nodiscard]] auto answeredCount() const -> std::size_t { return answered_; }
    [[nodiscard]] auto finished() const -> bool { return answered_ == items_.size(); }

    // Which passage a question is on.
    [[nodiscard]] auto passage(std::size_t question) const -> const PassageId&;
    // Which questions of the bank were drawn, in the order asked.
    [[nodiscard]] auto asked() const -> std::vector<AskedQuestion>;
    [[nodiscard]] auto prompt(std::size_t question) const -> const std::u16string&;
    // The answer shown in place choice (0 to 3) of a question.
    [[nodiscard]] auto answer(std::size_t question, std::size_t choice) const -> const std::u16string&;
    // The place at which the question's right answer is shown.
    [[nodiscard]] auto rightChoice(std::size_t question) const -> std::size_t;
    // The place chosen for a question, once it is answered.
    [[nodiscard]] auto chosen(std::size_t question) const -> std::optional<std::size_t>;

    // Answers the next question with the answer shown in place choice. Throws std::out_of_range
    // for a place past the fourth and std::logic_error when every question is answered.
    void choose(std::size_t choice);

    [[nodiscard]] auto rightCount() const -> std::size_t;
    // The share of all the check's questions answered right, exactly: 0 to 1. Questions not yet
    // answered count as not right.
    [[nodiscard]] auto comprehension() const -> double;
    // The comprehension as a whole percentage for display, rounded to the nearest and a half up
    // (1 of 8 is 12.5 %, shown as 13). Worked out in whole numbers, so no binary fraction tips it.
    [[nodiscard]] auto comprehensionPercent() const -> int;
    // The reading speed scaled by the exact comprehension: give it the exact words per minute of
    // the run, not a rounded figure.
    [[nodiscard]] auto effectiveSpeed(double wordsPerMinute) const -> double;
    // The questions answered wrong so far, in the order asked.
    [[nodiscard]] auto mistakes() const -> std::vector<Mistake>;

private:
    struct Item {
        PassageId passage;
        std::size_t number = 0; // among the passage's questions, from 1
        Question question;
        std::array<std::size_t, kAnswersPerQuestion> order{}; // order[choice] = index into answers
        std::optional<std::size_t> chosen;
    };

    [[nodiscard]] auto item(std::size_t question) const -> const Item&;

    std::vector<Item> items_;
    std::size_t answered_ = 0;
};

} // namespace lamha
