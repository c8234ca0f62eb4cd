#include "ComprehensionCheck.h"
#include "BuiltInPassageIds.h"
#include "BuiltInQuestions.h"
#include "RunFigures.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lamha {
namespace {

using testing::builtInPassage;
using testing::builtInPassages;

const std::set<PassageId> kAllSix = builtInPassages({0, 1, 2, 3, 4, 5});
constexpr std::uint64_t kSeed = 20240613;

// A place that does not hold the right answer.
auto wrongChoice(const ComprehensionCheck& check, std::size_t question) -> std::size_t
{
    return (check.rightChoice(question) + 1) % kAnswersPerQuestion;
}

// Answers every question, right where wantRight says so.
void answerAll(ComprehensionCheck& check, const std::vector<bool>& wantRight)
{
    while (!check.finished()) {
        const std::size_t question = check.answeredCount();
        check.choose(wantRight.at(question) ? check.rightChoice(question) : wrongChoice(check, question));
    }
}

// Right on the first `right` questions of `count`.
auto firstRight(std::size_t right, std::size_t count) -> std::vector<bool>
{
    std::vector<bool> pattern(count, false);
    std::fill_n(pattern.begin(), right, true);
    return pattern;
}

// Questions with made-up texts, for counts the built-in questions do not have.
auto madeUpQuestions(std::size_t count) -> QuestionBank
{
    std::vector<Question> questions;
    for (std::size_t index = 0; index < count; ++index) {
        const std::u16string name(1, static_cast<char16_t>(u'A' + index));
        questions.push_back(Question{.prompt = name + u"?",
            .answers = {name + u"0", name + u"1", name + u"2", name + u"3"},
            .rightAnswer = index % kAnswersPerQuestion});
    }
    QuestionBank bank;
    bank.addSet("made-up", {questions});
    return bank;
}

// The question asked in place `question` as the bank holds it: the check asks each passage's
// questions in their own order, so it is the passage's question after those already asked on it.
auto written(const QuestionBank& bank, const ComprehensionCheck& check, std::size_t question) -> const Question&
{
    std::size_t before = 0;
    for (std::size_t earlier = 0; earlier < question; ++earlier) {
        before += check.passage(earlier) == check.passage(question) ? 1U : 0U;
    }
    return bank.at(check.passage(question)).at(before);
}

// How many questions the bank holds on the passages.
auto questionsOn(const QuestionBank& bank, const std::set<PassageId>& passages) -> std::size_t
{
    std::size_t count = 0;
    for (const PassageId& passage : passages) {
        count += bank.at(passage).size();
    }
    return count;
}

TEST(ComprehensionCheck, AsksThePassagesInOrderEachOnceWithTheirOwnQuestions)
{
    const QuestionBank& questions = builtInQuestions();
    const ComprehensionCheck check(builtInPassages({4, 1}), questions, kSeed);
    // Every question on page 1, then every one on page 4, each passage's in the bank's order.
    std::vector<std::pair<std::size_t, const Question*>> expected;
    for (const std::size_t page : {1U, 4U}) {
        for (const Question& question : questions.at(builtInPassage(page))) {
            expected.emplace_back(page, &question);
        }
    }
    ASSERT_EQ(check.questionCount(), expected.size());
    for (std::size_t question = 0; question < check.questionCount(); ++question) {
        EXPECT_EQ(check.passage(question), builtInPassage(expected.at(question).first));
        EXPECT_EQ(check.prompt(question), expected.at(question).second->prompt);
    }
    EXPECT_EQ(ComprehensionCheck(kAllSix, questions, kSeed).questionCount(), questionsOn(questions, kAllSix));
}

TEST(ComprehensionCheck, ShuffledAnswersAreTheQuestionsOwnWithTheRightOneTracked)
{
    const QuestionBank& questions = builtInQuestions();
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        const ComprehensionCheck check(kAllSix, questions, seed);
        for (std::size_t question = 0; question < check.questionCount(); ++question) {
            const Question& asked = written(questions, check, question);
            std::vector<std::u16string> shown;
            for (std::size_t choice = 0; choice < kAnswersPerQuestion; ++choice) {
                shown.push_back(check.answer(question, choice));
            }
            EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), asked.answers.begin()));
            EXPECT_EQ(check.answer(question, check.rightChoice(question)), asked.answers.at(asked.rightAnswer));
        }
    }
}

