/*
 * Tests for the arithmetic behind a chart of reading speeds: averages over the last five runs, the
 * best run, the top of the axis, the trend, and the points worth drawing when many share a column.
 * The functions take plain lists of numbers, so a case is a literal list with its expected result,
 * and they are tested apart, none feeding another. Where an answer names a run or a point, it does
 * so by its place in the list, counted from 0.
 */
#include "ProgressFigures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

struct FiguresCase {
    const char* name;
    std::vector<double> speeds;
    std::vector<double> averages;
    // Empty when there are no runs to choose from.
    std::optional<std::size_t> best;
};

class Progress : public ::testing::TestWithParam<FiguresCase> { };

TEST_P(Progress, AveragesTheLastFiveRunsAndFindsTheBest)
{
    const std::vector<double> averages = movingAverages(GetParam().speeds);
    // The sizes have to agree before the loop starts, since it uses the places of the computed
    // list to index the expected one.
    ASSERT_EQ(averages.size(), GetParam().averages.size());
    for (std::size_t run = 0; run < averages.size(); ++run) {
        EXPECT_DOUBLE_EQ(averages[run], GetParam().averages[run]) << "run " << run;
    }
    EXPECT_EQ(bestRun(GetParam().speeds), GetParam().best);
}

// With fewer than five runs the average takes those there are: 100, 200, 300 give 100, 150, 200.
// The sixth run pushes the first one out: 200 + 300 + 400 + 500 + 900 is 2300, and a fifth of that
// is 460. Of two equal best runs the earlier wins, here place 0 over place 2.
INSTANTIATE_TEST_SUITE_P(Runs, Progress,
    ::testing::Values(FiguresCase{"None", {}, {}, std::nullopt}, FiguresCase{"One", {250}, {250}, 0},
        FiguresCase{"ThreeDays", {100, 200, 300}, {100, 150, 200}, 2},
        FiguresCase{"SixRunsDropTheFirst", {100, 200, 300, 400, 500, 900}, {100, 150, 200, 250, 300, 460}, 5},
        FiguresCase{"TheEarliestOfEqualBest", {300, 120, 300}, {300, 210, 240}, 0}),
    [](const ::testing::TestParamInfo<FiguresCase>& row) { return std::string(row.param.name); });

struct AxisCase {
    const char* name;
    std::vector<double> plotted;
    double top;
};

