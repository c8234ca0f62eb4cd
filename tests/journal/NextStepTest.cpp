/*
 * Table tests for two things worked out from recorded runs: the advice for the next run, and the
 * figures on practice, namely the days in a row and the change between two weeks. Small builders
 * make runs at moments counted from one Monday, table rows pair a history with the answer
 * expected, and one test body checks all rows of its table. Two plain tests at the end pin down
 * the rounding and the local calendar day. A moment carries its own offset from UTC, since a day
 * here is a day on the user's clock.
 */
#include "NextStep.h"
#include "TrainingHabit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMinute = 60;
// 2024-05-06 00:00 UTC, a Monday.
constexpr std::int64_t kMonday = 1714953600;
// Offsets are in seconds east of UTC. Both are needed for the row where the clock is set back
// between two runs.
constexpr std::int32_t kCairoSummer = 3 * 3600;
constexpr std::int32_t kCairoWinter = 2 * 3600;

// A run recorded at a moment, read at a speed option, checked when a percentage is given; its
// effective speed is 10 times its percentage, so that the means are easy to follow.
auto run(std::int64_t unixSeconds, std::size_t speedOption, std::optional<int> percent = std::nullopt,
    std::int32_t offset = 0) -> ProgressRun
{
    // The fields not set here, such as the run's number and its plain speed, keep their defaults.
    ProgressRun entry;
    entry.recordedAt = {.unixSeconds = unixSeconds, .utcOffsetSeconds = offset};
    entry.speedOption = speedOption;
    if (percent) {
        entry.check = ProgressCheck{.comprehensionPercent = *percent, .effectiveWordsPerMinute = 10.0 * *percent};
    }
    return entry;
}

struct NextStepCase {
    const char* name;
    std::vector<ProgressRun> runs;
    NextStep step;
};

// GoogleTest finds this function through the type of its argument, so it has to stay in the
// namespace of NextStepCase. Failures then show the row's name instead of raw bytes.
void PrintTo(const NextStepCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class NextSteps : public ::testing::TestWithParam<NextStepCase> { };

TEST_P(NextSteps, FollowTheComprehensionOfTheNewestCheckedRun)
{
    EXPECT_EQ(nextStep(GetParam().runs), GetParam().step);
}

// The limits are tried from both sides: 80 goes faster and 79 stays, 60 stays and 59 goes slower.
// The last option is 8, so 8 at 100 percent stays 8 and 0 at 17 percent stays 0, while the kind
// still says faster or slower. An option of 12 is answered as 8. The function at the end turns row
// names into test names, so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Histories, NextSteps,
    ::testing::Values(NextStepCase{"EmptyJournalStartsARun", {}, {}},
        NextStepCase{"RunsWithoutChecksAskForOne", {run(kMonday, 3), run(kMonday + kHour, 4)},
            {.kind = NextStepKind::TakeACheck, .speedOption = std::nullopt, .comprehensionPercent = std::nullopt}},
        NextStepCase{"EightyPercentGoesFaster", {run(kMonday, 4, 80)},
            {.kind = NextStepKind::Faster, .speedOption = 5, .comprehensionPercent = 80}},
        NextStepCase{"SeventyNineStaysAtTheSameSpeed", {run(kMonday, 4, 79)},
            {.kind = NextStepKind::SameSpeed, .speedOption = 4, .comprehensionPercent = 79}},
        NextStepCase{"SixtyStaysAtTheSameSpeed", {run(kMonday, 4, 60)},
            {.kind = NextStepKind::SameSpeed, .speedOption = 4, .comprehensionPercent = 60}},
        NextStepCase{"FiftyNineGoesSlower", {run(kMonday, 4, 59)},
            {.kind = NextStepKind::Slower, .speedOption = 3, .comprehensionPercent = 59}},
        NextStepCase{"TheFastestOptionCannotGoFaster", {run(kMonday, 8, 100)},
            {.kind = NextStepKind::Faster, .speedOption = 8, .comprehensionPercent = 100}},
        NextStepCase{"TheSlowestOptionCannotGoSlower", {run(kMonday, 0, 17)},
            {.kind = NextStepKind::Slower, .speedOption = 0, .comprehensionPercent = 17}},
        NextStepCase{"AnUncheckedRunAfterACheckedOneLeavesTheAdvice", {run(kMonday, 2, 33), run(kMonday + kHour, 7)},
            {.kind = NextStepKind::Slower, .speedOption = 1, .comprehensionPercent = 33}},
        NextStepCase{"TheNewestCheckCounts", {run(kMonday, 2, 33), run(kMonday + kHour, 6, 94)},
            {.kind = NextStepKind::Faster, .speedOption = 7, .comprehensionPercent = 94}},
        NextStepCase{"AnOptionThisVersionLacksIsTheFastest", {run(kMonday, 12, 70)},
            {.kind = NextStepKind::SameSpeed, .speedOption = 8, .comprehensionPercent = 70}}),
    [](const ::testing::TestParamInfo<NextStepCase>& row) { return std::string(row.param.name); });

