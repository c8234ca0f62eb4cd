#include "ComprehensionCheck.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <utility>

namespace lamha {
namespace {

// A number below bound, every one equally likely. Unlike std::uniform_int_distribution, whose
// way of drawing each standard library chooses for itself, this gives one order for one seed
// everywhere: the draws below 2^64 mod bound are thrown back, so the rest divide evenly.
auto drawBelow(std::mt19937_64& engine, std::uint64_t bound) -> std::uint64_t
{
    const std::uint64_t thrownBack = (std::numeric_limits<std::uint64_t>::max() - bound + 1) % bound;
    std::uint64_t value = engine();
    while (value < thrownBack) {
        value = engine();
    }
    return value % bound;
}

// Which of a passage's questions a check asks: all of them when there are no more than it asks,
// otherwise kQuestionsPerPassage drawn alike, given back in the bank's order. Nothing is drawn
// in the first case, so the answers' orders for a seed stay as they were with a small bank.
auto drawQuestions(std::mt19937_64& engine, std::size_t available) -> std::vector<std::size_t>
{
    std::vector<std::size_t> indexes(available);
    std::iota(indexes.begin(), indexes.end(), std::size_t{0});
    if (available <= kQuestionsPerPassage) {
        return indexes;
    }
    // The first places of a Fisher and Yates shuffle are a sample drawn alike.
    for (std::size_t place = 0; place < kQuestionsPerPassage; ++place) {
        const std::size_t left = available - place;
        std::swap(indexes.at(place), indexes.at(place + drawBelow(engine, left)));
    }
    indexes.resize(kQuestionsPerPassage);
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

} // namespace

ComprehensionCheck::ComprehensionCheck(
    const std::set<PassageId>& passages, const QuestionBank& questions, std::uint64_t shuffleSeed)
{
    if (passages.empty()) {
        throw std::invalid_argument("a comprehension check needs at least one passage");
    }
    std::mt19937_64 engine(shuffleSeed);
    for (const PassageId& passage : passages) {
        const std::vector<Question>& bank = questions.at(passage);
        for (const std::size_t index : drawQuestions(engine, bank.size())) {
            Item& added = items_.emplace_back(
                Item{.passage = passage, .number = index + 1, .question = bank[index], .order = {}, .chosen = {}});
            std::iota(added.order.begin(), added.order.end(), std::size_t{0});
            // Fisher and Yates: each place from the last takes one of the answers not yet placed.
            for (std::size_t place = kAnswersPerQuestion - 1; place > 0; --place) {
                std::swap(added.order.at(place), added.order.at(drawBelow(engine, place + 1)));
            }
        }
    }
}

auto ComprehensionCheck::item(std::size_t question) const -> const Item&
{
    return items_.at(question);
}

auto ComprehensionCheck::passage(std::size_t question) const -> const PassageId&
{
    return item(question).passage;
}

auto ComprehensionCheck::asked() const -> std::vector<AskedQuestion>
{
    std::vector<AskedQuestion> asked;
    asked.reserve(items_.size());
    for (const Item& item : items_) {
        asked.push_back({.passage = item.passage, .number = item.number});
    }
    return asked;
}

auto ComprehensionCheck::prompt(std::size_t question) const -> const std::u16string&
{
    return item(question).question.prompt;
}

auto ComprehensionCheck::answer(std::size_t question, std::size_t choice) const -> const std::u16string&
{
    const Item& asked = item(question);
    return asked.question.answers.at(asked.order.at(choice));
}

auto ComprehensionCheck::rightChoice(std::size_t question) const -> std::size_t
{
    const Item& asked = item(question);
    const auto* right = std::find(asked.order.begin(), asked.order.end(), asked.question.rightAnswer);
    return static_cast<std::size_t>(right - asked.order.begin());
}

auto ComprehensionCheck::chosen(std::size_t question) const -> std::optional<std::size_t>
{
    return item(question).chosen;
}

void ComprehensionCheck::choose(std::size_t choice)
{
    if (finished()) {
        throw std::logic_error("every question of the check is answered");
    }
    if (choice >= kAnswersPerQuestion) {
        throw std::out_of_range("a question has four answers");
    }
    items_.at(answered_).chosen = choice;
    ++answered_;
}

auto ComprehensionCheck::rightCount() const -> std::size_t
{
    std::size_t right = 0;
    for (std::size_t question = 0; question < items_.size(); ++question) {
        if (items_.at(question).chosen == rightChoice(question)) {
            ++right;
        }
    }
    return right;
}

auto ComprehensionCheck::comprehension() const -> double
{
    return static_cast<double>(rightCount()) / static_cast<double>(questionCount());
}

auto ComprehensionCheck::comprehensionPercent() const -> int
{
    // 100 * right / count rounded half up is floor((200 * right + count) / (2 * count)).
    constexpr std::size_t kTwiceAHundred = 200;
    const std::size_t count = questionCount();
    return static_cast<int>((kTwiceAHundred * rightCount() + count) / (2 * count));
}

auto ComprehensionCheck::effectiveSpeed(double wordsPerMinute) const -> double
{
    return wordsPerMinute * static_cast<double>(rightCount()) / static_cast<double>(questionCount());
}

auto ComprehensionCheck::mistakes() const -> std::vector<Mistake>
{
    std::vector<Mistake> wrong;
    for (std::size_t question = 0; question < answered_; ++question) {
        const std::size_t right = rightChoice(question);
        const std::size_t chosenPlace = items_.at(question).chosen.value();
        if (chosenPlace != right) {
            wrong.push_back(Mistake{.question = question, .chosen = chosenPlace, .right = right});
        }
    }
    return wrong;
}

} // namespace lamha
