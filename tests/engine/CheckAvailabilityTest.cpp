/*
 * Checks what TrainerState answers when asked whether a comprehension check can be taken, and what
 * a finished check leaves behind. Each table row plays a script of starts, clock ticks, scroll
 * ticks, stops or edits, possibly an empty one, on a fresh state and compares the one value that
 * results. Stopwatch and scrolling are driven apart, because readiness needs both a passage shown
 * whole and time on the clock. The last two tests follow a single state through several steps,
 * reading its changes and its finished check through calls that hand them over once.
 */
#include "BuiltInPassageIds.h"
#include "BuiltInQuestions.h"
#include "ComprehensionCheck.h"
#include "DisplayMode.h"
#include "RunFigures.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

using testing::kTicksPerPage;

constexpr std::u16string_view kOwnText = u"نص كتبه القارئ بنفسه";
// Above zero is what counts here: where a test needs the speed itself it reads it back from the
// state, so no expected figure hangs on this number.
constexpr int kSomeSeconds = 40;

// Scroll ticks do not move the stopwatch, so a run driven by this alone ends without a speed.
void scrollPages(TrainerState& state, int pages)
{
    for (int tick = 0; tick < pages * kTicksPerPage; ++tick) {
        state.scrollTick();
    }
}

void tickClock(TrainerState& state, int seconds)
{
    for (int tick = 0; tick < seconds; ++tick) {
        state.clockTick();
    }
}

constexpr std::uint64_t kSeed = 20240613;

// A check over the passages the run showed whole, its first `wrong` questions answered wrong
// and the rest right; `unanswered` questions at the end are left open.
auto checkOfRun(const TrainerState& state, std::size_t wrong, std::size_t unanswered = 0) -> ComprehensionCheck
{
    // The state must already have shown a passage whole, since a check over an empty set of
    // passages throws std::invalid_argument.
    ComprehensionCheck check(state.passagesShownWhole(), builtInQuestions(), kSeed);
    // Questions are answered in order, so answeredCount() is also the index of the next one. With
    // 18 questions and unanswered at 1 the loop ends after 17 answers, and the check is not
    // finished.
    while (check.answeredCount() + unanswered < check.questionCount()) {
        const std::size_t question = check.answeredCount();
        const std::size_t right = check.rightChoice(question);
        // The place after the right one is wrong for certain; the remainder brings the last place
        // round to the first instead of out of range.
        check.choose(question < wrong ? (right + 1) % kAnswersPerQuestion : right);
    }
    return check;
}

// The clock has to tick before the scrolling: the sixth page ends the run by itself, and by then
// the stopwatch must be past zero for the run to have a speed.
void sixPagesTimed(TrainerState& state)
{
    state.startRun(8);
    tickClock(state, kSomeSeconds);
    scrollPages(state, 6);
}

struct AvailabilityCase {
    // Also becomes the name of the generated test, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    std::function<void(TrainerState&)> use;
    CheckAvailability expected;
};