TEST(ComprehensionCheck, OneSeedGivesOneOrderAndSeedsSpreadTheRightAnswerOverEveryPlace)
{
    const QuestionBank& questions = builtInQuestions();
    const auto order = [&questions](std::uint64_t seed) {
        const ComprehensionCheck check(kAllSix, questions, seed);
        std::vector<std::u16string> shown;
        for (std::size_t question = 0; question < check.questionCount(); ++question) {
            for (std::size_t choice = 0; choice < kAnswersPerQuestion; ++choice) {
                shown.push_back(check.answer(question, choice));
            }
        }
        return shown;
    };
    EXPECT_EQ(order(kSeed), order(kSeed));
    EXPECT_NE(order(kSeed), order(kSeed + 1));

    // 400 checks of every built-in question: a quarter of the right answers expected in each
    // place, give or take about one in thirty-seven; a ninth either way is far past chance.
    constexpr std::uint64_t kChecks = 400;
    std::array<std::size_t, kAnswersPerQuestion> rightIn{};
    for (std::uint64_t seed = 0; seed < kChecks; ++seed) {
        const ComprehensionCheck check(kAllSix, questions, seed);
        for (std::size_t question = 0; question < check.questionCount(); ++question) {
            ++rightIn.at(check.rightChoice(question));
        }
    }
    const double expectedInEach = static_cast<double>(kChecks * questionsOn(questions, kAllSix)) / 4.0;
    for (const std::size_t count : rightIn) {
        EXPECT_NEAR(static_cast<double>(count), expectedInEach, expectedInEach / 9.0);
    }
}

struct ScoreCase {
    const char* name;
    std::size_t questions; // made up
    std::size_t right;
    int percent;
};

void PrintTo(const ScoreCase& score, std::ostream* stream)
{
    *stream << score.name;
}

class Scores : public ::testing::TestWithParam<ScoreCase> { };

TEST_P(Scores, CountTheRightAnswersAndRoundThePercentageHalfUp)
{
    const ScoreCase& score = GetParam();
    const QuestionBank madeUp = madeUpQuestions(score.questions);
    ComprehensionCheck check({{.set = "made-up", .number = 1}}, madeUp, kSeed);
    ASSERT_EQ(check.questionCount(), score.questions);
    answerAll(check, firstRight(score.right, score.questions));
    EXPECT_EQ(check.rightCount(), score.right);
    EXPECT_DOUBLE_EQ(check.comprehension(), static_cast<double>(score.right) / static_cast<double>(score.questions));
    EXPECT_EQ(check.comprehensionPercent(), score.percent);
    EXPECT_EQ(check.mistakes().size(), score.questions - score.right);
}

const std::vector<ScoreCase> kScoreCases = {
    {"NoneOfEighteen", 18, 0, 0},
    {"AllEighteen", 18, 18, 100},
    {"OneOfEighteenIsFiveAndAHalfShownAsSix", 18, 1, 6},
    {"SeventeenOfEighteenIsNinetyFourAndAHalfDown", 18, 17, 94},
    {"NineOfEighteenIsHalf", 18, 9, 50},
    {"TwoOfThreeRoundsUp", 3, 2, 67},
    {"OneOfThreeRoundsDown", 3, 1, 33},
    {"OneOfEightIsAHalfAndGoesUp", 8, 1, 13},
    {"FiveOfEightIsAHalfAndGoesUp", 8, 5, 63},
    {"SevenOfEightIsAHalfAndGoesUp", 8, 7, 88},
};

INSTANTIATE_TEST_SUITE_P(ComprehensionCheck, Scores, ::testing::ValuesIn(kScoreCases),
    [](const ::testing::TestParamInfo<ScoreCase>& row) { return row.param.name; });

