#include "BookPages.h"
#include "CountWords.h"
#include "Passages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace lamha {
namespace {

// A paragraph of the given number of words, sentences of sentenceWords words each ending in
// the given mark; the words name their place, so that a lost or doubled word shows.
auto paragraph(int words, int sentenceWords = 1000, std::u16string_view mark = u".") -> std::u16string
{
    std::u16string text;
    for (int word = 1; word <= words; ++word) {
        if (!text.empty()) {
            text += u' ';
        }
        text += u"كلمة";
        for (const char digit : std::to_string(word)) {
            text += static_cast<char16_t>(digit);
        }
        if (word % sentenceWords == 0 || word == words) {
            text += mark;
        }
    }
    return text;
}

auto joined(const std::vector<std::u16string>& paragraphs) -> std::u16string
{
    std::u16string text;
    for (const std::u16string& part : paragraphs) {
        text += text.empty() ? u"" : u"\r\n";
        text += part;
    }
    return text;
}

auto wordsOf(const std::vector<std::u16string>& pages) -> std::vector<std::int32_t>
{
    std::vector<std::int32_t> words;
    words.reserve(pages.size());
    for (const std::u16string& page : pages) {
        words.push_back(CountWords(page));
    }
    return words;
}

// Every page is a stretch of the text, in order, and what lies between two pages (and before
// the first and after the last) is only spaces and line breaks.
void expectPagesCoverText(std::u16string_view text, const std::vector<std::u16string>& pages)
{
    std::size_t position = 0;
    for (const std::u16string& page : pages) {
        const std::size_t found = text.find(page, position);
        ASSERT_NE(found, std::u16string_view::npos) << "a page not in the text, or out of order";
        EXPECT_EQ(text.substr(position, found - position).find_first_not_of(u" \r\n"), std::u16string_view::npos)
            << "text left out between pages";
        position = found + page.size();
    }
    EXPECT_EQ(text.substr(position).find_first_not_of(u" \r\n"), std::u16string_view::npos)
        << "text left out after the last page";
}

struct PagingCase {
    const char* name;
    std::u16string text;
    std::vector<std::int32_t> pageWords;
};

void PrintTo(const PagingCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class Paging : public ::testing::TestWithParam<PagingCase> { };

TEST_P(Paging, CutsAtTheStrongestBreakThatFits)
{
    const std::vector<std::u16string> pages = cutIntoPages(GetParam().text);
    EXPECT_EQ(wordsOf(pages), GetParam().pageWords);
    expectPagesCoverText(GetParam().text, pages);
}

INSTANTIATE_TEST_SUITE_P(BookPages, Paging,
    ::testing::Values(
        PagingCase{"ShortParagraphsShareAPage", joined({paragraph(40), paragraph(50), paragraph(70)}), {90, 70}},
        PagingCase{"AParagraphThatWouldOverfillThePageStartsTheNext",
            joined({paragraph(60), paragraph(80), paragraph(20)}), {60, 100}},
        PagingCase{"AFullPageTakesNoMore", joined({paragraph(100), paragraph(5)}), {100, 5}},
        PagingCase{"ALongParagraphIsCutAfterSentences", paragraph(250, 30), {120, 120, 10}},
        PagingCase{"AnArabicQuestionMarkEndsASentence", paragraph(250, 30, u"؟"), {120, 120, 10}},
        PagingCase{"AnEllipsisEndsASentence", paragraph(250, 30, u"…"), {120, 120, 10}},
        PagingCase{"TheArabicFullStopEndsASentence", paragraph(250, 30, u"\u06D4"), {120, 120, 10}},
        PagingCase{"AClosingQuoteStaysWithItsSentence", paragraph(250, 30, u".»"), {120, 120, 10}},
        PagingCase{"ACommaEndsNoSentence", paragraph(150, 75, u"،"), {100, 50}},
        PagingCase{"ASentenceTooLongForAPageIsCutBetweenWords", paragraph(260), {100, 100, 60}},
        PagingCase{"APageTopsUpWithTheSentencesOfTheNextParagraph", joined({paragraph(30), paragraph(200, 20)}),
            {110, 100, 20}},
        PagingCase{"BlankLinesAndSpacesMakeNoPage", u"\r\n\r\n  " + paragraph(3) + u"  \r\n\r\n", {3}},
        PagingCase{"NoWordsNoPage", u" \r\n \r\n", {}}, PagingCase{"EmptyTextNoPage", u"", {}}),
    [](const ::testing::TestParamInfo<PagingCase>& row) { return row.param.name; });

TEST(BookPages, NeverCutsAWordTheCounterSeesAsOne)
{
    // 150 words, of which the 100th is split by a hyphen at a line's end and the 101st holds a
    // tab: neither comes apart, and no page begins or ends inside them.
    const std::u16string text = paragraph(99, 1000, u"") + u" كتـ-\r\nاب قلم\tحبر " + paragraph(49);
    const std::vector<std::u16string> pages = cutIntoPages(text);
    ASSERT_EQ(wordsOf(pages), (std::vector<std::int32_t>{100, 50}));
    EXPECT_TRUE(pages[0].ends_with(u"كتـ-\r\nاب"));
    EXPECT_TRUE(pages[1].starts_with(u"قلم\tحبر"));
}

TEST(BookPages, AHyphenAtAParagraphsEndGoesWithItsPage)
{
    // A hyphen and line break on their own count for nothing: no page is made of them alone.
    const std::u16string text = paragraph(100) + u" -\r\n";
    const std::vector<std::u16string> pages = cutIntoPages(text);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(pages[0].ends_with(u"-\r\n"));
}

TEST(BookPages, TheBuiltInPassagesPutTogetherComeApartAsTheyWere)
{
    std::vector<std::u16string> passages(kPassages.begin(), kPassages.end());
    const std::vector<std::u16string> pages = cutIntoPages(joined(passages));
    EXPECT_EQ(pages, passages);
}

// Texts of random words, spaces, tabs, line breaks, hyphens and stray CRs and LFs: whatever
// they are, the pages hold the text's words, each page some, none over the most a page takes.
TEST(BookPages, PagesKeepEveryWordOfAnyText)
{
    constexpr std::array<std::u16string_view, 11> kPieces
        = {u"كلمة", u"word", u" ", u"  ", u"\r\n", u"-\r\n", u"-", u"\t", u"\r", u"\n", u"."};
    std::mt19937 random(20261220); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same texts each run
    std::uniform_int_distribution<std::size_t> piece(0, kPieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 3000);
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        for (int count = length(random); count > 0; --count) {
            text += kPieces.at(piece(random));
        }
        SCOPED_TRACE(round);
        const std::vector<std::u16string> pages = cutIntoPages(text);
        const std::vector<std::int32_t> words = wordsOf(pages);
        EXPECT_EQ(std::accumulate(words.begin(), words.end(), std::int64_t{0}), CountWords(text));
        for (const std::int32_t pageWords : words) {
            EXPECT_GT(pageWords, 0);
            EXPECT_LE(pageWords, kMostPageWords);
        }
        expectPagesCoverText(text, pages);
    }
}

} // namespace
} // namespace lamha