// GoogleTest finds this overload through the namespace of the row type; without it a failing row
// would be printed as raw bytes.
void PrintTo(const AvailabilityCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class Availability : public ::testing::TestWithParam<AvailabilityCase> { };

TEST_P(Availability, FollowsTheLastRunAndItsStop)
{
    TrainerState state;
    // Rows that scroll to the end of the sixth page without calling stopRun() get their stop
    // through this callback, so it is bound before the script runs.
    state.bindStopRequest([&state] { state.stopRun(); });
    state.activate();
    GetParam().use(state);
    EXPECT_EQ(state.checkAvailability(), GetParam().expected);
}

const std::vector<AvailabilityCase> kAvailabilityCases = {
    {"NoRunBeforeTheFirstStart", [](TrainerState&) {}, CheckAvailability::NoRunYet},
    {"AStopAtRestIsNoRun", [](TrainerState& state) { state.stopRun(); }, CheckAvailability::NoRunYet},
    {"ASixPageRunThatStoppedByItselfIsReady",
        [](TrainerState& state) {
            state.startRun(8);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 6);
        },
        CheckAvailability::Ready},
    {"AContinuousRunOfNinePagesStoppedIsReady",
        [](TrainerState& state) {
            state.chooseDisplayMode(DisplayMode::Continuous);
            state.startRun(8);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 9);
            state.stopRun();
        },
        CheckAvailability::Ready},
    {"AContinuousRunStillGoingAfterSixWholePagesWaits",
        [](TrainerState& state) {
            state.chooseDisplayMode(DisplayMode::Continuous);
            state.startRun(8);
            tickClock(state, kSomeSeconds);
            // Seven pages go past the six that would end a paged run. Six whole passages and a
            // running stopwatch are still not enough while the run lasts.
            scrollPages(state, 7);
        },
        CheckAvailability::RunGoingOn},
    {"AStopOnPageTwoIsReadyForPassageOne",
        [](TrainerState& state) {
            state.startRun(3);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 1);
            state.stopRun();
        },
        CheckAvailability::Ready},
    {"AStopInTheMiddleOfPageOneHasNoPassage",
        [](TrainerState& state) {
            state.startRun(3);
            tickClock(state, kSomeSeconds);
            // Half a page of ticks leaves the first passage incomplete. The clock has moved, so
            // the missing passage alone decides the answer.
            for (int tick = 0; tick < kTicksPerPage / 2; ++tick) {
                state.scrollTick();
            }
            state.stopRun();
        },
        CheckAvailability::NoWholePassage},
    {"ARunOverTheUsersOwnTextHasNoPassage",
        [](TrainerState& state) {
            state.startRun(3);
            // Replaces the whole reading text after the start. A full page is then scrolled and
            // timed, so the answer comes from the text being the reader's own, not from a missing
            // page or missing time.
            state.editText(
                {.position = 0, .removed = state.readingText().size(), .inserted = std::u16string(kOwnText)});
            tickClock(state, kSomeSeconds);
            scrollPages(state, 1);
            state.stopRun();
        },
        CheckAvailability::NoWholePassage},
    {"WholePagesWithTheStopwatchAtZeroHaveNoSpeed",
        [](TrainerState& state) {
            state.startRun(8);
            // The passages are whole, but with no clock tick there is no speed for a check to
            // scale.
            scrollPages(state, 6);
        },
        CheckAvailability::NoSpeed},
    {"ANewRunAfterAReadyOneWaitsForItsOwnStop",
        [](TrainerState& state) {
            state.startRun(8);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 6);
            state.startRun(2);
        },
        CheckAvailability::RunGoingOn},
    {"ANewRunStoppedInsideItsFirstPageForgetsTheLastOne",
        [](TrainerState& state) {
            state.startRun(8);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 6);
            state.startRun(2);
            // Time passes but nothing is scrolled: if the passages of the first run carried over,
            // this row would come out ready.
            tickClock(state, kSomeSeconds);
            state.stopRun();
        },
        CheckAvailability::NoWholePassage},
    {"StopPressedAgainAfterAReadyRunStaysReady",
        [](TrainerState& state) {
            state.startRun(8);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 6);
            // The run has already stopped itself at the sixth page, so this second stop must
            // change nothing.
            state.stopRun();
        },
        CheckAvailability::Ready},
    {"AFinishedCheckLeavesTheRunAnswered",
        [](TrainerState& state) {
            sixPagesTimed(state);
            state.finishCheck(checkOfRun(state, 4));
        },
        CheckAvailability::Answered},
    {"ACheckLeftBeforeItsLastAnswerLeavesItReady",
        [](TrainerState& state) {
            sixPagesTimed(state);
            // One of the 18 questions stays open, so handing the check over does not use up the
            // run.
            state.finishCheck(checkOfRun(state, 4, 1));
        },
        CheckAvailability::Ready},
    {"StopPressedAgainAfterACheckStaysAnswered",
        [](TrainerState& state) {
            sixPagesTimed(state);
            state.finishCheck(checkOfRun(state, 0));
            state.stopRun();
        },
        CheckAvailability::Answered},
    {"TheNextRunIsGoingOnAfterAnAnsweredOne",
        [](TrainerState& state) {
            sixPagesTimed(state);
            state.finishCheck(checkOfRun(state, 0));
            state.startRun(2);
        },
        CheckAvailability::RunGoingOn},
    {"TheNextRunThatQualifiesIsReadyAgain",
        [](TrainerState& state) {
            sixPagesTimed(state);
            state.finishCheck(checkOfRun(state, 0));
            state.startRun(3);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 1);
            state.stopRun();
        },
        CheckAvailability::Ready},
    {"TheNextRunWithoutAWholePassageSaysSoRatherThanAnswered",
        [](TrainerState& state) {
            sixPagesTimed(state);
            state.finishCheck(checkOfRun(state, 0));
            state.startRun(3);
            tickClock(state, kSomeSeconds);
            // Timed but not scrolled: the reason given must be that of the new run, not the
            // answered state of the one before.
            state.stopRun();
        },
        CheckAvailability::NoWholePassage},
};

INSTANTIATE_TEST_SUITE_P(CheckAvailability, Availability, ::testing::ValuesIn(kAvailabilityCases),
    [](const ::testing::TestParamInfo<AvailabilityCase>& row) { return row.param.name; });