TEST(ComprehensionCheck, NamesEveryWrongAnswerWithTheRightOne)
{
    const QuestionBank& questions = builtInQuestions();
    ComprehensionCheck check(builtInPassages({2, 5}), questions, kSeed);
    std::vector<bool> pattern(check.questionCount(), true);
    const std::array<std::size_t, 3> wrongQuestions = {1, 3, 4};
    for (const std::size_t wrong : wrongQuestions) {
        pattern.at(wrong) = false;
    }
    answerAll(check, pattern);
    const std::vector<ComprehensionCheck::Mistake> mistakes = check.mistakes();
    ASSERT_EQ(mistakes.size(), 3U);
    for (std::size_t index = 0; index < mistakes.size(); ++index) {
        const ComprehensionCheck::Mistake& mistake = mistakes.at(index);
        EXPECT_EQ(mistake.question, wrongQuestions.at(index));
        EXPECT_EQ(mistake.chosen, wrongChoice(check, mistake.question));
        EXPECT_EQ(check.chosen(mistake.question), mistake.chosen);
        const Question& asked = written(questions, check, mistake.question);
        EXPECT_EQ(check.answer(mistake.question, mistake.right), asked.answers.at(asked.rightAnswer));
        EXPECT_NE(check.answer(mistake.question, mistake.chosen), asked.answers.at(asked.rightAnswer));
    }
}

// The worked run: 609 words with the stopwatch at 1 min 32 s, shown as 397.173999385652.
TEST(ComprehensionCheck, EffectiveSpeedScalesTheExactSpeedOfTheRun)
{
    TrainerState state;
    state.bindStopRequest([&state] { state.stopRun(); });
    state.activate();
    state.startRun(8);
    for (int tick = 0; tick < 92; ++tick) {
        state.clockTick();
    }
    for (int tick = 0; tick < 6 * testing::kTicksPerPage; ++tick) {
        state.scrollTick();
    }
    const double exactSpeed = static_cast<double>(testing::kSixPageWords) / 1.533333;
    ASSERT_EQ(state.wordsPerMinute(), exactSpeed);

    ComprehensionCheck check(state.passagesShownWhole(), builtInQuestions(), kSeed);
    const std::size_t asked = check.questionCount();
    const std::size_t right = asked - 3;
    answerAll(check, firstRight(right, asked));
    const double share = static_cast<double>(right) / static_cast<double>(asked);
    const double effective = check.effectiveSpeed(*state.wordsPerMinute());
    EXPECT_DOUBLE_EQ(effective, exactSpeed * share);
    EXPECT_GT(effective - (397.0 * share), 0.1) << "not from the speed rounded to whole words";

    ComprehensionCheck none(state.passagesShownWhole(), builtInQuestions(), kSeed);
    answerAll(none, firstRight(0, asked));
    EXPECT_EQ(none.effectiveSpeed(exactSpeed), 0.0);
}

TEST(ComprehensionCheck, HasNoSpeedBeforeAStopWithTimeNorDuringARun)
{
    TrainerState state;
    state.activate();
    state.stopRun();
    EXPECT_EQ(state.wordsPerMinute(), std::nullopt) << "no time elapsed";
    state.startRun(2);
    state.clockTick();
    state.stopRun();
    EXPECT_TRUE(state.wordsPerMinute().has_value());
    state.startRun(2);
    EXPECT_EQ(state.wordsPerMinute(), std::nullopt);
}

TEST(ComprehensionCheck, TurnsDownWhatCannotBeACheck)
{
    const QuestionBank& questions = builtInQuestions();
    EXPECT_THROW(ComprehensionCheck({}, questions, kSeed), std::invalid_argument);
    EXPECT_THROW(ComprehensionCheck(builtInPassages({6}), questions, kSeed), std::out_of_range);
    EXPECT_THROW(ComprehensionCheck({{.set = "another", .number = 1}}, questions, kSeed), std::out_of_range);
    ComprehensionCheck check(builtInPassages({0}), questions, kSeed);
    EXPECT_THROW(check.choose(kAnswersPerQuestion), std::out_of_range);
    EXPECT_EQ(check.answeredCount(), 0U);
    answerAll(check, firstRight(check.questionCount(), check.questionCount()));
    EXPECT_THROW(check.choose(0), std::logic_error);
    EXPECT_EQ(check.comprehensionPercent(), 100);
}

} // namespace
} // namespace lamha
