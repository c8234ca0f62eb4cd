/*
 * Tests for the shelf of texts a learner has opened and for the learner's saved choices, both kept
 * through one Journal in an SQLite file. They cover what is stored and in which order it is
 * listed, which values are refused, and what happens when a file is opened again with the same or
 * other bytes. The last test takes an older journal file, has Journal bring it up to date and then
 * uses the shelf and the choices on it. Most expectations compare the whole list of texts, so a
 * side effect on another text or field shows up as well.
 */
#include "TextShelf.h"
#include "BuiltInPassages.h"
#include "Journal.h"
#include "LearnerChoices.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

using testing::TemporaryFolder;

namespace fs = std::filesystem;

constexpr std::int32_t kCairoSummer = 3 * 3600;

// The text with a reading and a place in the middle. Because it has been read, it is listed before
// an unread essay().
auto novel() -> ShelvedText
{
    return {
        .path = "/home/hoda/كتب/الأيام.txt",
        .title = u"الأيام",
        .encoding = "windows-1256",
        .byteSize = 412300,
        .fingerprint = "0123456789abcdef",
        .pageCount = 412,
        .placeReached = 37,
        .lastRead = RecordedAt{1714727600, kCairoSummer},
    };
}

// The unread text. Its three pages make 0 to 2 the valid places, which the tests of the limits
// build on.
auto essay() -> ShelvedText
{
    return {
        .path = "/home/hoda/مقالة.epub",
        .title = u"في الأدب الجاهلي",
        .encoding = "utf-8",
        .byteSize = 90210,
        .fingerprint = "fedcba9876543210",
        .pageCount = 3,
        .placeReached = 0,
        .lastRead = std::nullopt,
    };
}

auto rawExecute(const fs::path& file, const std::string& sql) -> bool
{
    sqlite3* database = nullptr;
    // The SQL runs just when the file was opened.
    bool done = sqlite3_open(file.c_str(), &database) == SQLITE_OK
        && sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The close stands first in the condition so that it happens even when a step before it
    // failed; SQLite can hand out a connection that needs closing although opening went wrong.
    done = sqlite3_close(database) == SQLITE_OK && done;
    return done;
}

// The order of the members matters: file is built from folder, journal from file, and shelf works
// on journal. Destruction runs the other way, so the journal is gone before the folder is deleted.
class ShelfInAFolder : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Nothing here makes the folder "lamha"; that is left to Journal.
    fs::path file = folder.path() / "lamha" / "journal.sqlite3";
    Journal journal{file};
    TextShelf shelf{journal};
};

using Shelf = ShelfInAFolder;

TEST_F(Shelf, KeepsEveryFieldOfATextAndAPathThatIsNoUtf8ByteForByte)
{
    ShelvedText odd = essay();
    // These bytes are not valid UTF-8, so a path passed through a text conversion on its way to
    // the database would come back changed.
    odd.path = fs::path(std::string("/tmp/\xE3\xC7\xDE\xC7\xE1\xC9.txt")); // a Windows-1256 name
    odd.title = u"عنوان فيه \u200F علامة اتجاه";
    ASSERT_TRUE(shelf.remember(novel()).done());
    ASSERT_TRUE(shelf.remember(odd).done());
    const JournalOutcome<std::vector<ShelvedText>> kept = shelf.texts();
    ASSERT_TRUE(kept.done());
    EXPECT_EQ(kept.problem, std::nullopt);
    // novel() comes first because it has been read, although odd was remembered later.
    EXPECT_EQ(*kept.value, (std::vector<ShelvedText>{novel(), odd}));

    // Read again by another connection: nothing lived only in this one's memory.
    Journal again(file);
    EXPECT_EQ(TextShelf(again).texts().value, kept.value);
}

