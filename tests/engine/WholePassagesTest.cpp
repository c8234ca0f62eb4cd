/*
 * Checks which passages count as shown whole, meaning that their page scrolled by to its end with
 * the passage still on it. Each RunCase describes a run that makeRun plays on a TrainerState
 * through its public calls, and the resulting set is compared with the expected one. If the run
 * stops by itself, the set is also captured inside the stop request, before stopRun. A last test
 * checks that a new start empties the set.
 */
#include "DisplayMode.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace lamha {
namespace {

constexpr int kTicksPerPage = 240;
constexpr std::u16string_view kOwnText = u"نص كتبه القارئ بنفسه في صندوق القراءة";

// A run as a user makes it: start, let some pages go by whole (typing over the box at the start
// of some of them), scroll into one more page, and stop if the run has not stopped by itself.
struct RunCase {
    const char* name;
    DisplayMode mode;
    int wholePages;
    // Keep this below kTicksPerPage, or the last page goes by whole too.
    int ticksIntoLastPage;
    std::set<int> ownTextOnPages; // counting from 1
    // Passage indexes from 0, unlike the page numbers above: page 3 carries passage 2.
    std::set<std::size_t> shownWhole;
};

void PrintTo(const RunCase& run, std::ostream* stream)
{
    *stream << run.name;
}

void makeRun(TrainerState& state, const RunCase& run)
{
    state.chooseDisplayMode(run.mode);
    state.startRun(3);
    // The extra round is the page the run ends on. After six whole pages in SixPages mode the run
    // has already stopped, and those rows give it 0 ticks.
    for (int page = 1; page <= run.wholePages + 1; ++page) {
        if (run.ownTextOnPages.contains(page)) {
            state.editText(
                {.position = 0, .removed = state.readingText().size(), .inserted = std::u16string(kOwnText)});
        }
        const int ticks = page <= run.wholePages ? kTicksPerPage : run.ticksIntoLastPage;
        for (int tick = 0; tick < ticks; ++tick) {
            state.scrollTick();
        }
    }
    // An interval of 0 means the run has stopped by itself, so it is not stopped twice.
    if (state.scrollInterval() != 0) {
        state.stopRun();
    }
}

class WholePassages : public ::testing::TestWithParam<RunCase> {
protected:
    WholePassages()
    {
        state.bindStopRequest([this] {
            // Read before stopRun, to show that the page just finished is already in the set when
            // the request arrives.
            passagesAtStop = state.wholePassagesShown();
            state.stopRun();
        });
        state.activate();
    }

    TrainerState state;
    // Stays empty when makeRun does the stopping, which skips the second comparison.
    std::optional<std::set<std::size_t>> passagesAtStop;
};

TEST_P(WholePassages, AreThoseWhosePagesWentByWithThePassageOnThem)
{
    const RunCase& run = GetParam();
    makeRun(state, run);
    EXPECT_EQ(state.scrollInterval(), 0) << "the run is stopped";
    EXPECT_EQ(state.wholePassagesShown(), run.shownWhole);
    if (passagesAtStop) {
        EXPECT_EQ(*passagesAtStop, run.shownWhole) << "known already when the run stops by itself";
    }
}

// A passage needs all 240 ticks, so 239 show none. Own text on page 3 takes out passage 2 only. On
// page 7 it covers passage 0, which stays in the set because page 1 had already shown it.
const std::vector<RunCase> kRunCases = {
    {"SixPageRunShowsAllSix", DisplayMode::SixPages, 6, 0, {}, {0, 1, 2, 3, 4, 5}},
    {"ContinuousRunOfNinePagesShowsEachOnce", DisplayMode::Continuous, 9, 0, {}, {0, 1, 2, 3, 4, 5}},
    {"ContinuousRunStoppedOnPageEightShowsAllSix", DisplayMode::Continuous, 7, 100, {}, {0, 1, 2, 3, 4, 5}},
    {"StopOnPageFourShowsTheFirstThree", DisplayMode::SixPages, 3, 120, {}, {0, 1, 2}},
    {"StopInTheMiddleOfPageOneShowsNone", DisplayMode::SixPages, 0, 120, {}, {}},
    {"StopOnTheLastTickOfPageOneShowsNone", DisplayMode::SixPages, 0, kTicksPerPage - 1, {}, {}},
    {"OwnTextGoneByShowsNone", DisplayMode::SixPages, 1, 120, {1}, {}},
    {"OwnTextOnPageThreeLeavesTheOtherFive", DisplayMode::SixPages, 6, 0, {3}, {0, 1, 3, 4, 5}},
    {"OwnTextOverPassageOneAgainKeepsItsFirstShowing", DisplayMode::Continuous, 7, 0, {7}, {0, 1, 2, 3, 4, 5}},
};

INSTANTIATE_TEST_SUITE_P(Runs, WholePassages, ::testing::ValuesIn(kRunCases),
    [](const ::testing::TestParamInfo<RunCase>& row) { return row.param.name; });

TEST(WholePassagesAcrossRuns, ANewRunForgetsThePassagesOfTheLastOne)
{
    TrainerState state;
    state.bindStopRequest([&state] { state.stopRun(); });
    state.activate();
    EXPECT_TRUE(state.wholePassagesShown().empty()) << "no run yet";
    // makeRun does not read the name or the expected set, so both are left empty.
    makeRun(state, {"", DisplayMode::SixPages, 6, 0, {}, {}});
    ASSERT_EQ(state.wholePassagesShown().size(), 6U);
    state.startRun(5);
    EXPECT_TRUE(state.wholePassagesShown().empty());
    for (int tick = 0; tick < kTicksPerPage; ++tick) {
        state.scrollTick();
    }
    // One whole page of the new run puts back passage 0 alone, so nothing of the earlier six
    // remains.
    EXPECT_EQ(state.wholePassagesShown(), (std::set<std::size_t>{0}));
}

} // namespace
} // namespace lamha
