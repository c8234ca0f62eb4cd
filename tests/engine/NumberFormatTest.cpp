/*
 * Checks how numbers become text, are rounded and are read back, through formatNumber, roundHalfUp
 * and parseNumber. Formatting is overloaded on the argument's type: whole numbers are exact, while
 * float and double are cut to a fixed count of significant digits. Two parameterized suites feed
 * tables of values to roundHalfUp, and the parsing test closes the circle by reading text that
 * formatNumber wrote.
 */
#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace lamha {
namespace {

TEST(FormatNumber, WholeNumbersArePlainDecimal)
{
    EXPECT_EQ(formatNumber(std::int64_t{0}), u"0");
    EXPECT_EQ(formatNumber(std::int64_t{59}), u"59");
    EXPECT_EQ(formatNumber(std::int64_t{106}), u"106");
    // 2^53 + 1, the first whole number a double cannot hold: going through double on the way would
    // print 9007199254740992.
    EXPECT_EQ(formatNumber(std::int64_t{9007199254740993}), u"9007199254740993");
}

TEST(FormatNumber, SingleKeepsSevenSignificantDigits)
{
    EXPECT_EQ(formatNumber(1.0F + 32.0F / 60.0F), u"1.533333");
    EXPECT_EQ(formatNumber(60.5F), u"60.5");
    EXPECT_EQ(formatNumber(0.5F), u"0.5");
    EXPECT_EQ(formatNumber(2.0F), u"2");
    EXPECT_EQ(formatNumber(1.0F / 60.0F), u"0.01666667");
    // The nearest float is 36000.01953125; rounding to seven digits gives back the figure as it
    // was typed.
    EXPECT_EQ(formatNumber(36000.02F), u"36000.02");
    // Digits past the seventh become zeros and the text stays plain decimal, with no exponent.
    EXPECT_EQ(formatNumber(123456789.0F), u"123456800");
}

TEST(FormatNumber, DoubleKeepsFifteenSignificantDigits)
{
    EXPECT_EQ(formatNumber(609.0 / 1.533333), u"397.173999385652");
    EXPECT_EQ(formatNumber(6360.0), u"6360");
    EXPECT_EQ(formatNumber(1.0 / 3.0), u"0.333333333333333");
    // Leading zeros are not significant digits. Fourteen digits show here because the fifteenth is
    // a zero, and trailing zeros are dropped.
    EXPECT_EQ(formatNumber(106.0 / 36000.5), u"0.0029444035499507");
    EXPECT_EQ(formatNumber(0.0), u"0");
    EXPECT_EQ(formatNumber(-2.5), u"-2.5");
}

struct RoundingCase {
    const char* name;
    double value;
    std::int64_t rounded;
};

class RoundHalfUp : public testing::TestWithParam<RoundingCase> { };

TEST_P(RoundHalfUp, GivesTheNearestWholeNumberAndAHalfUp)
{
    EXPECT_EQ(roundHalfUp(GetParam().value), GetParam().rounded);
}

// Adding 0.5 and taking the floor would fail JustUnderAHalfStaysDown, since 0.49999999999999994 +
// 0.5 rounds to 1.0 in a double. std::round would fail the negative half, giving -3 for -2.5.
// 1e300 and NaN have no std::int64_t value, and converting them directly is undefined behaviour,
// so they need defined answers: the largest value and 0.
INSTANTIATE_TEST_SUITE_P(Figures, RoundHalfUp,
    testing::Values(RoundingCase{"ASpeedDown", 609.0 / 1.533333, 397},
        RoundingCase{"AnEffectiveSpeedUp", 609.0 / 1.533333 * 14 / 18, 309}, RoundingCase{"AHalfGoesUp", 308.5, 309},
        RoundingCase{"JustUnderAHalfStaysDown", 0.49999999999999994, 0},
        RoundingCase{"AWholeNumberStays", 6360.0, 6360}, RoundingCase{"ALongSpeedUp", 6359.99872800025, 6360},
        RoundingCase{"Zero", 0.0, 0}, RoundingCase{"ANegativeHalfGoesUpToo", -2.5, -2},
        RoundingCase{"PastTheLargestIsHeld", 1e300, std::numeric_limits<std::int64_t>::max()},
        RoundingCase{"NotANumberIsZero", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const testing::TestParamInfo<RoundingCase>& each) { return std::string(each.param.name); });

TEST(ParseNumber, ReadsBackWhatIsWrittenAndDesignTimeTexts)
{
    EXPECT_EQ(parseNumber(u"00"), 0.0);
    EXPECT_EQ(parseNumber(u"1.533333"), 1.533333);
    EXPECT_EQ(parseNumber(u"60.5"), 60.5);
    // The float's text has seven digits, so what comes back is 0.01666667 and not 1/60.
    EXPECT_EQ(parseNumber(formatNumber(1.0F / 60.0F)), 0.01666667);
    EXPECT_EQ(parseNumber(u""), std::nullopt);
    // Arabic-Indic digits are not read as numbers.
    EXPECT_EQ(parseNumber(u"١٢"), std::nullopt);
    // The number must fill the whole text: one trailing space refuses it all.
    EXPECT_EQ(parseNumber(u"1.5 "), std::nullopt);
}

struct WholeSpeedCase {
    const char* name;
    double wordsPerMinute;
    std::int64_t whole;
};

// GoogleTest finds this by argument-dependent lookup and names the row in failure messages,
// instead of dumping the struct's bytes.
void PrintTo(const WholeSpeedCase& row, std::ostream* stream)
{
    *stream << row.name;
}

// The speeds the progress window and the export write whole.
class WholeSpeeds : public ::testing::TestWithParam<WholeSpeedCase> { };

TEST_P(WholeSpeeds, AreTheNearestWholeNumberWithAHalfRoundedUp)
{
    EXPECT_EQ(roundHalfUp(GetParam().wordsPerMinute), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WholeSpeeds,
    ::testing::Values(WholeSpeedCase{"TheWorkedRunGoesDown", 609.0 / 1.533333, 397},
        WholeSpeedCase{"ItsEffectiveSpeedGoesUp", 397.173999385652 * 14 / 18, 309},
        WholeSpeedCase{"AWholeNumberStays", 212.0, 212}, WholeSpeedCase{"AHalfGoesUp", 247.5, 248},
        WholeSpeedCase{"JustUnderAHalfGoesDown", 247.49999999999997, 247},
        WholeSpeedCase{"ANegativeHalfGoesUpToo", -2.5, -2}, WholeSpeedCase{"LessThanAHalfIsZero", 0.4, 0},
        WholeSpeedCase{"TheFastestSixteenCharacterSpeed", 6359.99872800025, 6360},
        WholeSpeedCase{"NotANumberIsZero", std::numeric_limits<double>::quiet_NaN(), 0},
        WholeSpeedCase{"InfinityIsHeldAtTheLargest", std::numeric_limits<double>::infinity(),
            std::numeric_limits<std::int64_t>::max()}),
    [](const ::testing::TestParamInfo<WholeSpeedCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace lamha