TEST_F(Shelf, ListsTheTextReadLastFirstThenTheOnesNeverReadNewestFirst)
{
    ShelvedText readEarlier = novel();
    readEarlier.path = "/a.txt";
    readEarlier.lastRead = RecordedAt{1000, 0};
    ShelvedText readLater = novel();
    readLater.path = "/b.txt";
    readLater.lastRead = RecordedAt{2000, 0};
    ShelvedText neverReadFirst = essay();
    neverReadFirst.path = "/c.txt";
    ShelvedText neverReadSecond = essay();
    neverReadSecond.path = "/d.txt";
    // The order of remembering is mixed on purpose, so neither group could come out right by being
    // listed as it was added.
    for (const ShelvedText& text : {neverReadFirst, readEarlier, neverReadSecond, readLater}) {
        ASSERT_TRUE(shelf.remember(text).done());
    }
    // Readings at 2000 and 1000 come first, latest in front. Then /d.txt stands before /c.txt,
    // because it was remembered later.
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{readLater, readEarlier, neverReadSecond, neverReadFirst}));

    // Place 2 is the last of the essay's three pages. The reading at 3000 is the latest, so the
    // text moves from the end of the list to its front.
    ASSERT_EQ(shelf.markRead("/c.txt", RecordedAt{3000, kCairoSummer}, 2).value, true);
    neverReadFirst.lastRead = RecordedAt{3000, kCairoSummer};
    neverReadFirst.placeReached = 2;
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{neverReadFirst, readLater, readEarlier, neverReadSecond}));
}

TEST_F(Shelf, RemembersAPathOnceWithWhatWasGivenLast)
{
    ASSERT_TRUE(shelf.remember(novel()).done());
    ASSERT_TRUE(shelf.remember(essay()).done());
    ShelvedText changed = novel();
    changed.byteSize = 5;
    changed.fingerprint = "aaaaaaaaaaaaaaaa";
    changed.pageCount = 1;
    changed.placeReached = 0;
    changed.encoding = "utf-8";
    // With the reading taken away both texts are unread, so their order shows which one the shelf
    // holds to be newer.
    changed.lastRead = std::nullopt;
    ASSERT_TRUE(shelf.remember(changed).done());
    // Remembering novel() again does not make it the newest: essay() was first added after it and
    // still comes first. A text removed and added anew would stand in front.
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{essay(), changed}))
        << "kept in the place of the first, not beside it";
}

TEST_F(Shelf, MovesThePlaceMarksReadAndRemovesOnlyTheTextItIsAskedOf)
{
    ASSERT_TRUE(shelf.remember(novel()).done());
    ASSERT_TRUE(shelf.remember(essay()).done());
    EXPECT_EQ(shelf.movePlace(essay().path, 2).value, true);
    // An unknown path is an answer and not a failure: the outcome holds false, where a refused
    // value leaves done() false.
    EXPECT_EQ(shelf.movePlace("/nowhere.txt", 0).value, false);
    EXPECT_EQ(shelf.markRead("/nowhere.txt", RecordedAt{1, 0}, 0).value, false);
    ShelvedText moved = essay();
    moved.placeReached = 2;
    // Moving the place does not count as a reading, so the essay stays unread and behind the
    // novel.
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{novel(), moved}));

    ASSERT_EQ(shelf.markRead(novel().path, RecordedAt{1714814000, kCairoSummer}, 0).value, true);
    ShelvedText read = novel();
    // Marking as read sets the place as well, here back from 37 to 0.
    read.placeReached = 0;
    read.lastRead = RecordedAt{1714814000, kCairoSummer};
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{read, moved}));

    EXPECT_EQ(shelf.remove(novel().path).value, true);
    // The second removal finds nothing and says so with false.
    EXPECT_EQ(shelf.remove(novel().path).value, false);
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{moved}));
}

struct RefusedText {
    const char* name;
    ShelvedText text;
};

void PrintTo(const RefusedText& row, std::ostream* stream)
{
    *stream << row.name;
}

// Takes a plain function pointer, which a lambda without captures converts to, so a row can state
// the one thing that differs from a valid essay().
auto with(void (*change)(ShelvedText&)) -> ShelvedText
{
    ShelvedText text = essay();
    change(text);
    return text;
}

// The shelf fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RefusedValue : public ShelfInAFolder, public ::testing::WithParamInterface<RefusedText> { };

TEST_P(RefusedValue, KeepsNothingAndLeavesTheTextKeptBefore)
{
    ASSERT_TRUE(shelf.remember(essay()).done());
    const JournalOutcome<bool> refused = shelf.remember(GetParam().text);
    EXPECT_FALSE(refused.done());
    ASSERT_TRUE(refused.problem.has_value());
    // Apart from the row with the empty path, the refused text has the path of the one kept, so a
    // half-done write would have replaced it.
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{essay()}));
}