// The window shows the field as it changes: the start and the stop say so, a tick does not.
TEST(CheckAvailabilityChanges, AreNamedAtTheStartAndTheStopOnly)
{
    TrainerState state;
    state.activate();
    // takeChanges() also empties the set, so each expectation below sees only what happened since
    // the call before it.
    EXPECT_TRUE(state.takeChanges().contains(Field::CheckAvailability)) << "first shown with the window";
    state.startRun(8);
    EXPECT_TRUE(state.takeChanges().contains(Field::CheckAvailability));
    tickClock(state, kSomeSeconds);
    scrollPages(state, 1);
    EXPECT_FALSE(state.takeChanges().contains(Field::CheckAvailability));
    state.stopRun();
    EXPECT_TRUE(state.takeChanges().contains(Field::CheckAvailability));
    state.stopRun();
    EXPECT_FALSE(state.takeChanges().contains(Field::CheckAvailability)) << "still ready";
}

// The figures of the first check finished after a run, as its window showed them, and nothing of
// a retake or of a check finished when none can be taken.
TEST(FinishedCheck, LeavesTheFiguresOfTheFirstFinishedCheckOnce)
{
    TrainerState state;
    state.bindStopRequest([&state] { state.stopRun(); });
    state.activate();
    ComprehensionCheck beforeAnyRun(testing::builtInPassages({0}), builtInQuestions(), kSeed);
    // Place 0 is chosen whatever the right answer is; the check only has to be finished, so that
    // the lack of a run is the one reason left to ignore it.
    while (!beforeAnyRun.finished()) {
        beforeAnyRun.choose(0);
    }
    state.finishCheck(beforeAnyRun);
    EXPECT_EQ(state.takeFinishedCheck(), std::nullopt) << "no run yet";

    sixPagesTimed(state);
    const double speed = state.wordsPerMinute().value();
    const ComprehensionCheck open = checkOfRun(state, 4, 1);
    state.finishCheck(open);
    EXPECT_EQ(state.takeFinishedCheck(), std::nullopt) << "one question still open";

    // Drops the changes gathered so far, so that the next expectation can only be met by
    // finishCheck().
    state.takeChanges();
    state.finishCheck(checkOfRun(state, 4));
    EXPECT_TRUE(state.takeChanges().contains(Field::CheckAvailability));
    const std::optional<CheckRecord> first = state.takeFinishedCheck();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->rightAnswers, 14);
    EXPECT_EQ(first->questions, 18);
    EXPECT_EQ(first->comprehensionPercent, 78); // 77.8 %
    // Compared exactly, so the order of the arithmetic matters: multiply by 14 first, then divide
    // by 18. Another order could differ in the last bit.
    EXPECT_EQ(first->effectiveWordsPerMinute, speed * 14 / 18);
    // A check rebuilt from the same passages, questions and seed draws the same questions, so it
    // can stand for the one handed over.
    EXPECT_EQ(first->asked, checkOfRun(state, 4).asked()) << "the questions drawn, named";
    ASSERT_EQ(first->asked.size(), 18U);
    EXPECT_EQ(first->asked.front().passage, testing::builtInPassage(0));
    EXPECT_EQ(first->asked.back().passage, testing::builtInPassage(5));
    EXPECT_EQ(state.takeFinishedCheck(), std::nullopt) << "taken once";

    EXPECT_EQ(state.lastCheck(), first) << "the window keeps it in view";

    // Every answer is right this time, so a retake that was wrongly counted would show up as 18
    // instead of 14.
    state.finishCheck(checkOfRun(state, 0));
    EXPECT_EQ(state.takeFinishedCheck(), std::nullopt) << "a retake counts for nothing";
    EXPECT_EQ(state.lastCheck(), first) << "nor does it replace the last check";
    EXPECT_EQ(state.checkAvailability(), CheckAvailability::Answered);

    state.startRun(3);
    tickClock(state, kSomeSeconds);
    scrollPages(state, 1);
    state.stopRun();
    EXPECT_EQ(state.lastCheck(), first) << "a new run keeps the last check until its own";
    // One page shown whole gives three questions; with the first one wrong, 2 of 3 is 66.7 %,
    // rounded to 67.
    state.finishCheck(checkOfRun(state, 1));
    const std::optional<CheckRecord> next = state.takeFinishedCheck();
    ASSERT_TRUE(next.has_value()) << "the next run has a check of its own";
    EXPECT_EQ(state.lastCheck(), next);
    EXPECT_EQ(next->rightAnswers, 2);
    EXPECT_EQ(next->questions, 3);
    EXPECT_EQ(next->comprehensionPercent, 67);
}

} // namespace
} // namespace lamha
