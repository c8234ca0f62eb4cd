#include "ProgressFigures.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace lamha
