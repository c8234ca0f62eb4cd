/*
 * Checks the one-line text form of a list of asked questions in both directions:
 * askedQuestionsText writes it and askedQuestionsOf reads it. Each question becomes
 * set:passage:number and commas join the questions, so the tests compare the written text, read it
 * back, and then feed the reader texts that break the form.
 */
#include "AskedQuestionsText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

TEST(AskedQuestionsText, WritesEachQuestionBySetPassageAndNumberAndReadsThemBack)
{
    const std::vector<AskedQuestion> asked = {{.passage = {.set = "built-in", .number = 1}, .number = 2},
        {.passage = {.set = "built-in", .number = 1}, .number = 5},
        {.passage = {.set = "set-2", .number = 12}, .number = 30}};
    EXPECT_EQ(askedQuestionsText(asked), "built-in:1:2,built-in:1:5,set-2:12:30");
    EXPECT_EQ(askedQuestionsOf(askedQuestionsText(asked)), asked);
    EXPECT_EQ(askedQuestionsText({}), "");
    // An empty text is a valid list of no questions; the malformed texts below must read as no
    // list at all, so the two answers have to stay distinct.
    EXPECT_EQ(askedQuestionsOf(""), std::vector<AskedQuestion>{});
}

struct MalformedCase {
    const char* name;
    const char* text;
};

void PrintTo(const MalformedCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class MalformedAskedQuestions : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedAskedQuestions, ReadAsNone)
{
    EXPECT_EQ(askedQuestionsOf(GetParam().text), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(AskedQuestionsText, MalformedAskedQuestions,
    ::testing::Values(MalformedCase{"NoNumbers", "built-in"}, MalformedCase{"OneNumber", "built-in:1"},
        MalformedCase{"NoSetName", ":1:2"}, MalformedCase{"ANumberWithASign", "built-in:+1:2"},
        MalformedCase{"ANumberWithLetters", "built-in:1:2x"}, MalformedCase{"AnEmptyNumber", "built-in::2"},
        MalformedCase{"AFourthPart", "built-in:1:2:3"}, MalformedCase{"ATrailingComma", "built-in:1:2,"},
        MalformedCase{"AnEmptyQuestion", "built-in:1:2,,built-in:1:3"}),
    [](const ::testing::TestParamInfo<MalformedCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace lamha
