#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstdint>
#include <optional>
#include <string>

namespace lamha {
namespace {

TEST(FormatNumber, WholeNumbersArePlainDecimal)
{
    EXPECT_EQ(formatNumber(std::int64_t{0}), u"0");
    EXPECT_EQ(formatNumber(std::int64_t{59}), u"59");
    EXPECT_EQ(formatNumber(std::int64_t{106}), u"106");
    EXPECT_EQ(formatNumber(std::int64_t{9007199254740993}), u"9007199254740993");
}

TEST(FormatNumber, SingleKeepsSevenSignificantDigits)
{
    EXPECT_EQ(formatNumber(1.0F + 32.0F / 60.0F), u"1.533333");
    EXPECT_EQ(formatNumber(60.5F), u"60.5");
    EXPECT_EQ(formatNumber(0.5F), u"0.5");
    EXPECT_EQ(formatNumber(2.0F), u"2");
    EXPECT_EQ(formatNumber(1.0F / 60.0F), u"0.01666667");
    EXPECT_EQ(formatNumber(36000.02F), u"36000.02");
    EXPECT_EQ(formatNumber(123456789.0F), u"123456800");
}

TEST(FormatNumber, DoubleKeepsFifteenSignificantDigits)
{
    EXPECT_EQ(formatNumber(609.0 / 1.533333), u"397.173999385652");
    EXPECT_EQ(formatNumber(6360.0), u"6360");
    EXPECT_EQ(formatNumber(1.0 / 3.0), u"0.333333333333333");
    EXPECT_EQ(formatNumber(106.0 / 36000.5), u"0.0029444035499507");
    EXPECT_EQ(formatNumber(0.0), u"0");
    EXPECT_EQ(formatNumber(-2.5), u"-2.5");
}

TEST(WholeWordsPerMinute, RoundsToTheNearestAndAHalfUp)
{
    EXPECT_EQ(wholeWordsPerMinute(4567.50114187529), 4568);
    EXPECT_EQ(wholeWordsPerMinute(397.173999385652), 397);
    EXPECT_EQ(wholeWordsPerMinute(397.5), 398);
    EXPECT_EQ(wholeWordsPerMinute(396.49999999999994), 396) << "just under a half";
    EXPECT_EQ(wholeWordsPerMinute(0), 0);
    EXPECT_EQ(wholeWordsPerMinute(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(wholeWordsPerMinute(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(wholeWordsPerMinute(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(ParseNumber, ReadsBackWhatIsWrittenAndDesignTimeTexts)
{
    EXPECT_EQ(parseNumber(u"00"), 0.0);
    EXPECT_EQ(parseNumber(u"1.533333"), 1.533333);
    EXPECT_EQ(parseNumber(u"60.5"), 60.5);
    EXPECT_EQ(parseNumber(formatNumber(1.0F / 60.0F)), 0.01666667);
    EXPECT_EQ(parseNumber(u""), std::nullopt);
    EXPECT_EQ(parseNumber(u"١٢"), std::nullopt);
    EXPECT_EQ(parseNumber(u"1.5 "), std::nullopt);
}

} // namespace
} // namespace lamha
