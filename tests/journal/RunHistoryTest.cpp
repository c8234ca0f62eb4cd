/*
 * Tests for a list of runs that keeps itself ordered by time, then by number, and works out its
 * summary from that order. Runs may be added in any order, a check is attached to a run by its
 * number, and the summary reflects what the list holds when it is asked for. The places it
 * returns, that of the best run included, are indexes into the ordered list, so a run added at an
 * earlier time shifts those behind it.
 */
#include "RunHistory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

auto runAt(std::int64_t id, std::int64_t unixSeconds, double wordsPerMinute) -> ProgressRun
{
    ProgressRun entry;
    entry.id = id;
    // With offset 0 the local day is the UTC day; a test that needs another offset sets it
    // afterwards.
    entry.recordedAt = {.unixSeconds = unixSeconds, .utcOffsetSeconds = 0};
    entry.wordsPerMinute = wordsPerMinute;
    return entry;
}

auto idsOf(const RunHistory& history) -> std::vector<std::int64_t>
{
    std::vector<std::int64_t> ids;
    for (const ProgressRun& entry : history.runs()) {
        ids.push_back(entry.id);
    }
    return ids;
}

TEST(RunHistory, KeepsTheJournalsOrderByTimeThenNumber)
{
    RunHistory history({runAt(1, 100, 200), runAt(2, 300, 250)});
    // The place returned is where the run landed, which is the end just when no kept run sorts
    // after it.
    EXPECT_EQ(history.add(runAt(3, 400, 300)), 2U);
    EXPECT_EQ(idsOf(history), (std::vector<std::int64_t>{1, 2, 3})) << "the newest goes last";
    // Moment 200 falls between 100 and 300, so run 4 gets place 1 although its number is the
    // highest so far.
    EXPECT_EQ(history.add(runAt(4, 200, 150)), 1U);
    EXPECT_EQ(idsOf(history), (std::vector<std::int64_t>{1, 4, 2, 3})) << "the clock was set back";
    // Asking for the place adds nothing: the add that follows gets the same answer, and number 5
    // appears once in the list.
    EXPECT_EQ(history.placeFor(runAt(5, 100, 100)), 1U);
    EXPECT_EQ(history.add(runAt(5, 100, 100)), 1U);
    EXPECT_EQ(idsOf(history), (std::vector<std::int64_t>{1, 5, 4, 2, 3})) << "same moment: by number";
    EXPECT_EQ(history.add(runAt(0, 50, 100)), 0U);
    EXPECT_EQ(idsOf(history).front(), 0);
}

TEST(RunHistory, GivesACheckToTheRunWithItsNumberOnly)
{
    // The numbers 7 and 9 differ from the places 0 and 1, so a mix-up of number and place would
    // show.
    RunHistory history({runAt(7, 100, 200), runAt(9, 200, 300)});
    const ProgressCheck check{.comprehensionPercent = 100, .effectiveWordsPerMinute = 300};
    EXPECT_TRUE(history.attachCheck(9, check));
    EXPECT_EQ(history.runs().at(1).check, check);
    EXPECT_EQ(history.runs().at(0).check, std::nullopt);
    EXPECT_FALSE(history.attachCheck(8, check)) << "no run has that number";
}

