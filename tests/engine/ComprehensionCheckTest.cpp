/*
 * Tests how a ComprehensionCheck draws its questions, shuffles their answers, takes choices and
 * turns them into a score and an effective speed. A check is built from a set of passages, a
 * question bank and a seed, then answered strictly in order through choose() until it is finished;
 * the figures are read after that. Fixed seeds make each draw repeatable, and the tests of
 * randomness count results over many seeds against wide bounds. Small made-up banks supply the
 * question counts that the built-in one lacks, and one test takes its speed from a real run of
 * TrainerState.
 */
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
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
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
    // With four answers, a right one in place 3 gives (3 + 1) % 4 = 0, so the result stays a valid
    // place and is never the right one.
    return (check.rightChoice(question) + 1) % kAnswersPerQuestion;
}

// Answers every question, right where wantRight says so.
void answerAll(ComprehensionCheck& check, const std::vector<bool>& wantRight)
{
    // The pattern needs an entry for each question still open; at() throws if it is too short.
    while (!check.finished()) {
        const std::size_t question = check.answeredCount();
        check.choose(wantRight.at(question) ? check.rightChoice(question) : wrongChoice(check, question));
    }
}

// Right on the first `right` questions of `count`.
auto firstRight(std::size_t right, std::size_t count) -> std::vector<bool>
{
    std::vector<bool> pattern(count, false);
    // right must not exceed count, because fill_n does not check where the vector ends.
    std::fill_n(pattern.begin(), right, true);
    return pattern;
}

// Questions with made-up texts, for counts the built-in questions do not have: `count` in all,
// `perPassage` on each passage of the set "made-up" but the last.
auto madeUpQuestions(std::size_t count, std::size_t perPassage = kQuestionsPerPassage) -> QuestionBank
{
    QuestionsByPassage passages;
    for (std::size_t index = 0; index < count; ++index) {
        // Index 0 always opens a passage, so back() below has one to work on. Eight questions at
        // three a passage fall into groups of 3, 3 and 2.
        if (index % perPassage == 0) {
            passages.emplace_back();
        }
        // One letter per index keeps prompts and answers distinct, so comparing texts is enough to
        // tell which question was asked.
        const std::u16string name(1, static_cast<char16_t>(u'A' + index));
        passages.back().push_back(Question{.prompt = name + u"?",
            .answers = {name + u"0", name + u"1", name + u"2", name + u"3"},
            .rightAnswer = index % kAnswersPerQuestion});
    }
    QuestionBank bank;
    bank.addSet("made-up", passages);
    return bank;
}

// The passages of madeUpQuestions(count, perPassage).
auto madeUpPassages(std::size_t count, std::size_t perPassage = kQuestionsPerPassage) -> std::set<PassageId>
{
    std::set<PassageId> passages;
    // Passage numbers start at 1, and the loop rounds the number of passages up: for 8 questions
    // at 3 each, the numbers 1, 2 and 3 pass with 0, 3 and 6 below 8, and 4 fails with 9. This
    // must match the grouping in madeUpQuestions.
    for (std::size_t number = 1; (number - 1) * perPassage < count; ++number) {
        passages.insert({.set = "made-up", .number = number});
    }
    return passages;
}

// The question asked in place `question`, as the bank holds it.
auto written(const QuestionBank& bank, const ComprehensionCheck& check, std::size_t question) -> const Question&
{
    // Asked numbers count from 1 while the bank's list counts from 0. The result refers into the
    // bank, which has to outlive it.
    return bank.at(check.passage(question)).at(check.asked().at(question).number - 1);
}

TEST(ComprehensionCheck, AsksThePassagesInOrderEachOnceWithTheirOwnQuestions)
{
    const QuestionBank& questions = builtInQuestions();
    // The passages are given out of order, but a set sorts them, so passage 1 is asked about
    // before passage 4, with three questions each.
    const ComprehensionCheck check(builtInPassages({4, 1}), questions, kSeed);
    ASSERT_EQ(check.questionCount(), 6U);
    const std::array<std::size_t, 6> passages = {1, 1, 1, 4, 4, 4};
    for (std::size_t question = 0; question < check.questionCount(); ++question) {
        const std::size_t passage = passages.at(question);
        EXPECT_EQ(check.passage(question), builtInPassage(passage));
        EXPECT_EQ(check.prompt(question), written(questions, check, question).prompt);
        EXPECT_EQ(check.asked().at(question).passage, builtInPassage(passage));
    }
    EXPECT_EQ(ComprehensionCheck(kAllSix, questions, kSeed).questionCount(), 18U);
}