struct HabitCase {
    const char* name;
    std::vector<ProgressRun> runs;
    RecordedAt now;
    std::int64_t daysInARow;
    // Empty when either of the two weeks has no checked run.
    std::optional<WeeklyChange> change;
};

void PrintTo(const HabitCase& row, std::ostream* stream)
{
    *stream << row.name;
}

// A run on each of `days` days, the last of them `lastDay` days after Monday, at 20:00 UTC.
auto daily(std::int64_t days, std::int64_t lastDay, std::optional<int> percent = std::nullopt)
    -> std::vector<ProgressRun>
{
    std::vector<ProgressRun> runs;
    // The days are counted back from the last one: daily(3, 2) gives days 0, 1 and 2, and daily(2,
    // 13) gives days 12 and 13.
    for (std::int64_t day = lastDay - days + 1; day <= lastDay; ++day) {
        runs.push_back(run(kMonday + day * kDay + 20 * kHour, 4, percent));
    }
    return runs;
}

auto joined(std::vector<ProgressRun> first, const std::vector<ProgressRun>& second) -> std::vector<ProgressRun>
{
    // Nothing is sorted here, so callers pass the earlier runs first to keep the history in order
    // of time.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

auto at(std::int64_t unixSeconds, std::int32_t offset = 0) -> RecordedAt
{
    return {.unixSeconds = unixSeconds, .utcOffsetSeconds = offset};
}

class Habits : public ::testing::TestWithParam<HabitCase> { };

TEST_P(Habits, CountTheDaysInARowAndCompareTheWeeks)
{
    EXPECT_EQ(daysInARow(GetParam().runs, GetParam().now), GetParam().daysInARow);
    EXPECT_EQ(weeklyChange(GetParam().runs, GetParam().now), GetParam().change);
}

// Seen from day 13, days 7 to 13 are this week and days 0 to 6 the one before. TwoWeeksChecked
// therefore compares 800 with 500, and its row is 2 because days 7 to 11 have no run. A day
// without a run yet does not break the row: runs on days 0 to 2 count 3 on day 3, but 0 on day 4.
INSTANTIATE_TEST_SUITE_P(Histories, Habits,
    ::testing::Values(HabitCase{"EmptyJournal", {}, at(kMonday), 0, std::nullopt},
        HabitCase{"OneRunToday", {run(kMonday + kHour, 4)}, at(kMonday + 2 * kHour), 1, std::nullopt},
        HabitCase{"ThreeDaysEndingYesterdayStillStand", daily(3, 2), at(kMonday + 3 * kDay + kHour), 3, std::nullopt},
        HabitCase{"ARowBrokenByAMissedDay", daily(3, 2), at(kMonday + 4 * kDay + kHour), 0, std::nullopt},
        HabitCase{"TwoRunsOnOneDayCountOnce", {run(kMonday + kHour, 4), run(kMonday + 2 * kHour, 4)},
            at(kMonday + 3 * kHour), 1, std::nullopt},
        // 23:30 and 00:30 by the local clock are two days, though an hour apart.
        HabitCase{"OverMidnightByTheLocalClock",
            {run(kMonday + 20 * kHour + 30 * kMinute, 4, std::nullopt, kCairoSummer),
                run(kMonday + 21 * kHour + 30 * kMinute, 4, std::nullopt, kCairoSummer)},
            at(kMonday + 22 * kHour, kCairoSummer), 2, std::nullopt},
        // The clock set back an hour at midnight: 23:30 at +03:00, then 23:45 at +02:00 on the same
        // day, though later.
        HabitCase{"AClockSetBackKeepsTheDay",
            {run(kMonday + 20 * kHour + 30 * kMinute, 4, std::nullopt, kCairoSummer),
                run(kMonday + 21 * kHour + 45 * kMinute, 4, std::nullopt, kCairoWinter)},
            at(kMonday + 22 * kHour, kCairoWinter), 1, std::nullopt},
        HabitCase{"NoChecksNoChange", joined(daily(7, 6), daily(7, 13)), at(kMonday + 13 * kDay + 21 * kHour), 14,
            std::nullopt},
        HabitCase{"OnlyThisWeekChecked", joined(daily(7, 6), daily(7, 13, 80)), at(kMonday + 13 * kDay + 21 * kHour),
            14, std::nullopt},
        HabitCase{"TwoWeeksChecked", joined(daily(7, 6, 50), daily(2, 13, 80)), at(kMonday + 13 * kDay + 21 * kHour), 2,
            WeeklyChange{.thisWeek = 800, .lastWeek = 500, .change = 300}},
        HabitCase{"ChecksOlderThanTwoWeeksLeftOut", joined(daily(1, 0, 90), daily(1, 14, 60)),
            at(kMonday + 14 * kDay + 21 * kHour), 1, std::nullopt},
        HabitCase{"AYearOfDailyRuns", daily(365, 364, 70), at(kMonday + 364 * kDay + 21 * kHour), 365,
            WeeklyChange{.thisWeek = 700, .lastWeek = 700, .change = 0}}),
    [](const ::testing::TestParamInfo<HabitCase>& row) { return std::string(row.param.name); });

TEST(ShownChange, IsTheDifferenceOfTheWholeNumbersShown)
{
    // Rounded one by one the speeds are 300 and 200, so the change is 100; rounding 100.8 itself
    // would give 101.
    EXPECT_EQ(shownChange({.thisWeek = 300.4, .lastWeek = 199.6, .change = 100.8}), 100);
    // Both speeds round to 200, so the change is 0 and not the -1 that -0.9 would round to.
    EXPECT_EQ(shownChange({.thisWeek = 199.5, .lastWeek = 200.4, .change = -0.9}), 0);
    // A half goes up: 200.5 is shown as 201, and 150 less 201 is -51.
    EXPECT_EQ(shownChange({.thisWeek = 150, .lastWeek = 200.5, .change = -50.5}), -51);
}

TEST(LocalDay, FallsOnTheDayTheUserSaw)
{
    // Midnight UTC divides evenly: 1714953600 / 86400 is day 19849 since 1970.
    EXPECT_EQ(localDay(at(kMonday)), kMonday / kDay);
    EXPECT_EQ(localDay(at(kMonday - 1, kCairoSummer)), kMonday / kDay) << "02:59:59 in Cairo";
    EXPECT_EQ(localDay(at(kMonday - 1)), kMonday / kDay - 1);
    // Division of whole numbers in C++ cuts towards zero and would put this second on day 0, so a
    // plain division is not enough before 1970.
    EXPECT_EQ(localDay(at(-1)), -1) << "before 1970 the day rounds down";
}

} // namespace
} // namespace lamha
