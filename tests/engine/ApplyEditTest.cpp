#include "ApplyEdit.h"
#include "CountWords.h"
#include "LiteralWordCount.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace lamha {
namespace {

struct EditCase {
    const char* name;
    std::u16string before;
    TextEdit edit;
    std::u16string after;
    std::int32_t words;
};

void PrintTo(const EditCase& editCase, std::ostream* stream)
{
    *stream << editCase.name;
}

class ApplyEditCases : public ::testing::TestWithParam<EditCase> { };

TEST_P(ApplyEditCases, GivesTheTextAndTheCountOfTheWholeText)
{
    const EditCase& editCase = GetParam();
    std::u16string text = editCase.before;
    const std::int32_t words = applyEdit(text, CountWords(text), editCase.edit);
    EXPECT_EQ(text, editCase.after);
    EXPECT_EQ(words, editCase.words);
    EXPECT_EQ(testing::literalWordCount(editCase.after), editCase.words);
}

// Each edit meets one of the ways a unit's meaning to the counter depends on its neighbours:
// spaces, CR LF pairs and hyphenated line ends made or broken at the edit's either end.
const std::vector<EditCase> kEditCases = {
    {"LetterTypedInAWord", u"كتاب جديد", {2, 0, u"ت"}, u"كتتاب جديد", 2},
    {"SpaceTypedInAWordSplitsIt", u"كتاب جديد", {2, 0, u" "}, u"كت اب جديد", 3},
    {"SpaceDeletedJoinsTwoWords", u"كتاب جديد قلم", {4, 1, u""}, u"كتابجديد قلم", 2},
    {"HyphenTypedBeforeALineBreakJoinsTheLines", u"كتاب جديد\r\nقلم", {9, 0, u"-"}, u"كتاب جديد-\r\nقلم", 2},
    {"LineBreakTypedAfterAHyphenJoinsTheLines", u"قلم جد-يد", {7, 0, u"\r\n"}, u"قلم جد-\r\nيد", 2},
    {"LetterDeletedBetweenHyphenAndLineBreakJoins", u"a b-x\r\nc d", {4, 1, u""}, u"a b-\r\nc d", 3},
    {"HyphenDeletedBeforeALineBreakSplits", u"a b-\r\nc d", {3, 1, u""}, u"a b\r\nc d", 4},
    {"LetterTypedBetweenHyphenAndLineBreakSplits", u"a b-\r\nc", {4, 0, u"x"}, u"a b-x\r\nc", 3},
    {"BackspaceOverALineBreakJoinsTheLines", u"سطر\r\nآخر", {3, 2, u""}, u"سطرآخر", 1},
    {"LetterBetweenCarriageReturnAndLineFeedUnpairsThem", u"a\r\nb", {2, 0, u"x"}, u"a\rx\nb", 1},
    {"LetterDeletedBetweenCarriageReturnAndLineFeedPairsThem", u"a\rx\nb", {2, 1, u""}, u"a\r\nb", 2},
    {"JoinDeletedBetweenCarriageReturnAndLineFeedPairsThem", u"a\rz-\r\n\nb", {2, 1, u""}, u"a\r-\r\n\nb", 2},
    {"PastedLineBreaksAndHyphensMeetTheTextAround", u"ab cd", {1, 3, u"-\r\nx \r\n-"}, u"a-\r\nx \r\n-d", 2},
    {"PasteReplacesTheWholeText", u"قديم جدا", {0, 8, u"نص\r\nجديد تماما"}, u"نص\r\nجديد تماما", 3},
    {"EverythingDeleted", u"a b\r\nc", {0, 6, u""}, u"", 0},
    {"TypedIntoAnEmptyText", u"", {0, 0, u"كلمة"}, u"كلمة", 1},
    {"TypedAtTheEnd", u"a b", {3, 0, u" c"}, u"a b c", 3},
    {"TypedAtTheStartBeforeSpaces", u"  a", {0, 0, u"b"}, u"b  a", 2},
    {"CommaBetweenMarksGluedToAWord", u"كتاب جديد", {4, 0, u"\u200f،\u200f"}, u"كتاب\u200f،\u200f جديد", 2},
    {"TatweelStandingAlone", u"كتاب جديد", {4, 0, u" ـ"}, u"كتاب ـ جديد", 3},
};

INSTANTIATE_TEST_SUITE_P(Edits, ApplyEditCases, ::testing::ValuesIn(kEditCases),
    [](const ::testing::TestParamInfo<EditCase>& row) { return row.param.name; });

TEST(ApplyEdit, AnEditPastTheEndThrowsAndChangesNothing)
{
    std::u16string text = u"a b";
    EXPECT_THROW(applyEdit(text, 2, {4, 0, u"x"}), std::out_of_range);
    EXPECT_THROW(applyEdit(text, 2, {1, 3, u"x"}), std::out_of_range);
    EXPECT_EQ(text, u"a b");
    EXPECT_EQ(applyEdit(text, 2, {1, 2, u""}), 1);
}

// How a random user edits: what the pieces of text are, how often each comes, and how much
// an edit removes at most. Past a few thousand units an edit also removes a long stretch, so
// that the text stays short enough to count whole after every edit.
struct EditMix {
    const char* name;
    std::vector<std::u16string> pieces;
    std::vector<double> weights;
    std::size_t mostPiecesInserted;
    std::size_t mostRemoved;
    int edits;
};

void PrintTo(const EditMix& mix, std::ostream* stream)
{
    *stream << mix.name;
}

class RandomEdits : public ::testing::TestWithParam<EditMix> { };

// The differential test: every edit of a random sequence applied to the trainer's text and to
// a plain copy, the incremental count against a whole count of the copy after each.
TEST_P(RandomEdits, KeepTheCountOfTheWholeText)
{
    const EditMix& mix = GetParam();
    std::mt19937 generator(20261219); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same edits each run
    std::discrete_distribution<std::size_t> piece(mix.weights.begin(), mix.weights.end());
    std::uniform_int_distribution<std::size_t> pieces(0, mix.mostPiecesInserted);
    std::uniform_int_distribution<std::size_t> removed(0, mix.mostRemoved);
    constexpr std::size_t kLongText = 4096;
    std::u16string text;
    std::u16string copy;
    std::int32_t words = 0;
    for (int step = 0; step < mix.edits; ++step) {
        TextEdit edit;
        edit.position = std::uniform_int_distribution<std::size_t>(0, text.size())(generator);
        edit.removed
            = std::min(removed(generator) + (text.size() > kLongText ? kLongText / 2 : 0), text.size() - edit.position);
        for (std::size_t count = pieces(generator); count > 0; --count) {
            edit.inserted += mix.pieces.at(piece(generator));
        }
        words = applyEdit(text, words, edit);
        copy.replace(edit.position, edit.removed, edit.inserted);
        ASSERT_EQ(text, copy) << "step " << step;
        ASSERT_EQ(words, CountWords(copy)) << "step " << step << ", edit at " << edit.position << " removing "
                                           << edit.removed << " inserting " << edit.inserted.size();
    }
}

const std::vector<EditMix> kEditMixes = {
    {"TypingAndDeletingSingleUnits", {u"ب", u" ", u"\r\n", u"-", u"\r", u"\n", u"\u200f"}, {8, 4, 2, 2, 1, 1, 1}, 1, 1,
        40000},
    {"PastesOfLinesWithHyphenatedEnds", {u"قراءة", u" ", u"  ", u"\r\n", u"-\r\n", u"\r\n\r\n", u"\u200f،\u200f", u"-"},
        {10, 8, 2, 4, 3, 1, 1, 1}, 30, 20, 20000},
    {"SeparatorsOnly", {u" ", u"\r", u"\n", u"-", u"\r\n", u"-\r\n"}, {3, 2, 2, 2, 2, 2}, 6, 6, 40000},
    {"LargeReplacements", {u"كلمة ", u"\r\n", u"-\r\n", u"x"}, {5, 1, 1, 3}, 400, 3000, 3000},
};

INSTANTIATE_TEST_SUITE_P(Mixes, RandomEdits, ::testing::ValuesIn(kEditMixes),
    [](const ::testing::TestParamInfo<EditMix>& row) { return row.param.name; });

} // namespace
} // namespace lamha
