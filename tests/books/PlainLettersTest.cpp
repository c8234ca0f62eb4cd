/*
 * Checks that turnPresentationFormsIntoLetters replaces Arabic presentation forms with plain
 * letters and leaves other text alone.
 */
#include "PlainLetters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lamha {
namespace {

struct LettersCase {
    const char* name;
    std::u16string shaped;
    std::u16string plain;
};

void PrintTo(const LettersCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class PresentationForms : public ::testing::TestWithParam<LettersCase> { };

TEST_P(PresentationForms, BecomeThePlainLetters)
{
    // A copy, because the function changes its argument in place and the parameter is const.
    std::u16string text = GetParam().shaped;
    turnPresentationFormsIntoLetters(text);
    EXPECT_EQ(text, GetParam().plain);
}

// A ligature lengthens the text: U+FEFB becomes two units. U+FE76 must give only its mark, U+064E,
// without the space of its Unicode compatibility mapping, which would split the word. U+FEFF ends
// the Forms-B block but must stay.
INSTANTIATE_TEST_SUITE_P(PlainLetters, PresentationForms,
    ::testing::Values(LettersCase{"IsolatedFinalInitialAndMedialForms", u"\uFE8D\uFEDF\uFEE4\uFEAE", u"المر"},
        LettersCase{"TheLamAlifLigatureIsTwoLetters", u"\uFEFB", u"لا"},
        LettersCase{"FormsAOfPersianLetters", u"\uFB56", u"\u067E"},
        LettersCase{"AnIsolatedMarkStaysWithItsWord", u"\u0643\uFE76\u062A\u0628", u"\u0643\u064E\u062A\u0628"},
        LettersCase{
            "PlainLettersDigitsAndLatinStayAsTheyAre", u"كتاب 12 abc \u0661\u200F", u"كتاب 12 abc \u0661\u200F"},
        LettersCase{"AWordJoinerInTheTextStays", u"كت\uFEFFاب", u"كت\uFEFFاب"},
        LettersCase{"LatinLigaturesAreNoArabicForms", u"\uFB01", u"\uFB01"}),
    [](const ::testing::TestParamInfo<LettersCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace lamha