TEST(ComprehensionCheck, DrawsThreeQuestionsOfABiggerBankInTheBanksOrder)
{
    // All six questions belong to one passage, which is what makes the check choose: three of six
    // can be picked in 6 * 5 * 4 / 6 = 20 ways.
    const QuestionBank bank = madeUpQuestions(6, 6);
    const std::set<PassageId> passage = madeUpPassages(6, 6);
    const auto drawn = [&](std::uint64_t seed) {
        const ComprehensionCheck check(passage, bank, seed);
        std::vector<std::size_t> numbers;
        for (const AskedQuestion& asked : check.asked()) {
            numbers.push_back(asked.number);
        }
        for (std::size_t question = 0; question < check.questionCount(); ++question) {
            // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
            // lambda returns a vector.
            EXPECT_EQ(check.prompt(question), bank.at(*passage.begin()).at(numbers.at(question) - 1).prompt)
                << "asked() names the question asked";
        }
        return numbers;
    };
    EXPECT_EQ(drawn(kSeed), drawn(kSeed)) << "one seed, one draw";
    // Over 2000 seeds each of the 20 sets of three comes about 100 times, each question about
    // 1000 times; the bounds are many deviations wide.
    constexpr std::uint64_t kSeeds = 2000;
    std::map<std::vector<std::size_t>, std::size_t> sets;
    std::array<std::size_t, 6> timesAsked{};
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
        const std::vector<std::size_t> numbers = drawn(seed);
        ASSERT_EQ(numbers.size(), kQuestionsPerPassage);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "the bank's order";
        EXPECT_EQ(std::set<std::size_t>(numbers.begin(), numbers.end()).size(), numbers.size()) << "no repeats";
        ++sets[numbers];
        for (const std::size_t number : numbers) {
            ++timesAsked.at(number - 1);
        }
    }
    EXPECT_EQ(sets.size(), 20U);
    for (const auto& [numbers, times] : sets) {
        // A set is expected 100 times with a deviation of about 10, so these bounds lie five or
        // more deviations away. The seeds are fixed, so the counts do not vary from run to run.
        EXPECT_GT(times, 50U);
        EXPECT_LT(times, 160U);
    }
    for (const std::size_t times : timesAsked) {
        EXPECT_GT(times, 880U);
        EXPECT_LT(times, 1120U);
    }
}

TEST(ComprehensionCheck, AsksEveryQuestionOfASmallBank)
{
    // The bank is a temporary, gone after this statement, so the numbers asked for below must be
    // kept by the check. With only two questions on the passage there is nothing to choose from.
    const ComprehensionCheck check(madeUpPassages(2), madeUpQuestions(2), kSeed);
    ASSERT_EQ(check.questionCount(), 2U);
    EXPECT_EQ(check.asked().at(0).number, 1U);
    EXPECT_EQ(check.asked().at(1).number, 2U);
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
            // The permutation shows that no answer is lost, doubled or borrowed from another
            // question; the next line shows that rightChoice() followed the right one through the
            // shuffle.
            EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), asked.answers.begin()));
            EXPECT_EQ(check.answer(question, check.rightChoice(question)), asked.answers.at(asked.rightAnswer));
        }
    }
}

TEST(ComprehensionCheck, OneSeedGivesOneOrderAndSeedsSpreadTheRightAnswerOverEveryPlace)
{
    const QuestionBank& questions = builtInQuestions();
    // Lays out the answers of the whole check in one list, so a single comparison covers both
    // which questions were drawn and how their answers were shuffled.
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

    // 400 checks of 18 questions: 1800 right answers expected in each place, give or take 37.
    constexpr std::uint64_t kChecks = 400;
    std::array<std::size_t, kAnswersPerQuestion> rightIn{};
    for (std::uint64_t seed = 0; seed < kChecks; ++seed) {
        const ComprehensionCheck check(kAllSix, questions, seed);
        for (std::size_t question = 0; question < check.questionCount(); ++question) {
            ++rightIn.at(check.rightChoice(question));
        }
    }
    for (const std::size_t count : rightIn) {
        // The margin of 200 on either side is more than five of the deviations named above.
        EXPECT_GT(count, 1600U);
        EXPECT_LT(count, 2000U);
    }
}