// A fingerprint has to be 16 characters long, and capital letters are refused even at that length.
// Places count from 0, so with three pages 2 is the last one allowed and 3 is refused.
INSTANTIATE_TEST_SUITE_P(Values, RefusedValue,
    ::testing::Values(RefusedText{"EmptyPath", with([](ShelvedText& text) { text.path.clear(); })},
        RefusedText{"EmptyEncoding", with([](ShelvedText& text) { text.encoding.clear(); })},
        RefusedText{"NoBytes", with([](ShelvedText& text) { text.byteSize = 0; })},
        RefusedText{"ShortFingerprint", with([](ShelvedText& text) { text.fingerprint = "0123abcd"; })},
        RefusedText{"CapitalsInTheFingerprint", with([](ShelvedText& text) { text.fingerprint = "0123456789ABCDEF"; })},
        RefusedText{"NoPages", with([](ShelvedText& text) {
                        text.pageCount = 0;
                        // Place 0 is the lowest there is, so the page count is what gets this text
                        // refused.
                        text.placeReached = 0;
                    })},
        RefusedText{"APlaceBeforeTheFirstPage", with([](ShelvedText& text) { text.placeReached = -1; })},
        RefusedText{"APlacePastTheLastPage", with([](ShelvedText& text) { text.placeReached = 3; })}),
    [](const ::testing::TestParamInfo<RefusedText>& row) { return std::string(row.param.name); });

TEST_F(Shelf, RefusesToMoveThePlacePastEitherEndAndKeepsTheOldOne)
{
    ASSERT_TRUE(shelf.remember(novel()).done());
    // With 412 pages the last place is 411, so the page count itself is already one too far.
    EXPECT_FALSE(shelf.movePlace(novel().path, novel().pageCount).done());
    EXPECT_FALSE(shelf.movePlace(novel().path, -1).done());
    // The refusal covers the whole call: the time of reading is not taken over either, as the
    // comparison with novel() shows.
    EXPECT_FALSE(shelf.markRead(novel().path, RecordedAt{1, 0}, novel().pageCount).done());
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{novel()}));
}

struct OpenedAgain {
    const char* name;
    ShelvedText opened; // as the file reads now; its place and reading are not looked at
    bool keptFileExists; // whether the file of the text kept (novel()) is still there
    Reopening reopening;
    // In the order the shelf lists them: texts with a reading first.
    std::vector<ShelvedText> shelf; // after
};

void PrintTo(const OpenedAgain& row, std::ostream* stream)
{
    *stream << row.name;
}

auto novelWith(void (*change)(ShelvedText&)) -> ShelvedText
{
    ShelvedText text = novel();
    change(text);
    return text;
}

// Uses WithParamInterface for the same reason as RefusedValue: the fixture is already a Test.
class TextOpenedAgain : public ShelfInAFolder, public ::testing::WithParamInterface<OpenedAgain> { };

TEST_P(TextOpenedAgain, KeepsThePlaceOfTheSameBytesAndStartsOtherBytesAfresh)
{
    ASSERT_TRUE(shelf.remember(novel()).done());
    const bool exists = GetParam().keptFileExists;
    // The shelf asks the function passed in whether a file exists, so the row decides the answer
    // and no file has to be made at these paths.
    const JournalOutcome<Shelving> shelved
        = shelf.shelveOpened(GetParam().opened, [exists](const fs::path&) { return exists; });
    ASSERT_TRUE(shelved.done());
    EXPECT_EQ(shelved.value->reopening, GetParam().reopening);
    EXPECT_EQ(shelf.texts().value, GetParam().shelf);
    // The row's list holds the expected state of the opened text too; it is looked up by path,
    // since its position differs from row to row.
    const auto kept = std::find_if(GetParam().shelf.begin(), GetParam().shelf.end(),
        [](const ShelvedText& text) { return text.path == GetParam().opened.path; });
    // Without a match the iterator must not be followed, so the test stops here.
    ASSERT_NE(kept, GetParam().shelf.end());
    EXPECT_EQ(shelved.value->kept, *kept) << "as the shelf keeps it";
}

