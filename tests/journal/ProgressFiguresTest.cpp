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
    std::optional<std::size_t> best;
};

class Progress : public ::testing::TestWithParam<FiguresCase> { };

TEST_P(Progress, AveragesTheLastFiveRunsAndFindsTheBest)
{
    const std::vector<double> averages = movingAverages(GetParam().speeds);
    ASSERT_EQ(averages.size(), GetParam().averages.size());
    for (std::size_t run = 0; run < averages.size(); ++run) {
        EXPECT_DOUBLE_EQ(averages[run], GetParam().averages[run]) << "run " << run;
    }
    EXPECT_EQ(bestRun(GetParam().speeds), GetParam().best);
}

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
    plotted.insert(plotted.begin() + 7, exceptional);
    return plotted;
}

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

} // namespace
} // namespace lamha
