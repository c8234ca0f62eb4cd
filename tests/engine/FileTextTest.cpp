/*
 * Checks that a book handed over as a list of pages is read once through by TrainerState and
 * leaves a RunRecord from which the next run's first page can be worked out. The run tests choose
 * a small book as the source, start a run and drive it by hand with scroll and clock ticks, so
 * they wait for no real time. The stop at a book's end goes through a bound callback, and a test
 * that leaves it unbound sees the last page stay up. Page indexes given to the state count from 0,
 * while the pages in a RunRecord count from 1.
 */
#include "FileText.h"
#include "RunFigures.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lamha {
namespace {

using testing::kTicksPerPage;

// A book of the given number of pages, page N reading "صفحة N" and holding two words.
auto book(std::size_t pages) -> std::shared_ptr<const FileText>
{
    std::vector<std::u16string> texts;
    for (std::size_t page = 1; page <= pages; ++page) {
        // The number is the second of the page's two words, so each page shown adds exactly 2 to a
        // run's total, and the text alone tells which page is up.
        std::u16string text = u"صفحة ";
        for (const char digit : std::to_string(page)) {
            // The digits are ASCII, which has the same values in UTF-16, so widening each one is
            // enough.
            text += static_cast<char16_t>(digit);
        }
        texts.push_back(std::move(text));
    }
    return std::make_shared<FileText>(u"كتاب", "0123456789abcdef", std::move(texts));
}

void scroll(TrainerState& state, int ticks)
{
    // All the ticks are sent even if the run stops on the way, so a caller that must notice a stop
    // asks scrollInterval() between pages.
    for (int tick = 0; tick < ticks; ++tick) {
        state.scrollTick();
    }
}

TEST(FileText, NamesItselfAsABookWithoutQuestions)
{
    const auto text = book(3);
    EXPECT_EQ(text->identity(),
        (TextIdentity{
            .kind = TextSource::FileText, .title = u"كتاب", .fingerprint = "0123456789abcdef", .pageCount = 3}));
    EXPECT_EQ(text->page(2), u"صفحة 3");
    EXPECT_EQ(text->passage(0), std::nullopt);
    EXPECT_EQ(text->pageOrder(), PageOrder::ReadOnce);
    EXPECT_THROW(static_cast<void>(text->page(3)), std::out_of_range);
    // A book needs at least one page: an empty list is turned down at construction.
    EXPECT_THROW(FileText(u"كتاب", "0123456789abcdef", {}), std::invalid_argument);
}

struct BookRunCase {
    const char* name;
    std::size_t pages;
    std::size_t firstPage; // from 0
    DisplayMode mode;
    int pagesScrolled; // pages let go by before the stop, if the run has not stopped by then
    RunEnding ending;
    std::int64_t pagesFinished;
    std::int64_t lastPage; // from 1
    std::size_t nextFirstPage; // from 0
};

void PrintTo(const BookRunCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class BookRuns : public ::testing::TestWithParam<BookRunCase> { };

TEST_P(BookRuns, ReadFromTheChosenPageAndStopAtTheBooksEnd)
{
    const BookRunCase& row = GetParam();
    TrainerState state;
    // The state asks for its stop through this callback, and stopRun() is what ends the run.
    // Without the binding, the rows that reach the end of the book would stay on their last page.
    state.bindStopRequest([&state] { state.stopRun(); });
    state.activate();
    state.chooseSource(book(row.pages), row.firstPage);
    state.chooseDisplayMode(row.mode);
    state.startRun(8);
    EXPECT_EQ(state.readingText(), book(row.pages)->page(row.firstPage));
    state.clockTick();
    std::int64_t words = 0;
    // A scroll interval of 0 means the run has stopped. A page's words count as soon as it is in
    // the box, so they are added before it scrolls: a three-page book leaves the loop after three
    // rounds with 6 words, although the row allows 10.
    for (int page = 0; page < row.pagesScrolled && state.scrollInterval() != 0; ++page) {
        words += 2;
        scroll(state, kTicksPerPage);
    }
    // Only the StopPressed row is still running here: pages 3 and 4 have made 4 words, and page 5
    // brings them to 6 while pagesFinished stays 2.
    if (state.scrollInterval() != 0) {
        words += 2; // the page in the box when Stop is pressed
        state.stopRun();
    }
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->source, TextSource::FileText);
    EXPECT_EQ(record->textTitle, u"كتاب");
    EXPECT_EQ(record->ending, row.ending);
    EXPECT_EQ(record->pagesFinished, row.pagesFinished);
    EXPECT_EQ(record->totalWords, words);
    EXPECT_EQ(record->firstPage, static_cast<std::int64_t>(row.firstPage) + 1);
    EXPECT_EQ(record->lastPage, row.lastPage);
    EXPECT_EQ(nextRunFirstPage(*record, row.pages), row.nextFirstPage);
    EXPECT_TRUE(state.wholePassagesShown().empty()) << "a book has no questions";
}

// A sixth page that is also the book's last counts as StoppedAfterSixPages: from index 4 of 10,
// pages 5 to 10 are read and the next run starts over at 0. Index 7 leaves only three pages, so
// that run ends as ReachedTextEnd.
INSTANTIATE_TEST_SUITE_P(FileText, BookRuns,
    ::testing::Values(BookRunCase{"AContinuousRunStopsAfterTheLastPage", 3, 0, DisplayMode::Continuous, 10,
                          RunEnding::ReachedTextEnd, 3, 3, 0},
        BookRunCase{"ARunFromAPageInTheMiddleReadsOnToTheEnd", 5, 3, DisplayMode::Continuous, 10,
            RunEnding::ReachedTextEnd, 2, 5, 0},
        BookRunCase{
            "SixPagesFromTheChosenPage", 20, 4, DisplayMode::SixPages, 10, RunEnding::StoppedAfterSixPages, 6, 10, 10},
        BookRunCase{"SixPagesThatReachTheEndStopThereAsSixPages", 10, 4, DisplayMode::SixPages, 10,
            RunEnding::StoppedAfterSixPages, 6, 10, 0},
        BookRunCase{
            "FewerThanSixPagesLeftStopAtTheEnd", 10, 7, DisplayMode::SixPages, 10, RunEnding::ReachedTextEnd, 3, 10, 0},
        BookRunCase{"AOnePageBookStopsWhenItsPageHasGoneBy", 1, 0, DisplayMode::Continuous, 10,
            RunEnding::ReachedTextEnd, 1, 1, 0},
        BookRunCase{
            "AStopMidPageGoesOnFromThatPage", 10, 2, DisplayMode::Continuous, 2, RunEnding::StopPressed, 2, 5, 4}),
    [](const ::testing::TestParamInfo<BookRunCase>& row) { return row.param.name; });

TEST(FileText, AFirstPagePastTheLastIsRefusedAndChangesNothing)
{
    TrainerState state;
    state.chooseSource(book(3), 2);
    // Index 4 is one past the end of a four-page book. The refusal must leave both the old source
    // and its first page in place, or the run below would not open on page 3 of 3.
    EXPECT_THROW(state.chooseSource(book(4), 4), std::out_of_range);
    state.startRun(8);
    EXPECT_EQ(state.readingText(), u"صفحة 3") << "the source chosen before stands, with its page";
    EXPECT_EQ(state.runSource().pageCount(), 3U);
}

TEST(FileText, ABookWithoutAStopBoundKeepsItsLastPageUp)
{
    TrainerState state(book(2));
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.startRun(8);
    scroll(state, 3 * kTicksPerPage);
    EXPECT_EQ(state.readingText(), u"صفحة 2") << "never the first page again";
    EXPECT_EQ(state.totalWords(), 4);
}

struct NextPageCase {
    const char* name;
    std::int64_t firstPage;
    std::int64_t pagesFinished;
    std::size_t pageCount;
    std::size_t nextFirstPage;
};

void PrintTo(const NextPageCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class NextPages : public ::testing::TestWithParam<NextPageCase> { };

TEST_P(NextPages, AreTheFirstPageNotFinished)
{
    RunRecord record;
    record.source = TextSource::FileText;
    record.firstPage = GetParam().firstPage;
    record.pagesFinished = GetParam().pagesFinished;
    EXPECT_EQ(nextRunFirstPage(record, GetParam().pageCount), GetParam().nextFirstPage);
}

// The next index is firstPage - 1 + pagesFinished, so 3 and 4 give 6. A result at or past
// pageCount goes back to 0, as 3 and 8 do with 10 pages. A first page of 0 also gives 0, although
// the sum with 2 pages finished would be 1.
INSTANTIATE_TEST_SUITE_P(RunRecord, NextPages,
    ::testing::Values(NextPageCase{"NothingFinishedStaysOnThePage", 3, 0, 10, 2},
        NextPageCase{"SomePagesFinishedGoOnAfterThem", 3, 4, 10, 6},
        NextPageCase{"TheLastPageFinishedStartsOver", 3, 8, 10, 0},
        NextPageCase{"AFirstPagePastTheBooksEndStartsOver", 12, 0, 10, 0},
        NextPageCase{"APageBeforeTheFirstStartsOver", 0, 2, 10, 0},
        NextPageCase{"NegativePagesFinishedStartOver", 2, -1, 10, 0},
        NextPageCase{"AnEmptyTextStartsAtItsFirst", 1, 0, 0, 0}),
    [](const ::testing::TestParamInfo<NextPageCase>& row) { return row.param.name; });

TEST(PageSource, ARepeatingSourceFromAChosenPageGoesRoundToIt)
{
    auto texts = std::vector<std::u16string>{u"أ", u"ب", u"ج"};
    // The built-in order, read round: pages 2, 3, 1, 2 of a three-page text.
    class Round final : public PageSource {
    public:
        explicit Round(std::vector<std::u16string> pages) : pages_(std::move(pages)) { }
        [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
        [[nodiscard]] auto pageCount() const -> std::size_t override { return pages_.size(); }
        // The view points into pages_, so the source must outlive any use of the page text.
        [[nodiscard]] auto page(std::size_t index) const -> std::u16string_view override { return pages_.at(index); }
        [[nodiscard]] auto passage(std::size_t /*index*/) const -> std::optional<PassageId> override
        {
            return std::nullopt;
        }

    private:
        std::vector<std::u16string> pages_;
        TextIdentity identity_;
    };
    TrainerState state;
    state.chooseSource(std::make_shared<Round>(texts), 1);
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.startRun(8);
    for (const std::u16string_view expected : {u"ب", u"ج", u"أ", u"ب"}) {
        EXPECT_EQ(state.readingText(), expected);
        scroll(state, kTicksPerPage);
    }
    state.clockTick();
    state.stopRun();
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->firstPage, 2);
    // After 2, 3, 1, 2 the page in the box is 3 again: lastPage is a place in the text, not a
    // count of the pages shown.
    EXPECT_EQ(record->lastPage, 3) << "the fifth page of the run";
}

} // namespace
} // namespace lamha
