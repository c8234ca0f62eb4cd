#include "CountWords.h"
#include "LiteralWordCount.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lamha {
namespace {

struct WordCase {
    const char* name;
    std::u16string text;
    std::int32_t words;
};

void PrintTo(const WordCase& wordCase, std::ostream* stream)
{
    *stream << wordCase.name;
}

class CountWordsCases : public ::testing::TestWithParam<WordCase> { };

TEST_P(CountWordsCases, MatchesExpectedAndLiteralRules)
{
    const WordCase& wordCase = GetParam();
    EXPECT_EQ(CountWords(wordCase.text), wordCase.words);
    EXPECT_EQ(testing::literalWordCount(wordCase.text), wordCase.words);
}

const std::vector<WordCase> kWordCases = {
    {"EmptyText", u"", 0},
    {"SpacesOnly", u"     ", 0},
    {"LineBreaksOnly", u"\r\n\r\n \r\n", 0},
    {"TwoWords", u"كتاب جديد", 2},
    {"ExtraSpacesAroundAndBetween", u"  كتاب   جديد  ", 2},
    {"LineBreakSeparates", u"كتاب\r\nجديد", 2},
    {"HyphenatedLineEndJoins", u"كتـ-\r\nاب", 1},
    {"TabDoesNotSeparate", u"كتاب\tجديد", 1},
    {"LoneLineFeedDoesNotSeparate", u"كتاب\nجديد", 1},
    {"LoneCarriageReturnDoesNotSeparate", u"كتاب\rجديد", 1},
    {"DashBetweenSpacesIsAWord", u"كتاب - جديد", 3},
    {"TrailingLineBreakIgnored", u"كتاب جديد\r\n", 2},
    {"LeadingLineBreakIgnored", u"\r\nكتاب جديد", 2},
    {"CommaBetweenMarksJoinsPrecedingWord", u"كتاب\u200f،\u200f جديد", 2},
    {"TatweelAloneIsAWord", u"كتاب ـ جديد", 3},
    {"JoinMakesANewLineBreak", u"a\r-\r\n\nb", 2},
    {"JoinDoesNotRepeat", u"a--\r\n\r\nb", 2},
    {"HyphenBeforeSpaceStays", u"a- b", 2},
    {"LineBreakThenSpaces", u"a\r\n   b", 2},
    {"CarriageReturnPairedAcrossJoin", u"a\r-\r\n-\r\n\nb", 2},
    {"LongRunPastOneBlock", std::u16string(100, u'x') + u" " + std::u16string(40, u' ') + u"y", 2},
};

INSTANTIATE_TEST_SUITE_P(WordCounts, CountWordsCases, ::testing::ValuesIn(kWordCases),
    [](const ::testing::TestParamInfo<WordCase>& row) { return row.param.name; });

TEST(CountWords, AgreesWithLiteralRulesOnRandomTexts)
{
    // Few letters and many separators, so that joins, pairs and runs meet in every order, and
    // texts long enough to cross the counter's blocks.
    constexpr std::array<char16_t, 8> kAlphabet = {
        u' ',
        u'\r',
        u'\n',
        u'-',
        u'\t',
        u'\u200f',
        u'ك',
        u'b',
    };
    std::mt19937 generator(20261219); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same texts each run
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 120);
    for (int sample = 0; sample < 200000; ++sample) {
        std::u16string text(length(generator), u' ');
        for (char16_t& character : text) {
            character = kAlphabet[pick(generator)];
        }
        ASSERT_EQ(CountWords(text), testing::literalWordCount(text)) << "sample " << sample;
    }
}

TEST(CountWords, AgreesWithLiteralRulesOnLongTextsOfWordsAndLineBreaks)
{
    // Pieces as a pasted article has them: words, spaces, line breaks, now and then a
    // hyphenated line end, a lone CR or LF. Long enough for the counter to go block by block,
    // with blocks that start or end in the middle of a pair, a join or a run.
    const std::array<std::u16string, 10> kPieces = {
        u"قراءة",
        u"ب",
        u" ",
        u" ",
        u"   ",
        u"\r\n",
        u"\r\n\r\n",
        u"-\r\n",
        u"\r",
        u"\n",
    };
    std::mt19937 generator(7); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same texts each run
    std::discrete_distribution<std::size_t> pick({30, 10, 25, 5, 3, 12, 2, 4, 1, 1});
    std::uniform_int_distribution<int> pieces(0, 600);
    for (int sample = 0; sample < 3000; ++sample) {
        std::u16string text;
        for (int count = pieces(generator); count > 0; --count) {
            text += kPieces.at(pick(generator));
        }
        ASSERT_EQ(CountWords(text), testing::literalWordCount(text)) << "sample " << sample;
    }
}

} // namespace
} // namespace lamha
