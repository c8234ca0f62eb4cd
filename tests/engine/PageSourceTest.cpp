/*
 * Checks the sources of pages a run can read and how TrainerState uses them. Two small fakes, one
 * with three pages and one with none, drive the run tests: a source is given at construction or by
 * chooseSource, startRun takes it up, scroll ticks turn its pages, and stopRun leaves a record to
 * take. The remaining tests cover the built-in passages, a reader's own text, the question bank
 * that files questions by PassageId, and the fingerprint that tells texts apart.
 */
#include "BuiltInPassageIds.h"
#include "BuiltInPassages.h"
#include "CountWords.h"
#include "OwnText.h"
#include "Passages.h"
#include "QuestionBank.h"
#include "RunFigures.h"
#include "TextFingerprint.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lamha {
namespace {

using testing::kTicksPerPage;

// A text of three short pages, of which the first and the third have questions.
class ThreePages final : public PageSource {
public:
    [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
    [[nodiscard]] auto pageCount() const -> std::size_t override { return pages_.size(); }
    [[nodiscard]] auto page(std::size_t index) const -> std::u16string_view override { return pages_.at(index); }
    [[nodiscard]] auto passage(std::size_t index) const -> std::optional<PassageId> override
    {
        // Called for its bounds check alone: an index past the last page throws std::out_of_range
        // here, where the next line would otherwise name a passage that does not exist.
        static_cast<void>(page(index));
        // Index 1 is the page without questions. Passage numbers are the page's index plus one, so
        // the text's passages are numbered 1 and 3, with a gap.
        return index == 1 ? std::nullopt : std::optional<PassageId>({.set = "three", .number = index + 1});
    }

private:
    std::array<std::u16string_view, 3> pages_ = {u"واحد اثنان", u"ثلاثة", u"أربعة خمسة ستة"};
    // The fingerprint is a fixed text and not a hash of the pages; the run test needs only to find
    // it unchanged in the record. The page count must agree with pages_.
    TextIdentity identity_{.kind = TextSource::BuiltInPassages, .title = u"ثلاث", .fingerprint = "00", .pageCount = 3};
};

// A source that TrainerState must refuse, since there is no first page to show.
class NoPages final : public PageSource {
public:
    [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
    [[nodiscard]] auto pageCount() const -> std::size_t override { return 0; }
    [[nodiscard]] auto page(std::size_t /*index*/) const -> std::u16string_view override
    {
        throw std::out_of_range("none");
    }
    [[nodiscard]] auto passage(std::size_t /*index*/) const -> std::optional<PassageId> override
    {
        return std::nullopt;
    }

private:
    TextIdentity identity_;
};

// kTicksPerPage ticks move the run on by exactly one page; fewer leave it on the page it was
// showing.
void scroll(TrainerState& state, int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        state.scrollTick();
    }
}

TEST(PageSource, ARunShowsTheSourcesPagesInTurnAndCountsThem)
{
    TrainerState state(std::make_shared<ThreePages>());
    // Six-page mode would ask for a stop after the sixth page, and this run needs a seventh to
    // show the text starting over a second time.
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.activate();
    state.startRun(8);
    // Pages 1 to 7 of the run are pages 1, 2, 3, 1, 2, 3, 1 of the text: 2 + 1 + 3 words a round.
    const std::array<std::u16string_view, 7> shown
        = {u"واحد اثنان", u"ثلاثة", u"أربعة خمسة ستة", u"واحد اثنان", u"ثلاثة", u"أربعة خمسة ستة", u"واحد اثنان"};
    // In this run the slot is the run's page number modulo three: page 3 gives 0 and page 4 gives
    // 1 again.
    const std::array<int, 7> slots = {1, 2, 0, 1, 2, 0, 1};
    std::int64_t total = 0;
    for (std::size_t page = 0; page < shown.size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(state.readingText(), shown.at(page));
        total += CountWords(shown.at(page));
        // The total already includes the page now being shown, before it has scrolled by: 2, 3, 6,
        // 8, 9, 12, 14.
        EXPECT_EQ(state.totalWords(), total);
        EXPECT_EQ(state.pageSlot(), slots.at(page));
        // The last page gets a single tick so that the run stops on it. A full page of ticks would
        // bring up the text's second page, and lastPage would be 2.
        scroll(state, page + 1 < shown.size() ? kTicksPerPage : 1);
    }
    state.clockTick();
    state.stopRun();
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->textTitle, u"ثلاث");
    EXPECT_EQ(record->textFingerprint, "00");
    EXPECT_EQ(record->firstPage, 1);
    EXPECT_EQ(record->lastPage, 1) << "the seventh page of the run is the text's first";
    // These are page indices from zero, while the PassageIds below count from one. Pages shown in
    // both rounds appear once, as both results are sets.
    EXPECT_EQ(state.wholePassagesShown(), (std::set<std::size_t>{0, 2})) << "the second page has no questions";
    EXPECT_EQ(state.passagesShownWhole(),
        (std::set<PassageId>{{.set = "three", .number = 1}, {.set = "three", .number = 3}}));
}

TEST(PageSource, AChosenSourceWaitsForTheNextRun)
{
    TrainerState state;
    state.activate();
    state.startRun(8);
    // Chosen while a run is going on, so it must be held back until the next startRun.
    state.chooseSource(std::make_shared<ThreePages>());
    scroll(state, kTicksPerPage);
    EXPECT_EQ(state.readingText(), kPassages[1]) << "the run going on keeps its source";
    // Compares addresses: the run must still hold the very same source object, not just one with
    // equal text.
    EXPECT_EQ(&state.runSource(), &BuiltInPassages::source());
    state.startRun(8);
    EXPECT_EQ(state.readingText(), u"واحد اثنان");
    EXPECT_EQ(state.runSource().identity().title, u"ثلاث");
}

TEST(PageSource, ARunNeedsASourceWithPages)
{
    // The explicit pointer type makes this a null source, refused with the same exception as a
    // source without pages.
    EXPECT_THROW(TrainerState(std::shared_ptr<const PageSource>{}), std::invalid_argument);
    EXPECT_THROW(TrainerState(std::make_shared<NoPages>()), std::invalid_argument);
    TrainerState state;
    EXPECT_THROW(state.chooseSource(std::make_shared<NoPages>()), std::invalid_argument);
    EXPECT_EQ(&state.runSource(), &BuiltInPassages::source()) << "a refused source changes nothing";
}

TEST(BuiltInPassages, NameThemselvesAndTheirPassages)
{
    const BuiltInPassages& passages = BuiltInPassages::source();
    EXPECT_EQ(passages.identity().kind, TextSource::BuiltInPassages);
    EXPECT_EQ(passages.identity().title, u"صحبة الكتاب");
    EXPECT_TRUE(std::u16string_view(kPassages[0]).starts_with(passages.identity().title)) << "the article's heading";
    EXPECT_EQ(passages.identity().pageCount, 6);
    // The fingerprint covers all the passages in order, so an edit to one of them gives the
    // article another fingerprint.
    EXPECT_EQ(passages.identity().fingerprint, textFingerprint(kPassages));
    ASSERT_EQ(passages.pageCount(), kPassageCount);
    for (std::size_t page = 0; page < kPassageCount; ++page) {
        EXPECT_EQ(passages.page(page), kPassages.at(page));
        EXPECT_EQ(passages.passage(page), testing::builtInPassage(page));
    }
    // kPassageCount is the first index past the end. The cast discards a [[nodiscard]] result that
    // is not wanted.
    EXPECT_THROW(static_cast<void>(passages.page(kPassageCount)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(passages.passage(kPassageCount)), std::out_of_range);
}

TEST(OwnText, IsOnePageNamedByItsOpeningWords)
{
    const OwnText text(u"  صحبة\r\nالكتاب  خير ");
    EXPECT_EQ(text.identity().kind, TextSource::OwnText);
    // For the title, each run of spaces and line breaks becomes one space and the ends are
    // trimmed; the page itself keeps the text exactly as given.
    EXPECT_EQ(text.identity().title, u"صحبة الكتاب خير");
    EXPECT_EQ(text.identity().pageCount, 1);
    EXPECT_EQ(text.pageCount(), 1U);
    EXPECT_EQ(text.page(0), u"  صحبة\r\nالكتاب  خير ");
    // With no PassageId there is nothing to look up questions by.
    EXPECT_EQ(text.passage(0), std::nullopt);
    EXPECT_THROW(static_cast<void>(text.page(1)), std::out_of_range);
    EXPECT_NE(OwnText::identityOf(u"صحبة الكتاب خير").fingerprint, text.identity().fingerprint)
        << "the same words, spaced otherwise, are another text";
}

TEST(QuestionBank, FilesASetsQuestionsUnderItsPassagesNamesOnce)
{
    const Question question{.prompt = u"؟", .answers = {u"أ", u"ب", u"ج", u"د"}, .rightAnswer = 1};
    QuestionBank bank;
    // The outer list is the set's passages, numbered from 1 by position, and each inner list holds
    // one passage's questions: passage 1 gets one, passage 2 gets two, and there is no passage 3.
    bank.addSet("set-2", {{question}, {question, question}});
    EXPECT_EQ(bank.at({.set = "set-2", .number = 2}).size(), 2U);
    EXPECT_FALSE(bank.contains({.set = "set-2", .number = 3}));
    EXPECT_THROW(bank.addSet("set-2", {{question}}), std::invalid_argument) << "a set once";
    // Refused in turn: an empty name, a capital, a space, a colon, a comma and letters outside
    // ASCII. The hyphen and digit of "set-2" are accepted above.
    for (const char* name : {"", "Set", "set 2", "set:2", "set,2", "مجموعة"}) {
        EXPECT_FALSE(QuestionBank::isSetName(name)) << name;
        EXPECT_THROW(bank.addSet(name, {{question}}), std::invalid_argument) << name;
    }
    EXPECT_TRUE(QuestionBank::isSetName(kBuiltInSet));
}

struct FingerprintCase {
    const char* name;
    // The views point into string literals, which last for the whole program, so the rows may be
    // copied freely.
    std::vector<std::u16string_view> pages;
    const char* fingerprint;
};

void PrintTo(const FingerprintCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class Fingerprints : public ::testing::TestWithParam<FingerprintCase> { };

// The values are FNV-1a's over the pages' UTF-16 bytes, low byte first, each page closed by a
// zero unit, worked out apart from the program: a change here makes journals kept before it
// name their texts otherwise.
TEST_P(Fingerprints, AreTheHashOfThePagesUnits)
{
    EXPECT_EQ(textFingerprint(GetParam().pages), GetParam().fingerprint);
}

// With no pages nothing is hashed, which leaves FNV-1a's 64-bit offset basis. The closing zero
// unit is what separates the last two rows: a b 0 c 0 against a 0 b c 0. Without it both would
// hash the same three letters.
INSTANTIATE_TEST_SUITE_P(TextFingerprint, Fingerprints,
    ::testing::Values(FingerprintCase{"NoPagesIsTheStartingValue", {}, "cbf29ce484222325"},
        FingerprintCase{"OneLatinLetter", {u"a"}, "ac804b820e4fe984"},
        FingerprintCase{"AnArabicWord", {u"كتاب"}, "6d3de5ceb6e0806b"},
        FingerprintCase{"PagesSplitOneWay", {u"ab", u"c"}, "67c1c2be59716b55"},
        FingerprintCase{"TheSameLettersSplitAnotherWay", {u"a", u"bc"}, "381435a5014ba985"}),
    [](const ::testing::TestParamInfo<FingerprintCase>& row) { return row.param.name; });

} // namespace
} // namespace lamha