// Fingerprint and size together decide whether the bytes are the same. If they are, and the path
// is known, place and reading stay; if one of them differs at a known path, the text starts again.
// The same bytes at a new path are a move when the kept file is gone, and a new text when it is
// still there.
INSTANTIATE_TEST_SUITE_P(Files, TextOpenedAgain,
    ::testing::Values(OpenedAgain{"NewStartsOnItsFirstPageUnread", essay(), true, Reopening::New,
                          {novel(), novelWith([](ShelvedText& text) {
                               // Replaces the whole novel, so this entry is the essay as opened.
                               text = essay();
                               text.placeReached = 0;
                           })}},
        OpenedAgain{"TheSameBytesKeepThePlaceAndTheReading", novelWith([](ShelvedText& text) {
                        // The opened text comes without place and reading, yet the shelf is
                        // expected to hold 37 and the old time: both are taken from the kept
                        // entry.
                        text.placeReached = 0;
                        text.lastRead.reset();
                    }),
            true, Reopening::Unchanged, {novel()}},
        OpenedAgain{"FewerPagesInAnotherEncodingKeepTheLastPage", novelWith([](ShelvedText& text) {
                        text.pageCount = 20;
                        text.encoding = "iso-8859-6";
                        text.lastRead.reset();
                    }),
            true, Reopening::Unchanged, {novelWith([](ShelvedText& text) {
                text.pageCount = 20;
                // The kept place 37 lies beyond the 20 pages the text has now, so it is brought
                // down to the last one, 19. The reading stays, since the bytes are the same.
                text.placeReached = 19;
                text.encoding = "iso-8859-6";
            })}},
        OpenedAgain{"OtherBytesStartAgainUnread", novelWith([](ShelvedText& text) {
                        text.fingerprint = "1111111111111111";
                        // A place the shelf must ignore: the expected entry starts at 0, neither
                        // here nor at the old 37.
                        text.placeReached = 9;
                    }),
            true, Reopening::Changed, {novelWith([](ShelvedText& text) {
                text.fingerprint = "1111111111111111";
                text.placeReached = 0;
                text.lastRead.reset();
            })}},
        OpenedAgain{"AnotherSizeStartsAgain", novelWith([](ShelvedText& text) { text.byteSize = 412301; }), true,
            Reopening::Changed, {novelWith([](ShelvedText& text) {
                // One byte more than the 412300 kept is enough for a change, even with an equal
                // fingerprint.
                text.byteSize = 412301;
                text.placeReached = 0;
                text.lastRead.reset();
            })}},
        OpenedAgain{"TheSameBytesAtAPathWhoseFileIsGoneAreItMoved", novelWith([](ShelvedText& text) {
                        // The kept entry takes over this path and keeps place 37 and its reading,
                        // so the shelf still holds one text and not two.
                        text.path = "/media/hoda/الأيام.txt";
                        text.placeReached = 0;
                        text.lastRead.reset();
                    }),
            false, Reopening::Moved, {novelWith([](ShelvedText& text) { text.path = "/media/hoda/الأيام.txt"; })}},
        OpenedAgain{"TheSameBytesBesideAFileStillThereAreACopy", novelWith([](ShelvedText& text) {
                        text.path = "/media/hoda/الأيام.txt";
                        text.lastRead.reset();
                    }),
            true, Reopening::New, {novel(), novelWith([](ShelvedText& text) {
                                       text.path = "/media/hoda/الأيام.txt";
                                       // The opened text carries place 37 over from novel(), but a
                                       // new entry starts on its first page.
                                       text.placeReached = 0;
                                       text.lastRead.reset();
                                   })}}),
    [](const ::testing::TestParamInfo<OpenedAgain>& row) { return std::string(row.param.name); });