TEST(RunHistory, SumsUpItsRunsInTheirOrder)
{
    RunHistory history;
    EXPECT_TRUE(history.summary().speeds.empty());
    EXPECT_EQ(history.summary().bestEffective, std::nullopt);
    // An empty history is not within one day, while a single run is.
    EXPECT_FALSE(history.summary().withinOneDay);
    history.add(runAt(1, 300, 300));
    history.add(runAt(2, 100, 100)); // recorded before run 1: the figures follow the time
    const ProgressSummary summary = history.summary();
    EXPECT_EQ(summary.speeds, (std::vector<double>{100, 300}));
    // The second average is (100 + 300) / 2, taken in order of time.
    EXPECT_EQ(summary.movingAverages, (std::vector<double>{100, 200}));
    // One entry for each run, empty where it has no check, so the list stays in step with the
    // speeds.
    EXPECT_EQ(summary.effectiveSpeeds, (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(summary.bestEffective, std::nullopt) << "no check, no best";
    EXPECT_DOUBLE_EQ(summary.axisTop, 300 * kRoomAbove);
    // In the order the runs were added the speeds would go from 300 to 100, and the trend would be
    // falling.
    EXPECT_EQ(summary.trend, SpeedTrend::Rising);
    EXPECT_TRUE(summary.withinOneDay) << "both on the first of January 1970";
}

auto checked(std::int64_t id, std::int64_t unixSeconds, double wordsPerMinute, int percent) -> ProgressRun
{
    ProgressRun entry = runAt(id, unixSeconds, wordsPerMinute);
    // The speed is a double, so the product is one too and the division cuts nothing off: 400 * 75
    // / 100 is 300.
    entry.check
        = ProgressCheck{.comprehensionPercent = percent, .effectiveWordsPerMinute = wordsPerMinute * percent / 100};
    return entry;
}

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kMinute = 60;

struct BestCase {
    const char* name;
    std::vector<ProgressRun> runs;
    // A place in the history's order, not a run's number.
    std::optional<std::size_t> bestEffective;
};

void PrintTo(const BestCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class BestEffective : public ::testing::TestWithParam<BestCase> { };

TEST_P(BestEffective, IsTheFastestRunUnderstoodAtSeventyPercentOrMore)
{
    EXPECT_EQ(RunHistory(GetParam().runs).summary().bestEffective, GetParam().bestEffective);
}

// The limit takes in 70 itself. At 69 percent a speed of 900 is worth 621 effective, yet 200 at 70
// percent wins with 140, because the poorly understood run is not considered at all.
INSTANTIATE_TEST_SUITE_P(Histories, BestEffective,
    ::testing::Values(BestCase{"NoRuns", {}, std::nullopt},
        BestCase{"AFastRunWithoutACheckIsNotTheBest", {runAt(1, 100, 900), checked(2, 200, 200, 80)}, 1},
        BestCase{"AFastRunUnderstoodPoorlyIsNotTheBest", {checked(1, 100, 900, 69), checked(2, 200, 200, 70)}, 1},
        BestCase{"OnlyPoorChecksNoBest", {checked(1, 100, 900, 69), checked(2, 200, 200, 10)}, std::nullopt},
        // 400 at 75 % is 300 effective, 350 at 100 % is 350: the slower run read better.
        BestCase{"TheEffectiveSpeedCountsNotTheSpeed", {checked(1, 100, 400, 75), checked(2, 200, 350, 100)}, 1},
        BestCase{"TheEarliestOfEquals", {checked(1, 100, 300, 100), checked(2, 200, 300, 100)}, 0}),
    [](const ::testing::TestParamInfo<BestCase>& row) { return std::string(row.param.name); });

TEST(RunHistory, KnowsWhenAllItsRunsFellOnOneLocalDay)
{
    // 21:30 and 23:30 UTC are 00:30 and 02:30 the next day in Cairo: one day there.
    ProgressRun late = runAt(1, kDay - 150 * kMinute, 100);
    ProgressRun later = runAt(2, kDay - 30 * kMinute, 100);
    // Three hours carry both runs over midnight, from the first to the second of January 1970.
    late.recordedAt.utcOffsetSeconds = 3 * 3600;
    later.recordedAt.utcOffsetSeconds = 3 * 3600;
    EXPECT_TRUE(RunHistory({late, later}).summary().withinOneDay);
    EXPECT_TRUE(RunHistory({late}).summary().withinOneDay) << "one run";
    // The calendar day decides and not the time between: second 86399 belongs to the first day and
    // 86400 to the second.
    EXPECT_FALSE(RunHistory({runAt(1, kDay - 1, 100), runAt(2, kDay, 100)}).summary().withinOneDay)
        << "a second apart, over midnight";
}

} // namespace
} // namespace lamha