void PrintTo(const AxisCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class SpeedAxis : public ::testing::TestWithParam<AxisCase> { };

TEST_P(SpeedAxis, ReachesTheRunsAPersonUsuallyReadsWithRoomAbove)
{
    EXPECT_DOUBLE_EQ(speedAxisTop(GetParam().plotted), GetParam().top);
}

auto nineteenAndOne(double usual, double exceptional) -> std::vector<double>
{
    std::vector<double> plotted(19, usual);
    // The odd value goes to place 7 of 20, so the function under test cannot count on it standing
    // first or last.
    plotted.insert(plotted.begin() + 7, exceptional);
    return plotted;
}

// The top lies 15 percent above the speed that decides it: 200 gives 230, and among a few runs the
// fastest, 300, gives 345. One run of 5000 in twenty does not lift the axis. Without runs, or with
// zeros alone, the top is 1, so the axis keeps a height above zero.
INSTANTIATE_TEST_SUITE_P(Runs, SpeedAxis,
    ::testing::Values(AxisCase{"NoRunsStillHaveAnAxis", {}, 1}, AxisCase{"OneRun", {200}, 230},
        AxisCase{"FewRunsAllFit", {300, 100, 200}, 345},
        AxisCase{"OneExceptionalRunInTwentyStandsAboveTheEdge", nineteenAndOne(200, 5000), 230},
        AxisCase{"OneSlowRunInTwentyChangesNothing", nineteenAndOne(200, 10), 230},
        AxisCase{"ZeroSpeedsStillHaveAnAxis", {0, 0}, 1}),
    [](const ::testing::TestParamInfo<AxisCase>& row) { return std::string(row.param.name); });

struct TrendCase {
    const char* name;
    std::vector<double> speeds;
    SpeedTrend trend;
};

void PrintTo(const TrendCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class Trend : public ::testing::TestWithParam<TrendCase> { };

TEST_P(Trend, ComparesTheLastRunsWithTheFirst)
{
    EXPECT_EQ(speedTrend(GetParam().speeds), GetParam().trend);
}

// Two groups of equal size are compared, at most five runs each and at most half the list. A drop
// from 100 to 95 is still steady and one to 94 is falling. In ALateRiseCounts the last five
// average 120 against 100, so a single fast run is enough for a rise.
INSTANTIATE_TEST_SUITE_P(Runs, Trend,
    ::testing::Values(TrendCase{"NoRunsNoTrend", {}, SpeedTrend::None},
        TrendCase{"OneRunNoTrend", {200}, SpeedTrend::None}, TrendCase{"TwoRunsUp", {100, 120}, SpeedTrend::Rising},
        TrendCase{"WithinFivePercentIsSteady", {100, 104}, SpeedTrend::Steady},
        TrendCase{"FivePercentDownIsSteady", {100, 95}, SpeedTrend::Steady},
        TrendCase{"MoreThanFivePercentDownFalls", {100, 94}, SpeedTrend::Falling},
        // Five against five: the middle runs are left out.
        TrendCase{"TheFirstFiveAgainstTheLastFive", {100, 100, 100, 100, 100, 900, 900, 100, 100, 100, 100, 100},
            SpeedTrend::Steady},
        TrendCase{"ALateRiseCounts", {100, 100, 100, 100, 100, 100, 100, 100, 100, 200}, SpeedTrend::Rising},
        // Three runs: the first against the last, the middle one left out.
        TrendCase{"OddCountsLeaveTheMiddleOut", {200, 50, 100}, SpeedTrend::Falling}),
    [](const ::testing::TestParamInfo<TrendCase>& row) { return std::string(row.param.name); });

struct ThinningCase {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
    double left;
    double right;
    std::size_t columns;
    // Places in x and y, in rising order; a point that is both first and lowest is listed once.
    std::vector<std::size_t> drawn;
};

void PrintTo(const ThinningCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class Thinning : public ::testing::TestWithParam<ThinningCase> { };

TEST_P(Thinning, KeepsTheFirstLowestHighestAndLastOfEachColumn)
{
    const ThinningCase& row = GetParam();
    EXPECT_EQ(pointsToDraw(row.x, row.y, row.left, row.right, row.columns), row.drawn);
}

// In the six-point row place 0 is first, 1 lowest, 2 highest and 5 last, so 3 and 4 are dropped.
// In the second column of EachColumnOnItsOwn places 6 and 7 are equally high and the earlier
// stands for both, which leaves 6, 8 and 11. Where left equals right there is no width to divide
// by, and the points share one column.
INSTANTIATE_TEST_SUITE_P(Points, Thinning,
    ::testing::Values(ThinningCase{"NoPoints", {}, {}, 0, 10, 10, {}},
        ThinningCase{"FewerThanTheColumnsAllDrawn", {0, 5, 9}, {3, 1, 2}, 0, 10, 10, {0, 1, 2}},
        ThinningCase{"FourInAColumnAllDrawn", {0, 1, 2, 3}, {4, 1, 9, 2}, 0, 10, 1, {0, 1, 2, 3}},
        ThinningCase{
            "SixInAColumnKeepTheFirstLowestHighestLast", {0, 1, 2, 3, 4, 5}, {5, 1, 9, 2, 3, 4}, 0, 6, 1, {0, 1, 2, 5}},
        ThinningCase{"TheFirstIsTheLowest", {0, 1, 2, 3, 4, 5}, {0, 1, 9, 2, 3, 4}, 0, 6, 1, {0, 2, 5}},
        // Columns 0 to 4 and 5 to 9 of ten, each of six points.
        ThinningCase{"EachColumnOnItsOwn", {0, 0.1, 0.2, 0.3, 0.4, 0.45, 5, 5.1, 5.2, 5.3, 5.4, 5.5},
            {1, 7, 0, 2, 2, 3, 9, 9, 1, 4, 8, 5}, 0, 10, 2, {0, 1, 2, 5, 6, 8, 11}},
        ThinningCase{
            "BeyondTheEdgesInTheEdgeColumns", {-5, -4, -3, -2, -1, 20}, {1, 2, 3, 4, 5, 6}, 0, 10, 5, {0, 4, 5}},
        ThinningCase{"NoWidthOneColumn", {3, 3, 3, 3, 3}, {1, 5, 2, 4, 3}, 3, 3, 100, {0, 1, 4}}),
    [](const ::testing::TestParamInfo<ThinningCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace lamha