TEST_F(Shelf, ChoicesAreKeptUnderTheirNameAndAnEmptyNameIsRefused)
{
    LearnerChoices choices(journal);
    const JournalOutcome<std::optional<std::string>> none = choices.get(choice::kNextSource);
    ASSERT_TRUE(none.done());
    // A choice that was not made is no failure: the outcome is done and holds an empty optional.
    EXPECT_EQ(*none.value, std::nullopt);
    ASSERT_TRUE(choices.set(choice::kNextSource, "/home/hoda/كتب/الأيام.txt").done());
    ASSERT_TRUE(choices.set("another", "x").done());
    EXPECT_EQ(choices.get(choice::kNextSource).value, std::optional<std::string>("/home/hoda/كتب/الأيام.txt"));
    // Setting a name again replaces its value, and the choice stored under the other name is left
    // alone.
    ASSERT_TRUE(choices.set(choice::kNextSource, choice::kBuiltInSource).done());
    EXPECT_EQ(choices.get(choice::kNextSource).value, std::optional<std::string>(choice::kBuiltInSource));
    EXPECT_EQ(choices.get("another").value, std::optional<std::string>("x"));

    EXPECT_FALSE(choices.set("", "x").done());
    // Reading the empty name is allowed and finds nothing, which also shows that the refused write
    // left nothing behind.
    EXPECT_EQ(*choices.get("").value, std::nullopt);
}

// A layout-4 journal: the layouts up to it are the same steps today's journal takes, so a
// journal of today without what later layouts added and with the version set back is one.
TEST(LayoutFourJournal, KeepsEveryRunAndTakesTextsAndChoicesOnceBroughtUpToDate)
{
    TemporaryFolder folder;
    const fs::path file = folder.path() / "journal.sqlite3";
    // Declared outside the block below, because it has to outlive the first journal.
    std::vector<JournalEntry> before;
    {
        // The block ends this journal's life before the file is changed from outside, so the
        // statements below do not meet an open connection.
        Journal journal(file);
        const TextIdentity& builtIn = BuiltInPassages::source().identity();
        // The runs get the numbers 1 to 4, which the calls below use: run 2 receives a check and
        // run 4 is deleted.
        for (int run = 0; run < 4; ++run) {
            RunRecord record;
            record.speedOption = static_cast<std::size_t>(run);
            record.scrollInterval = 50;
            record.pagesFinished = run;
            record.totalWords = 100 + run;
            record.clockSeconds = 10;
            record.wordsPerMinuteText = u"600";
            record.wordsPerMinute = 600;
            record.textTitle = builtIn.title;
            record.textFingerprint = builtIn.fingerprint;
            record.lastPage = 1 + run;
            ASSERT_TRUE(journal.add(RecordedAt{1714727600 + run, kCairoSummer}, record).done());
        }
        // The effective speed is 600 * 2 / 3 = 400, from the answers themselves; the rounded 67
        // percent would give 402.
        ASSERT_TRUE(journal
                        .addCheck(2,
                            CheckRecord{.rightAnswers = 2,
                                .questions = 3,
                                .comprehensionPercent = 67,
                                .effectiveWordsPerMinute = 400,
                                .asked = {}})
                        .done());
        ASSERT_TRUE(journal.remove(4).done());
        // Taken after the check and the deletion, so it holds three runs, one of them with a
        // check.
        before = *journal.entries().value;
    }
    // The version number has to go back together with the tables and the column: it tells which
    // steps the file has already been through.
    ASSERT_TRUE(rawExecute(file,
        "DROP TABLE texts; DROP TABLE choices; ALTER TABLE runs DROP COLUMN reached_text_end;"
        " PRAGMA user_version = 4;"));

    // Opening the file again is what brings it up to date; nothing else is called for it.
    Journal journal(file);
    const JournalOutcome<std::vector<JournalEntry>> after = journal.entries();
    ASSERT_TRUE(after.done());
    EXPECT_EQ(after.problem, std::nullopt);
    // The dropped column has to be back by now, and the runs have to read just as they did before
    // it went.
    EXPECT_EQ(*after.value, before);
    TextShelf shelf(journal);
    // The tables of texts and choices were dropped, so an empty list that can be added to shows
    // that they were made anew.
    EXPECT_EQ(shelf.texts().value, std::vector<ShelvedText>());
    ASSERT_TRUE(shelf.remember(novel()).done());
    EXPECT_EQ(shelf.texts().value, (std::vector<ShelvedText>{novel()}));
    ASSERT_TRUE(LearnerChoices(journal).set(choice::kNextSource, novel().path.native()).done());
    // The highest number left is 3, so counting on from the runs still there would give 4 a second
    // time.
    EXPECT_GT(*journal.add(RecordedAt{1714900000, 0}, after.value->front().run).value, 4)
        << "a deleted run's number stays given";
}

} // namespace
} // namespace lamha
