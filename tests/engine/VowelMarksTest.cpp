/*
 * Checks the removal of Arabic vowel marks at three levels: short texts with a known result, every
 * page of the built-in passage sets, and the PagesWithoutVowelMarks wrapper around one set. The
 * table fixes which marks go and which stay. The later tests compare against withoutVowelMarks
 * itself, so they rely on the table for its correctness.
 */
#include "VowelMarks.h"
#include "BuiltInPassages.h"
#include "CountWords.h"
#include "PagesWithoutVowelMarks.h"
#include "Passages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

struct MarksCase {
    const char* name;
    std::u16string text;
    std::u16string plain;
};

void PrintTo(const MarksCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class VowelMarks : public ::testing::TestWithParam<MarksCase> { };

TEST_P(VowelMarks, AreTakenOffAndNothingElse)
{
    EXPECT_EQ(withoutVowelMarks(GetParam().text), GetParam().plain);
}

// The rows sit close to the edges of the removed ranges: U+0656 and U+065F go, while U+0653 to
// U+0655 stay, because madda and hamza belong to the letter and are not vowels. Tatweel, direction
// marks and double spaces must also come through unchanged.
const std::vector<MarksCase> kMarksCases = {
    {"HarakatShaddaAndTanweenGo", u"أَعَزُّ مَكَانٍ", u"أعز مكان"},
    {"SukunGoes", u"سَرْجُ", u"سرج"},
    {"TanweenOverTheAlefGoesTheAlefStays", u"ترفًا", u"ترفا"},
    {"TheSmallAlefAboveGoes", u"هٰذا", u"هذا"},
    {"TheSubscriptAlefAndTheMarksPastSukunGo", u"ب\u0656ت\u065f", u"بت"},
    {"SmallHighSignsOfVowelledTextsGo", u"ا\u06d6ل\u06e4م\u06ed", u"الم"},
    {"MarksOfArabicExtendedAGo", u"ب\u08f0ت\u08fe", u"بت"},
    {"TheHamzaAboveOfADecomposedLetterStays", u"\u0627\u0654", u"\u0627\u0654"},
    {"TheMaddaAndTheHamzaBelowStay", u"\u0627\u0653\u0627\u0655", u"\u0627\u0653\u0627\u0655"},
    {"PunctuationSpacesDirectionMarksAndTatweelStay", u"كتـاب\u200f،\u200f «جديد»  ؟", u"كتـاب\u200f،\u200f «جديد»  ؟"},
    {"LatinLettersAndDigitsStay", u"Lamha 2 ٣", u"Lamha 2 ٣"},
    {"ATextOfMarksOnlyBecomesEmpty", u"\u064e\u0651", u""},
    {"NothingStaysNothing", u"", u""},
};

INSTANTIATE_TEST_SUITE_P(Texts, VowelMarks, ::testing::ValuesIn(kMarksCases),
    [](const ::testing::TestParamInfo<MarksCase>& row) { return row.param.name; });

// Removing a mark must neither join nor split words, so the counts before and after are compared
// page by page.
TEST(VowelMarks, LeaveEveryPassageOfEverySetWithItsWordCount)
{
    std::size_t marksTakenOff = 0;
    for (std::size_t set = 0; set < kPassageSets.size(); ++set) {
        for (std::size_t page = 0; page < kPassageCount; ++page) {
            SCOPED_TRACE(std::to_string(set + 1) + "/" + std::to_string(page + 1));
            const std::u16string_view passage = kPassageSets.at(set).passages.at(page);
            const std::u16string plain = withoutVowelMarks(passage);
            EXPECT_EQ(CountWords(plain), CountWords(passage));
            EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), isVowelMark));
            // The sizes are unsigned, so this relies on the plain text not being longer than the
            // passage.
            marksTakenOff += passage.size() - plain.size();
        }
    }
    EXPECT_GT(marksTakenOff, 0U) << "the passages have vowel marks to take off";
}

// The wrapper changes only the page text; identity, page count and passage numbers come through
// from the source.
TEST(PagesWithoutVowelMarks, AreTheSourcesPagesUnmarkedUnderItsNameAndPassages)
{
    const BuiltInPassages& set = BuiltInPassages::source();
    const PagesWithoutVowelMarks plain(set);
    EXPECT_EQ(plain.identity(), set.identity()) << "the journal names the same set";
    EXPECT_EQ(plain.pageOrder(), PageOrder::Repeating);
    // Stops the test on a mismatch, since the loop uses one count to index both objects.
    ASSERT_EQ(plain.pageCount(), set.pageCount());
    for (std::size_t page = 0; page < set.pageCount(); ++page) {
        EXPECT_EQ(plain.page(page), withoutVowelMarks(set.page(page)));
        EXPECT_EQ(plain.passage(page), set.passage(page));
    }
    // Shows that the source has marks on its first page, so the equality in the loop is not met by
    // plain copying.
    EXPECT_NE(plain.page(0), set.page(0)) << "the opening verse is vowelled";
    EXPECT_TRUE(plain.page(0).starts_with(u"صحبة الكتاب\u200f:\u200f «أعز مكان في الدنى سرج سابح"));
    // The page count is the first index out of range, as pages are numbered from 0.
    EXPECT_THROW(static_cast<void>(plain.page(set.pageCount())), std::out_of_range);
    EXPECT_THROW(static_cast<void>(plain.passage(set.pageCount())), std::out_of_range);
}

} // namespace
} // namespace lamha