struct ScoreCase {
    const char* name;
    // The value 18 selects the built-in bank, so a made-up row must use another count.
    std::size_t questions; // made up, when not 18 of the built-in ones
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
    const bool builtIn = score.questions == 18;
    const QuestionBank madeUp = madeUpQuestions(score.questions);
    // Passages and bank have to be switched together: the passages of one are not found in the
    // other, and the constructor would throw.
    ComprehensionCheck check(
        builtIn ? kAllSix : madeUpPassages(score.questions), builtIn ? builtInQuestions() : madeUp, kSeed);
    ASSERT_EQ(check.questionCount(), score.questions);
    answerAll(check, firstRight(score.right, score.questions));
    EXPECT_EQ(check.rightCount(), score.right);
    EXPECT_DOUBLE_EQ(check.comprehension(), static_cast<double>(score.right) / static_cast<double>(score.questions));
    EXPECT_EQ(check.comprehensionPercent(), score.percent);
    EXPECT_EQ(check.mistakes().size(), score.questions - score.right);
}

// Eighteenths never land on an exact half, so the rows of eight test the rounding: 12.5, 62.5 and
// 87.5. The first two also tell half up, 13 and 63, from rounding to the even number, 12 and 62.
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
    const std::vector<bool> pattern = {true, false, true, false, false, true};
    answerAll(check, pattern);
    const std::vector<ComprehensionCheck::Mistake> mistakes = check.mistakes();
    ASSERT_EQ(mistakes.size(), 3U);
    // The places of false in the pattern. Question 1 belongs to the first passage, 3 and 4 to the
    // second, so the list is seen to run on across passages in the order asked.
    const std::array<std::size_t, 3> wrongQuestions = {1, 3, 4};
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
    // All 92 seconds are ticked before the scrolling, since the end of the sixth page stops the
    // run through the bound callback.
    for (int tick = 0; tick < 92; ++tick) {
        state.clockTick();
    }
    for (int tick = 0; tick < 6 * testing::kTicksPerPage; ++tick) {
        state.scrollTick();
    }
    // The 92 seconds are 1.533333 minutes at six decimals. The state must divide by that same
    // rounded figure, because the comparison below is exact.
    const double exactSpeed = static_cast<double>(testing::kSixPageWords) / 1.533333;
    ASSERT_EQ(state.wordsPerMinute(), exactSpeed);

    ComprehensionCheck check(state.passagesShownWhole(), builtInQuestions(), kSeed);
    answerAll(check, firstRight(15, 18));
    const double effective = check.effectiveSpeed(*state.wordsPerMinute());
    EXPECT_DOUBLE_EQ(effective, exactSpeed * 15 / 18);
    // 397.174 * 15 / 18 is about 330.98, while a speed rounded to 397 would give 330.83; the gap
    // of about 0.14 tells the two apart.
    EXPECT_GT(effective - (397.0 * 15 / 18), 0.1) << "not from the speed rounded to whole words";

    // A finished check takes no more answers, so the score of zero needs a check of its own.
    ComprehensionCheck none(state.passagesShownWhole(), builtInQuestions(), kSeed);
    answerAll(none, firstRight(0, 18));
    EXPECT_EQ(none.effectiveSpeed(exactSpeed), 0.0);
}

TEST(ComprehensionCheck, HasNoSpeedBeforeAStopWithTimeNorDuringARun)
{
    TrainerState state;
    state.activate();
    state.stopRun();
    EXPECT_EQ(state.wordsPerMinute(), std::nullopt) << "no time elapsed";
    state.startRun(2);
    // One second is enough for a speed, even though no page has been scrolled; the next start
    // clears it again.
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
    // The built-in passages have the indexes 0 to 5, so 6 is the first one that the bank does not
    // hold.
    EXPECT_THROW(ComprehensionCheck(builtInPassages({6}), questions, kSeed), std::out_of_range);
    EXPECT_THROW(ComprehensionCheck({{.set = "another", .number = 1}}, questions, kSeed), std::out_of_range);
    ComprehensionCheck check(builtInPassages({0}), questions, kSeed);
    EXPECT_THROW(check.choose(kAnswersPerQuestion), std::out_of_range);
    // A refused choice must leave the check as it was, with the first question still open.
    EXPECT_EQ(check.answeredCount(), 0U);
    answerAll(check, firstRight(3, 3));
    // Place 0 is a valid choice, so what is refused here is answering after the last question. The
    // score read next must not have moved.
    EXPECT_THROW(check.choose(0), std::logic_error);
    EXPECT_EQ(check.comprehensionPercent(), 100);
}

} // namespace
} // namespace lamha
