/*
 * Checks the short headings that name passages to a reader. passageOpening cuts a text down to its
 * first few words and an ellipsis; passageHeadings pairs that opening with a page number for each
 * requested passage found in a source. The first is tested on a table of texts, the second on the
 * built-in passages.
 */
#include "PassageHeading.h"
#include "BuiltInPassages.h"

#include <gtest/gtest.h>

#include <string>

namespace lamha {
namespace {

struct OpeningCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view opening;
};

class PassageOpening : public testing::TestWithParam<OpeningCase> { };

TEST_P(PassageOpening, IsTheFirstPhraseOfAtMostFiveWords)
{
    EXPECT_EQ(passageOpening(GetParam().text), GetParam().opening);
}

// The phrase ends at the fifth word or at a comma or colon, whichever comes first. Quotation marks
// vanish without ending it, so a word after the closing mark still joins in. The ellipsis is added
// even when the whole text fits, as in AnySpacesSeparate.
INSTANTIATE_TEST_SUITE_P(Texts, PassageOpening,
    testing::Values(
        OpeningCase{"FiveWordsEndBeforeTheComma", u"والقراءة لا تزيد معلوماتنا فحسب\u200F،\u200F بل تعيد تشكيل عقولنا",
            u"والقراءة لا تزيد معلوماتنا فحسب…"},
        OpeningCase{"AColonEndsItEarlier", u"صحبة الكتاب\u200F:\u200F «أَعَزُّ مَكَانٍ فِي الدُّنَى", u"صحبة الكتاب…"},
        OpeningCase{"FiveWordsOfALongSentence", u"غير أن هذه الثمرات لا تجنى من قراءة", u"غير أن هذه الثمرات لا…"},
        OpeningCase{"QuotationMarksAreLeftOut", u"«خير جليس» كتاب", u"خير جليس كتاب…"},
        OpeningCase{"AnySpacesSeparate", u"  صحبة\r\nالكتاب\t خير ", u"صحبة الكتاب خير…"},
        OpeningCase{"PunctuationStandingAloneCountsNoWord", u"أول \u200F،\u200F ثان", u"أول…"},
        OpeningCase{"NoWordsIsTheEllipsisAlone", u"   ", u"…"}),
    [](const testing::TestParamInfo<OpeningCase>& each) { return std::string(each.param.name); });

TEST(PassageHeadings, NameEachPassageByItsPageAndItsOpening)
{
    const std::set<PassageId> passages
        = {{.set = "built-in", .number = 1}, {.set = "built-in", .number = 2}, {.set = "built-in", .number = 6}};
    const std::map<PassageId, PassageHeading> headings = passageHeadings(BuiltInPassages::source(), passages);
    ASSERT_EQ(headings.size(), 3U);
    EXPECT_EQ(headings.at({.set = "built-in", .number = 1}), (PassageHeading{1, u"صحبة الكتاب…"}));
    EXPECT_EQ(headings.at({.set = "built-in", .number = 2}), (PassageHeading{2, u"والقراءة لا تزيد معلوماتنا فحسب…"}));
    EXPECT_EQ(headings.at({.set = "built-in", .number = 6}).number, 6U);
}

// An id from another set is skipped without an exception, so the result can be smaller than the
// request and callers cannot count on finding each id in it.
TEST(PassageHeadings, LeaveOutAPassageTheSourceLacks)
{
    const std::set<PassageId> passages = {{.set = "another", .number = 1}, {.set = "built-in", .number = 3}};
    const std::map<PassageId, PassageHeading> headings = passageHeadings(BuiltInPassages::source(), passages);
    // Must stop the test on failure, because begin() of an empty map may not be dereferenced.
    ASSERT_EQ(headings.size(), 1U);
    EXPECT_EQ(headings.begin()->second.number, 3U);
}

} // namespace
} // namespace lamha
