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
constexpr int kSomeSeconds = 40;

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

struct AvailabilityCase {
    const char* name;
    std::function<void(TrainerState&)> use;
    CheckAvailability expected;
};

void PrintTo(const AvailabilityCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class Availability : public ::testing::TestWithParam<AvailabilityCase> { };

TEST_P(Availability, FollowsTheLastRunAndItsStop)
{
    TrainerState state;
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
            for (int tick = 0; tick < kTicksPerPage / 2; ++tick) {
                state.scrollTick();
            }
            state.stopRun();
        },
        CheckAvailability::NoWholePassage},
    {"ARunOverTheUsersOwnTextHasNoPassage",
        [](TrainerState& state) {
            state.startRun(3);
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
            tickClock(state, kSomeSeconds);
            state.stopRun();
        },
        CheckAvailability::NoWholePassage},
    {"StopPressedAgainAfterAReadyRunStaysReady",
        [](TrainerState& state) {
            state.startRun(8);
            tickClock(state, kSomeSeconds);
            scrollPages(state, 6);
            state.stopRun();
        },
        CheckAvailability::Ready},
};

INSTANTIATE_TEST_SUITE_P(CheckAvailability, Availability, ::testing::ValuesIn(kAvailabilityCases),
    [](const ::testing::TestParamInfo<AvailabilityCase>& row) { return row.param.name; });

// The window shows the field as it changes: the start and the stop say so, a tick does not.
TEST(CheckAvailabilityChanges, AreNamedAtTheStartAndTheStopOnly)
{
    TrainerState state;
    state.activate();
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

} // namespace
} // namespace lamha
