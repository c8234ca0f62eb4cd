/*
 * Exercises the journal of runs against real SQLite files in temporary folders, from plain storage
 * to upgrades, damage, locks, full disks and several processes. Most tests write through Journal
 * and then look at the file a second way, with raw SQL or as bytes, so that a mistake shared by
 * Journal's writing and reading still shows. An outcome can carry a value and a problem together:
 * a run may be kept while the caller is told that a damaged file was set aside. Whatever needs
 * another process runs in a ChildProcess and reports over its channel or its exit status, outside
 * the test framework.
 */
#include "Journal.h"
#include "BuiltInPassages.h"
#include "ChildProcess.h"
#include "JournalCsv.h"
#include "LearnerChoices.h"
#include "OwnText.h"
#include "RunConstants.h"
#include "TemporaryFolder.h"
#include "TrainerState.h"
#include "Utf8.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace lamha {
namespace {

using testing::bytesOf;
using testing::Channel;
using testing::ChildProcess;
using testing::handToChild;
using testing::Privileges;
using testing::TemporaryFolder;
using testing::writeBytes;

namespace fs = std::filesystem;

constexpr std::int64_t kDay = std::int64_t{24} * 3600;
constexpr std::int64_t kFirstDay = 1714694400; // 2024-05-03 00:00 UTC
constexpr std::int32_t kCairoSummer = 3 * 3600;

// Moments grow with the day, so the day decides a run's place in the journal. The hour is in UTC;
// the offset is stored beside it and does not move the moment. For example at(1) is 1714694400 +
// 86400 + 32400 = 1714813200.
auto at(std::int64_t day, std::int64_t hour = 9) -> RecordedAt
{
    return {kFirstDay + day * kDay + hour * 3600, kCairoSummer};
}

// The expected title and fingerprint come from the program's own passages, so a change to those
// passages does not need a second change here.
auto builtInIdentity() -> const TextIdentity&
{
    return BuiltInPassages::source().identity();
}

// Six pages at the fastest speed that stopped by themselves at 0:1:32.
auto sixPageRun() -> RunRecord
{
    // The speed is computed the way the text shows it: 609 words in 1:32, taken as 1.533333
    // minutes, is about 397.174. The text field keeps fifteen digits of the same number.
    return {
        .exercise = ExerciseKind::Scrolling,
        .speedOption = 8,
        .scrollInterval = 5,
        .displayMode = DisplayMode::SixPages,
        .ending = RunEnding::StoppedAfterSixPages,
        .pagesFinished = 6,
        .totalWords = 609,
        .clockHours = 0,
        .clockMinutes = 1,
        .clockSeconds = 32,
        .wordsPerMinuteText = u"397.173999385652",
        .wordsPerMinute = 609 / 1.533333,
        .source = TextSource::BuiltInPassages,
        .ownTextWords = 0,
        .ownTextOpening = u"",
        .textTitle = builtInIdentity().title,
        .textFingerprint = builtInIdentity().fingerprint,
        .firstPage = 1,
        .lastPage = 6,
    };
}

// A run numbered by its total: the writers' and the killed child's records are told apart by it.
auto numberedRun(std::int64_t number, std::size_t writer = 0) -> RunRecord
{
    // The total of words serves as the run's number and the speed option as the writer's. The test
    // with two writers uses the speed option as an index into an array of two, so it must stay 0
    // or 1 there.
    RunRecord run = sixPageRun();
    run.speedOption = writer;
    run.totalWords = number;
    return run;
}

// What a child reports of an outcome: 0 when it was done, else one more than the failure.
template <typename Value> auto code(const JournalOutcome<Value>& outcome) -> int
{
    // The shift by one keeps the first failure of the enumeration apart from 0, which means done.
    // An outcome that is done gives 0 even when it carries a problem, as after a damaged file was
    // set aside.
    return outcome.done() ? 0 : 1 + static_cast<int>(outcome.problem->failure);
}

// Must stay in step with code(), since tests compare what a child computed there with what is
// computed here.
auto codeOf(JournalFailure failure) -> int
{
    return 1 + static_cast<int>(failure);
}

// Reads the file with SQLite itself, as any other program would.
auto rawQuery(const fs::path& file, const std::string& sql) -> std::string
{
    // Opens a connection of its own, read-only, so the query cannot create the file. It answers
    // the first column of the first row as text: \"NULL\" for a null value and \"(no answer)\"
    // when the file does not open, the statement does not compile or no row comes.
    sqlite3* database = nullptr;
    std::string answer = "(no answer)";
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)); // NOLINT
            // The length comes from SQLite and not from a terminating zero, so a text with a zero
            // byte inside would be kept whole.
            answer = text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)))
                                     : std::string("NULL");
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a connection even when opening fails, so it is closed on every path;
    // closing a null one does nothing.
    sqlite3_close(database);
    return answer;
}

// Runs one or more statements on a connection that may create the file, but not its folder:
// callers make that first. Success needs the close to succeed as well, which is why the close
// comes before the && and runs after a failure too.
auto rawExecute(const fs::path& file, const std::string& sql) -> bool
{
    sqlite3* database = nullptr;
    bool done = sqlite3_open(file.c_str(), &database) == SQLITE_OK
        && sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    done = sqlite3_close(database) == SQLITE_OK && done;
    return done;
}

// Tests compare the set of names before and after, which reveals a log file or a set-aside copy
// appearing beside the journal.
auto namesIn(const fs::path& folder) -> std::set<std::string>
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A journal of runs, closed again, so that its log has gone back into the file. Its failure is
// fatal to the caller only when wrapped in ASSERT_NO_FATAL_FAILURE.
auto journalWithRuns(const fs::path& file, int runs) -> void
{
    // Run number n is written at day n, so the order by time and the order by number agree. The
    // journal closes at the end of the function, before callers touch the file's bytes.
    Journal journal(file);
    for (int run = 0; run < runs; ++run) {
        ASSERT_TRUE(journal.add(at(run), numberedRun(run)).done());
    }
}

// Gives each test a folder of its own and a path for a journal in it. Neither the file nor its
// \"lamha\" folder exists at first: Journal makes them, or the test does when it needs an older,
// foreign or spoiled file there.
class JournalInAFolder : public ::testing::Test {
protected:
    // Must be declared before the file, whose initial value is built from this folder's path.
    TemporaryFolder folder;
    fs::path file = folder.path() / "lamha" / "journal.sqlite3";
};

using JournalRecords = JournalInAFolder;

TEST_F(JournalRecords, RoundTripEveryFieldAndTheResultTextByteForByte)
{
    const RunRecord builtIn = sixPageRun();
    const RunRecord own{
        .exercise = ExerciseKind::Scrolling,
        .speedOption = 1,
        .scrollInterval = 70,
        .displayMode = DisplayMode::Continuous,
        .ending = RunEnding::StopPressed,
        .pagesFinished = 2,
        .totalWords = 302,
        .clockHours = 1,
        .clockMinutes = 0,
        .clockSeconds = 30,
        .wordsPerMinuteText = u"4.99173553719008",
        .wordsPerMinute = 302 / 60.5,
        .source = TextSource::OwnText,
        .ownTextWords = 8,
        .ownTextOpening = u"الأوَّل «الثاني», \"ثالث\" \U0001D400…",
        .textTitle = u"عنوان, \"مقتبس\"\r\n\U0001D400",
        .textFingerprint = OwnText::identityOf(u"الأوَّل «الثاني»").fingerprint,
        .firstPage = 1,
        .lastPage = 1,
    };
    // 59 seconds after midnight with an offset of -4:30, so both the negative offset and its half
    // hour have to survive storage.
    const RecordedAt west{kFirstDay + 3 * kDay + 59, -(4 * 3600 + 30 * 60)};
    std::int64_t firstId = 0;
    std::int64_t secondId = 0;
    {
        // The block closes the journal, so the entries compared below come from the file and not
        // from anything the writing object still holds.
        Journal journal(file);
        const JournalOutcome<std::int64_t> first = journal.add(at(1), builtIn);
        const JournalOutcome<std::int64_t> second = journal.add(west, own);
        ASSERT_TRUE(first.done());
        ASSERT_TRUE(second.done());
        EXPECT_EQ(first.problem, std::nullopt);
        firstId = *first.value;
        secondId = *second.value;
        EXPECT_NE(firstId, secondId);
    }
    Journal reopened(file);
    const JournalOutcome<std::vector<JournalEntry>> read = reopened.entries();
    ASSERT_TRUE(read.done());
    ASSERT_EQ(read.value->size(), 2U);
    // The run of day 1 comes before the one of day 3. An absent check must read as none, not as a
    // check full of zeros.
    EXPECT_EQ(read.value->at(0), (JournalEntry{firstId, at(1), builtIn, std::nullopt}));
    EXPECT_EQ(read.value->at(1), (JournalEntry{secondId, west, own, std::nullopt}));

    // What another program reads in the file: the same bytes, in UTF-8.
    EXPECT_EQ(rawQuery(file, "SELECT words_per_minute_text FROM runs WHERE id = " + std::to_string(firstId)),
        "397.173999385652");
    // The letter that takes two units in UTF-16 must be one four-byte sequence in the file, F0 9D
    // 90 80. Writing each half by itself would give bytes that are not valid UTF-8.
    EXPECT_EQ(rawQuery(file, "SELECT own_text_opening FROM runs WHERE id = " + std::to_string(secondId)),
        "الأوَّل «الثاني», \"ثالث\" \xF0\x9D\x90\x80…");
    // The record holds 0 words of an own text, but a run over the built-in passages stores NULL
    // there, so other programs can tell \"no own text\" from a count.
    EXPECT_EQ(rawQuery(file, "SELECT own_text_words IS NULL FROM runs WHERE id = " + std::to_string(firstId)), "1");
    EXPECT_EQ(rawQuery(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(rawQuery(file, "PRAGMA user_version"), std::to_string(Journal::kSchemaVersion));
}

TEST_F(JournalRecords, ComeOldestFirstAndEqualMomentsInTheOrderWritten)
{
    Journal journal(file);
    // Written in the order of days 3, 1, 2, 2. The two runs of day 2 share their moment, so only
    // their numbers can decide that secondA comes before secondB.
    const std::int64_t third = *journal.add(at(3), numberedRun(3)).value;
    const std::int64_t first = *journal.add(at(1), numberedRun(1)).value;
    const std::int64_t secondA = *journal.add(at(2), numberedRun(20)).value;
    const std::int64_t secondB = *journal.add(at(2), numberedRun(21)).value;
    const std::vector<JournalEntry> entries = *journal.entries().value;
    std::vector<std::int64_t> ids;
    ids.reserve(entries.size());
    for (const JournalEntry& entry : entries) {
        ids.push_back(entry.id);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{first, secondA, secondB, third}));
}

TEST_F(JournalRecords, AreDeletedOneByOneOrAllAndNumbersAreNeverGivenAgain)
{
    Journal journal(file);
    const std::int64_t first = *journal.add(at(1), numberedRun(1)).value;
    const std::int64_t second = *journal.add(at(2), numberedRun(2)).value;
    const std::int64_t third = *journal.add(at(3), numberedRun(3)).value;

    // The newest run is deleted on purpose: its number is the highest, and a table that simply
    // counts on from the highest row left would give that number to the next run.
    EXPECT_EQ(journal.remove(third).value, true);
    // Deleting a run that is not there is an answer, not a failure: the value is false.
    EXPECT_EQ(journal.remove(third).value, false) << "it is gone already";
    std::vector<JournalEntry> entries = *journal.entries().value;
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].id, first);
    EXPECT_EQ(entries[1].id, second);

    const std::int64_t fourth = *journal.add(at(4), numberedRun(4)).value;
    EXPECT_GT(fourth, third) << "a deleted run's number is not reused";

    // Clearing answers how many runs it deleted. Four were added and one was removed before, which
    // leaves the first, the second and the fourth.
    EXPECT_EQ(journal.clear().value, 3);
    EXPECT_TRUE(journal.entries().value->empty());
    EXPECT_TRUE(fs::exists(file)) << "clearing keeps the file";
    EXPECT_TRUE(journal.add(at(5), numberedRun(5)).done());
}

TEST_F(JournalRecords, WriteTheirFolderForTheUserAlone)
{
    Journal journal(file);
    ASSERT_TRUE(journal.add(at(0), sixPageRun()).done());
    // Masking with all permission bits leaves out the special ones, so the comparison is about
    // read, write and execute alone: all three for the owner and none for anybody else.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// The layout the first version of the journal wrote, and a run in it.
constexpr const char* kVersionOneFile
    = "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, recorded_unix_time INTEGER NOT NULL,"
      " recorded_utc_offset INTEGER NOT NULL, speed_option INTEGER NOT NULL, scroll_interval INTEGER NOT NULL,"
      " display_mode TEXT NOT NULL CHECK (display_mode IN ('six-pages', 'continuous')),"
      " stopped_after_six_pages INTEGER NOT NULL CHECK (stopped_after_six_pages IN (0, 1)),"
      " pages_finished INTEGER NOT NULL, total_words INTEGER NOT NULL, clock_hours INTEGER NOT NULL,"
      " clock_minutes INTEGER NOT NULL, clock_seconds INTEGER NOT NULL, words_per_minute_text TEXT NOT NULL,"
      " words_per_minute REAL NOT NULL, own_text_words INTEGER, own_text_opening TEXT);"
      "INSERT INTO runs VALUES (7, 1714727600, 10800, 3, 50, 'continuous', 0, 4, 403, 0, 2, 15,"
      " '179.111111111111', 179.111111111111, 12, 'نص من عندي');"
      "INSERT INTO runs VALUES (9, 1714814000, 10800, 8, 5, 'six-pages', 1, 6, 609, 0, 1, 32,"
      " '397.173999385652', 397.173999385652, NULL, NULL);"
      "PRAGMA user_version = 1;";

// The second version's: the first with its index by time.
const std::string kVersionTwoFile = std::string(kVersionOneFile)
    + "CREATE INDEX runs_by_time ON runs (recorded_unix_time, id);"
      "PRAGMA user_version = 2;";

// The third version's: the second with the four columns of a run's check.
const std::string kVersionThreeFile = kVersionTwoFile
    + "ALTER TABLE runs ADD COLUMN check_right_answers INTEGER;"
      "ALTER TABLE runs ADD COLUMN check_questions INTEGER;"
      "ALTER TABLE runs ADD COLUMN comprehension_percent INTEGER;"
      "ALTER TABLE runs ADD COLUMN effective_words_per_minute REAL;"
      "PRAGMA user_version = 3;";

// A layout is given as the SQL that builds it, with two runs inside: number 7 over an own text and
// number 9 over the built-in passages.
struct OlderLayout {
    const char* name;
    std::string file;
};

void PrintTo(const OlderLayout& layout, std::ostream* stream)
{
    *stream << layout.name;
}

class OlderJournal : public JournalInAFolder, public ::testing::WithParamInterface<OlderLayout> { };

// The runs are compared with what the newest layout says of them, including values the old file
// had no column for. The title, the fingerprint and the page range must therefore come from the
// upgrade.
TEST_P(OlderJournal, KeepsEveryRunWithoutACheckWhileTheFileIsBroughtUpToDate)
{
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(rawExecute(file, GetParam().file));
    // The first use brings the file up to date, here a reading. It reports no problem, so an
    // upgrade is not something the user is told of.
    Journal journal(file);
    const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
    ASSERT_TRUE(read.done());
    EXPECT_EQ(read.problem, std::nullopt);
    ASSERT_EQ(read.value->size(), 2U);
    const JournalEntry& kept = read.value->front();
    EXPECT_EQ(kept.id, 7);
    EXPECT_EQ(kept.recordedAt, (RecordedAt{1714727600, 10800}));
    EXPECT_EQ(kept.run.displayMode, DisplayMode::Continuous);
    EXPECT_EQ(kept.run.wordsPerMinuteText, u"179.111111111111");
    EXPECT_EQ(kept.run.source, TextSource::OwnText);
    EXPECT_EQ(kept.run.ownTextOpening, u"نص من عندي");
    // The old columns hold the opening and nothing else to name the text by. The fingerprint reads
    // as an empty string because it cannot be worked out from an opening alone.
    EXPECT_EQ(kept.run.textTitle, u"نص من عندي") << "an own text is named by its opening";
    EXPECT_EQ(kept.run.textFingerprint, "") << "and its fingerprint was never kept";
    EXPECT_EQ(kept.run.firstPage, 1);
    EXPECT_EQ(kept.run.lastPage, 1);
    EXPECT_EQ(read.value->back().id, 9);
    EXPECT_EQ(read.value->back().run.totalWords, 609);
    EXPECT_EQ(read.value->back().run.source, TextSource::BuiltInPassages);
    EXPECT_EQ(read.value->back().run.textTitle, builtInIdentity().title);
    EXPECT_EQ(read.value->back().run.textFingerprint, builtInIdentity().fingerprint);
    EXPECT_EQ(read.value->back().run.firstPage, 1);
    // A run that stopped by itself after six pages began on page 1 and ended on page 6, although
    // the old row only counted the finished pages.
    EXPECT_EQ(read.value->back().run.lastPage, 6);
    for (const JournalEntry& entry : *read.value) {
        EXPECT_EQ(entry.check, std::nullopt) << "run " << entry.id;
    }
    EXPECT_EQ(rawQuery(file,
                  "SELECT count(*) FROM runs WHERE check_right_answers IS NULL AND check_questions IS NULL"
                  " AND comprehension_percent IS NULL AND effective_words_per_minute IS NULL"),
        "2");
    EXPECT_EQ(rawQuery(file, "PRAGMA user_version"), std::to_string(Journal::kSchemaVersion));
    // The upgrades after the second layout must leave exactly one index by time, whether the file
    // came with it or got it on the way.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'runs_by_time'"), "1");
    // An older layout is not damage, so no copy may have been set aside.
    EXPECT_EQ(namesIn(file.parent_path()).count("journal-damaged-1.sqlite3"), 0U);

    // The upgraded file takes runs and checks as a new one does.
    const std::int64_t added = *journal.add(at(3), sixPageRun()).value;
    // Numbers go on after the highest old one, 9.
    EXPECT_GT(added, 9);
    const CheckRecord check{
        .rightAnswers = 2, .questions = 3, .comprehensionPercent = 67, .effectiveWordsPerMinute = 1, .asked = {}};
    // Run 7 came without a check, so it can still take its first one.
    EXPECT_EQ(journal.addCheck(7, check).value, true);
    EXPECT_EQ(journal.entries().value->front().check, check);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OlderJournal,
    ::testing::Values(OlderLayout{"First", kVersionOneFile}, OlderLayout{"Second", kVersionTwoFile},
        OlderLayout{"Third", kVersionThreeFile}),
    [](const ::testing::TestParamInfo<OlderLayout>& row) { return std::string(row.param.name); });

using JournalChecks = JournalInAFolder;

// 14 of 18 right after the six-page run.
auto fourteenOfEighteen() -> CheckRecord
{
    // Three questions for each of six passages make the 18 questions: numbers 1, 4 and 6 of
    // passage 1, then the same of passage 2, and so on. The order counts, since the list is
    // compared as a vector after it was read back.
    std::vector<AskedQuestion> asked;
    for (std::size_t passage = 1; passage <= 6; ++passage) {
        for (const std::size_t number : {1U, 4U, 6U}) {
            asked.push_back({.passage = {.set = "built-in", .number = passage}, .number = number});
        }
    }
    // 14 / 18 is 77.8 %, kept as the whole number 78. The speed multiplies before it divides, as
    // the SQL comparison further down does; another order could differ in the last bit and fail
    // that exact comparison.
    return {.rightAnswers = 14,
        .questions = 18,
        .comprehensionPercent = 78,
        .effectiveWordsPerMinute = sixPageRun().wordsPerMinute * 14 / 18,
        .asked = asked};
}

// A layout-3 journal as the program of that layout left it: the three steps up to the check's
// columns, in write-ahead-log mode.
constexpr const char* kVersionThreeLayout
    = "PRAGMA journal_mode = WAL;"
      "CREATE TABLE runs (id INTEGER PRIMARY KEY AUTOINCREMENT, recorded_unix_time INTEGER NOT NULL,"
      " recorded_utc_offset INTEGER NOT NULL, speed_option INTEGER NOT NULL, scroll_interval INTEGER NOT NULL,"
      " display_mode TEXT NOT NULL CHECK (display_mode IN ('six-pages', 'continuous')),"
      " stopped_after_six_pages INTEGER NOT NULL CHECK (stopped_after_six_pages IN (0, 1)),"
      " pages_finished INTEGER NOT NULL, total_words INTEGER NOT NULL, clock_hours INTEGER NOT NULL,"
      " clock_minutes INTEGER NOT NULL, clock_seconds INTEGER NOT NULL, words_per_minute_text TEXT NOT NULL,"
      " words_per_minute REAL NOT NULL, own_text_words INTEGER, own_text_opening TEXT);"
      "CREATE INDEX runs_by_time ON runs (recorded_unix_time, id);"
      "ALTER TABLE runs ADD COLUMN check_right_answers INTEGER;"
      "ALTER TABLE runs ADD COLUMN check_questions INTEGER;"
      "ALTER TABLE runs ADD COLUMN comprehension_percent INTEGER;"
      "ALTER TABLE runs ADD COLUMN effective_words_per_minute REAL;"
      "PRAGMA user_version = 3;";

// Keeps a run, and its check when it has one, with the statements the journal of layout 3 ran;
// the fields that layout had no column for are left out. Answers the run's number, or 0.
auto addAsLayoutThree(const fs::path& file, RecordedAt when, const RunRecord& run,
    const std::optional<CheckRecord>& check) -> std::int64_t
{
    // Writes with plain SQLite, because Journal would bring the file to the newest layout as soon
    // as it was used. The id stays 0 unless the insert succeeds, and goes back to 0 when the check
    // cannot be attached.
    sqlite3* database = nullptr;
    std::int64_t id = 0;
    if (sqlite3_open(file.c_str(), &database) == SQLITE_OK) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database,
            "INSERT INTO runs (recorded_unix_time, recorded_utc_offset, speed_option, scroll_interval,"
            " display_mode, stopped_after_six_pages, pages_finished, total_words, clock_hours, clock_minutes,"
            " clock_seconds, words_per_minute_text, words_per_minute, own_text_words, own_text_opening)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &insert, nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the text while it is bound. The strings passed here
        // are temporaries that are gone before the statement runs.
        const auto bindText = [insert](int parameter, const std::string& text) {
            sqlite3_bind_text(insert, parameter, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        };
        // Counts through the placeholders from 1, so the order of the bindings has to follow the
        // order of the columns in the statement.
        int parameter = 1;
        sqlite3_bind_int64(insert, parameter++, when.unixSeconds);
        sqlite3_bind_int64(insert, parameter++, when.utcOffsetSeconds);
        sqlite3_bind_int64(insert, parameter++, static_cast<std::int64_t>(run.speedOption));
        sqlite3_bind_int64(insert, parameter++, run.scrollInterval);
        bindText(parameter++, run.displayMode == DisplayMode::Continuous ? "continuous" : "six-pages");
        // Layout 3 knows one flag for the ending. A run that reached a text's end would be written
        // as 0, the same as one that was stopped by hand.
        sqlite3_bind_int64(insert, parameter++, run.ending == RunEnding::StoppedAfterSixPages ? 1 : 0);
        sqlite3_bind_int64(insert, parameter++, run.pagesFinished);
        sqlite3_bind_int64(insert, parameter++, run.totalWords);
        sqlite3_bind_int64(insert, parameter++, run.clockHours);
        sqlite3_bind_int64(insert, parameter++, run.clockMinutes);
        sqlite3_bind_int64(insert, parameter++, run.clockSeconds);
        bindText(parameter++, toUtf8(run.wordsPerMinuteText));
        sqlite3_bind_double(insert, parameter++, run.wordsPerMinute);
        // For the built-in passages the last two placeholders stay unbound, and SQLite takes an
        // unbound parameter as NULL.
        if (run.source == TextSource::OwnText) {
            sqlite3_bind_int64(insert, parameter++, run.ownTextWords);
            bindText(parameter++, toUtf8(run.ownTextOpening));
        }
        if (sqlite3_step(insert) == SQLITE_DONE) {
            id = sqlite3_last_insert_rowid(database);
        }
        sqlite3_finalize(insert);
        if (id != 0 && check) {
            sqlite3_stmt* update = nullptr;
            sqlite3_prepare_v2(database,
                "UPDATE runs SET check_right_answers = ?, check_questions = ?, comprehension_percent = ?,"
                " effective_words_per_minute = ? WHERE id = ? AND check_questions IS NULL",
                -1, &update, nullptr);
            sqlite3_bind_int64(update, 1, check->rightAnswers);
            sqlite3_bind_int64(update, 2, check->questions);
            sqlite3_bind_int64(update, 3, check->comprehensionPercent);
            sqlite3_bind_double(update, 4, check->effectiveWordsPerMinute);
            sqlite3_bind_int64(update, 5, id);
            // The update must change exactly one row. A statement that matches none still finishes
            // with success, so the count of changes is what shows that the check went in.
            if (sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(database) != 1) {
                id = 0;
            }
            sqlite3_finalize(update);
        }
    }
    sqlite3_close(database);
    return id;
}

// Starts each test from an empty journal of layout 3 whose number is in the file, so the first use
// of Journal has to upgrade it.
class LayoutThreeJournal : public JournalInAFolder {
protected:
    // A failed assertion here ends the setup and keeps the test's body from running on a file that
    // was not built.
    void SetUp() override
    {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(rawExecute(file, kVersionThreeLayout));
    }
};

// A run of the built-in passages, Stop pressed in continuous mode with pages finished: its box
// showed the page after the last one finished.
auto continuousRun(std::int64_t pagesFinished, std::int64_t lastPage) -> RunRecord
{
    // The built-in passages come round again after six, so the caller gives both numbers: with 8
    // pages finished the box shows page 3, since 8 mod 6 is 2 and pages count from 1. With 5
    // finished it shows page 6, and with 6 it is back at page 1.
    RunRecord run = sixPageRun();
    run.speedOption = 3;
    run.scrollInterval = 50;
    run.displayMode = DisplayMode::Continuous;
    run.ending = RunEnding::StopPressed;
    run.pagesFinished = pagesFinished;
    // A plain rule for the words, 100 for each page finished and 100 for the page on view: 8 pages
    // finished give 900.
    run.totalWords = 100 * (pagesFinished + 1);
    run.wordsPerMinuteText = u"179.111111111111";
    run.wordsPerMinute = 179.111111111111;
    run.lastPage = lastPage;
    return run;
}

// A run over a text of the user's, as layout 4 names what layout 3 kept of it: by its opening,
// its one page, and no fingerprint.
auto ownTextRun(std::int64_t pagesFinished, std::u16string opening) -> RunRecord
{
    // The last page is 1 however many pages were finished, because a run over an own text is kept
    // as having that one page.
    RunRecord run = continuousRun(pagesFinished, 1);
    run.source = TextSource::OwnText;
    run.ownTextWords = 12;
    // The opening is copied here before the next line moves it into the title; swapped, the
    // opening would be taken from a string already moved away.
    run.ownTextOpening = opening;
    run.textTitle = std::move(opening);
    run.textFingerprint.clear();
    return run;
}

TEST_F(LayoutThreeJournal, KeepsEveryRunAndCheckAndNamesTheTextEachRead)
{
    // Six-page mode, but stopped by hand on the first page. The upgrade must not conclude from the
    // mode alone that such a run reached page 6.
    RunRecord sixPagesStopped = sixPageRun();
    sixPagesStopped.ending = RunEnding::StopPressed;
    sixPagesStopped.pagesFinished = 0;
    sixPagesStopped.totalWords = 85;
    sixPagesStopped.lastPage = 1;
    CheckRecord check = fourteenOfEighteen();
    check.asked.clear(); // layout 3 did not keep which questions were asked
    const CheckRecord ownCheck{.rightAnswers = 1,
        .questions = 3,
        .comprehensionPercent = 33,
        .effectiveWordsPerMinute = 179.111111111111 / 3,
        .asked = {}};
    // Each run as layout 4 reads it back; layout 3 was given its older fields alone.
    const std::vector<JournalEntry> written = {
        {0, at(1), sixPageRun(), check},
        {0, at(2), continuousRun(8, 3), std::nullopt},
        {0, at(3), sixPagesStopped, check},
        {0, at(4), continuousRun(5, 6), std::nullopt},
        {0, at(5), continuousRun(6, 1), check},
        {0, at(6), ownTextRun(4, u"نص من عندي, وفيه \"علامات\""), ownCheck},
        {0, at(7), ownTextRun(0, u"قصير"), std::nullopt},
    };
    // Takes each entry with the number the old file really gave it, since the entries above hold 0
    // in that place.
    std::vector<JournalEntry> expected;
    for (const JournalEntry& entry : written) {
        const std::int64_t id = addAsLayoutThree(file, entry.recordedAt, entry.run, entry.check);
        ASSERT_NE(id, 0) << "run of day " << entry.recordedAt.unixSeconds;
        expected.push_back({id, entry.recordedAt, entry.run, entry.check});
    }
    // The last number given went with a deleted run; the upgrade must not give it again.
    const std::int64_t deleted = addAsLayoutThree(file, at(8), sixPageRun(), std::nullopt);
    // This run has the highest number when it is deleted, so afterwards nothing in the table
    // itself shows that the number was used.
    ASSERT_NE(deleted, 0);
    ASSERT_TRUE(rawExecute(file, "DELETE FROM runs WHERE id = " + std::to_string(deleted)));

    Journal journal(file);
    const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
    ASSERT_TRUE(read.done());
    EXPECT_EQ(read.problem, std::nullopt);
    // The sizes are asserted first, because the loop below reads both lists at the same index.
    ASSERT_EQ(read.value->size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(read.value->at(index), expected.at(index)) << "run " << index;
    }

    EXPECT_EQ(rawQuery(file, "PRAGMA user_version"), std::to_string(Journal::kSchemaVersion));
    EXPECT_EQ(rawQuery(file, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'runs_by_time'"), "1");
    // The upgrade builds the new table under this name before it takes the place of the old one;
    // it must not remain afterwards.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM sqlite_master WHERE name = 'runs_of_layout_4'"), "0");
    EXPECT_EQ(rawQuery(file, "SELECT group_concat(DISTINCT exercise) FROM runs"), "scrolling");
    // The inner query puts the kinds in the order of the runs' numbers: five over the built-in
    // passages, then two over own texts.
    EXPECT_EQ(rawQuery(file, "SELECT group_concat(text_kind) FROM (SELECT text_kind FROM runs ORDER BY id)"),
        "built-in,built-in,built-in,built-in,built-in,own-text,own-text");
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM runs WHERE text_fingerprint IS NULL"), "2")
        << "an unknown fingerprint is NULL";
    EXPECT_EQ(namesIn(file.parent_path()).count("journal-damaged-1.sqlite3"), 0U);

    const JournalOutcome<std::int64_t> added = journal.add(at(9), sixPageRun());
    ASSERT_TRUE(added.done());
    // A table built anew starts with a counter of its own. Had the upgrade lost the old counter,
    // the new run would get the number of the deleted one.
    EXPECT_GT(*added.value, deleted) << "a deleted run's number is not given again";
    EXPECT_EQ(journal.addCheck(expected.at(1).id, check).value, true);
    EXPECT_EQ(journal.entries().value->at(1).check, check);
}

// A view stores its query as text and finds the table by name. The upgrade puts a new table in the
// place of the old one, so the view has to find \"runs\" again under the same name and with the
// columns it reads.
TEST_F(LayoutThreeJournal, LeavesAViewTheUserMadeOverTheRunsReadingThem)
{
    ASSERT_NE(addAsLayoutThree(file, at(0), sixPageRun(), std::nullopt), 0);
    ASSERT_TRUE(rawExecute(file, "CREATE VIEW my_speeds AS SELECT recorded_unix_time, words_per_minute FROM runs"));
    Journal journal(file);
    ASSERT_TRUE(journal.add(at(1), sixPageRun()).done());
    EXPECT_EQ(rawQuery(file, "PRAGMA user_version"), std::to_string(Journal::kSchemaVersion));
    // One old run and one new run: the view reads the upgraded table, not a leftover of the old
    // one.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM my_speeds"), "2");
}

// A run as the trainer ends it, with the stopwatch at 1:40 before the first page scrolls.
struct TrainerRun {
    // Describes a run by what the user does, with the page the box shows at the end given by hand
    // in lastPage. That page is checked against the trainer first and then, by way of the old
    // file, against the upgrade.
    const char* name;
    DisplayMode mode;
    int pages; // whole pages scrolled; the run may stop before
    int ticksMore; // into the next page
    bool ownText; // the user typed a text of their own over the first page
    std::int64_t lastPage;
};

void PrintTo(const TrainerRun& run, std::ostream* stream)
{
    *stream << run.name;
}

// The scroll ticks it takes to move the text from its first position to its last one in steps of
// kStep, as whole numbers.
constexpr int kTicksPerPage = (kHomePosition - kEndPosition) / kStep;
constexpr std::size_t kSpeedOfTheTrainerRuns = 4;
constexpr int kStopwatchSeconds = 100;

// Lets the trainer itself produce the record instead of writing one by hand. The calls follow a
// session: activate, choose the mode, start, perhaps edit the text, let the clock run, scroll,
// stop, and take the finished run.
auto recordOfTheTrainer(const TrainerRun& run) -> std::optional<RunRecord>
{
    TrainerState state;
    // The state asks for a stop through this callback, and it is answered at once with stopRun. It
    // is bound before the run starts, so a run that ends by itself finds it in place.
    state.bindStopRequest([&state] { state.stopRun(); });
    state.activate();
    state.chooseDisplayMode(run.mode);
    state.startRun(kSpeedOfTheTrainerRuns);
    if (run.ownText) {
        // Removes the whole text on view and inserts another at its start. This happens after the
        // run began, so the run turns into one over an own text while it is under way.
        state.editText({.position = 0, .removed = state.readingText().size(), .inserted = u"نص كتبته بنفسي هنا"});
    }
    // All the seconds pass before the first scroll, so each record has the same clock of 1:40
    // whatever number of ticks follows.
    for (int second = 0; second < kStopwatchSeconds; ++second) {
        state.clockTick();
    }
    // A scroll interval of 0 means that no run is going on. The loop stops there, so a run told to
    // scroll seven pages in six-page mode ends after its sixth without further ticks.
    for (int tick = 0; tick < run.pages * kTicksPerPage + run.ticksMore && state.scrollInterval() != 0; ++tick) {
        state.scrollTick();
    }
    // Still running, so this is the case of the user pressing Stop; a run that ended by itself
    // must not be stopped a second time.
    if (state.scrollInterval() != 0) {
        state.stopRun();
    }
    return state.takeFinishedRun();
}

// Joins two sources for the same run: the record the trainer makes today, and the same run
// squeezed into layout 3 and brought back by the upgrade.
class TrainerRunOfLayoutThree : public LayoutThreeJournal, public ::testing::WithParamInterface<TrainerRun> { };

// The upgrade works out pages and text from the few columns layout 3 had, and the trainer knows
// them directly. The test holds if both arrive at the same record.
TEST_P(TrainerRunOfLayoutThree, ReadsAfterTheUpgradeAsTheTrainersRecordOfIt)
{
    const std::optional<RunRecord> today = recordOfTheTrainer(GetParam());
    ASSERT_TRUE(today);
    EXPECT_EQ(today->lastPage, GetParam().lastPage);
    EXPECT_EQ(today->source, GetParam().ownText ? TextSource::OwnText : TextSource::BuiltInPassages);
    ASSERT_NE(addAsLayoutThree(file, at(0), *today, std::nullopt), 0);

    Journal journal(file);
    const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
    ASSERT_TRUE(read.done());
    ASSERT_EQ(read.value->size(), 1U);
    RunRecord expected = *today;
    if (expected.source == TextSource::OwnText) {
        // Layout 3 had no column for the fingerprint, and the upgrade leaves it empty for an own
        // text. It is the one field that cannot match the trainer's record.
        expected.textFingerprint.clear();
    }
    EXPECT_EQ(read.value->front().run, expected);
}

// The continuous cases lie around the points where the six passages start over: 5 finished pages
// show page 6, 6 show page 1, 8 show page 3 and 12 show page 1 again. The last case replaces the
// first page with an own text and scrolls on past it; the run still counts as one over that text,
// page 1.
INSTANTIATE_TEST_SUITE_P(Stops, TrainerRunOfLayoutThree,
    ::testing::Values(TrainerRun{"SixPagesByThemselves", DisplayMode::SixPages, 7, 0, false, 6},
        TrainerRun{"PressedOnTheFirstPage", DisplayMode::SixPages, 0, 100, false, 1},
        TrainerRun{"PressedOnTheSixthPageOfSix", DisplayMode::SixPages, 5, 10, false, 6},
        TrainerRun{"PressedOnTheSixthPage", DisplayMode::Continuous, 5, 10, false, 6},
        TrainerRun{"PressedOnTheSeventhPage", DisplayMode::Continuous, 6, 10, false, 1},
        TrainerRun{"PressedOnTheNinthPage", DisplayMode::Continuous, 8, 10, false, 3},
        TrainerRun{"PressedOnTheThirteenthPage", DisplayMode::Continuous, 12, 1, false, 1},
        TrainerRun{"OverAnOwnText", DisplayMode::Continuous, 0, 50, true, 1},
        TrainerRun{"AfterAnOwnTextScrolledAway", DisplayMode::Continuous, 3, 5, true, 1}),
    [](const ::testing::TestParamInfo<TrainerRun>& row) { return std::string(row.param.name); });

// One row to insert and whether the table should accept it. The columns are given as SQL text so
// that NULL can be written in place of a value.
struct ScrollingColumnsCase {
    const char* name;
    std::string exercise;
    std::string scrollColumns; // values of scroll_interval, display_mode, stopped_after_six_pages
    bool kept;
};

// A run written by another program straight into the file, with the scrolling exercise's own
// columns as given.
auto insertWithScrollColumns(const ScrollingColumnsCase& row) -> std::string
{
    // Names its columns and leaves out those a run may lack, such as the fingerprint and the
    // check, so a refusal can only come from the exercise or its three scrolling columns.
    return "INSERT INTO runs (recorded_unix_time, recorded_utc_offset, exercise, speed_option, scroll_interval,"
           " display_mode, stopped_after_six_pages, pages_finished, total_words, clock_hours, clock_minutes,"
           " clock_seconds, words_per_minute_text, words_per_minute, text_kind, text_title, first_page, last_page)"
           " VALUES (1714727600, 0, '"
        + row.exercise + "', 0, " + row.scrollColumns + ", 0, 10, 0, 1, 0, '10', 10, 'built-in', 'صحبة الكتاب', 1, 1)";
}

TEST_F(JournalRecords, NeedTheScrollingColumnsOfTheScrollingExerciseAlone)
{
    {
        // Makes the file with the newest layout and closes it again before the rows are written
        // from outside.
        Journal journal(file);
        ASSERT_TRUE(journal.add(at(0), sixPageRun()).done());
    }
    const std::vector<ScrollingColumnsCase> rows = {
        {"scrolling with every column", "scrolling", "5, 'continuous', 0", true},
        {"scrolling without its interval", "scrolling", "NULL, 'continuous', 0", false},
        {"scrolling without its mode", "scrolling", "5, NULL, 0", false},
        {"scrolling without its ending", "scrolling", "5, 'continuous', NULL", false},
        {"another exercise without them", "another-exercise", "NULL, NULL, NULL", true},
        {"no exercise named", "", "5, 'continuous', 0", false},
    };
    for (const ScrollingColumnsCase& row : rows) {
        // Each row has to meet the table's own conditions, as Journal is not involved. A scrolling
        // run missing one of the three values is refused, another exercise may lack all of them,
        // and an empty exercise name is refused even with all three present.
        EXPECT_EQ(rawExecute(file, insertWithScrollColumns(row)), row.kept) << row.name;
    }
    // The columns themselves allow NULL. The rule therefore has to depend on the exercise and
    // cannot be a plain NOT NULL, which would shut out every other exercise.
    EXPECT_EQ(rawQuery(file,
                  "SELECT group_concat(\"notnull\") FROM pragma_table_info('runs')"
                  " WHERE name IN ('scroll_interval', 'display_mode', 'stopped_after_six_pages')"),
        "0,0,0");
}

// How each ending is kept, as another program reads the two columns, and read back.
TEST_F(JournalRecords, KeepHowEachRunEnded)
{
    // Two flags stand for three endings: at most one of them is 1, and both at 0 mean that Stop
    // was pressed.
    struct EndingCase {
        const char* name;
        RunEnding ending;
        const char* columns; // stopped_after_six_pages, reached_text_end
    };
    const std::vector<EndingCase> rows = {
        {"six pages read", RunEnding::StoppedAfterSixPages, "1,0"},
        {"Stop pressed", RunEnding::StopPressed, "0,0"},
        {"the text's last page gone by", RunEnding::ReachedTextEnd, "0,1"},
    };
    Journal journal(file);
    for (const EndingCase& row : rows) {
        RunRecord run = sixPageRun();
        run.ending = row.ending;
        // All three runs get the same moment. Equal moments come in the order written, so the run
        // just added is the last entry and back() finds it.
        const JournalOutcome<std::int64_t> added = journal.add(at(0), run);
        ASSERT_TRUE(added.done()) << row.name;
        EXPECT_EQ(rawQuery(file,
                      "SELECT stopped_after_six_pages || ',' || reached_text_end FROM runs WHERE id = "
                          + std::to_string(*added.value)),
            row.columns)
            << row.name;
        EXPECT_EQ(journal.entries().value->back().run.ending, row.ending) << row.name;
    }
}

// A layout-5 journal: today's without the column of a text's end and with the version set back.
// Its runs come back as they were told, and a run that reaches a text's end is kept as such.
TEST_F(JournalRecords, OfLayoutFiveAreKeptAndLearnTheTextsEnd)
{
    std::vector<JournalEntry> before;
    {
        Journal journal(file);
        RunRecord stopped = sixPageRun();
        stopped.ending = RunEnding::StopPressed;
        ASSERT_TRUE(journal.add(at(0), sixPageRun()).done());
        ASSERT_TRUE(journal.add(at(1), stopped).done());
        // Taken while the file still has the newest layout; after the upgrade the journal must
        // read exactly the same.
        before = *journal.entries().value;
    }
    // Goes back by undoing today's layout, not by building layout 5 from its own statements. If a
    // later layout changes the table again, this line has to undo that change too.
    ASSERT_TRUE(rawExecute(file, "ALTER TABLE runs DROP COLUMN reached_text_end; PRAGMA user_version = 5;"));

    Journal journal(file);
    const JournalOutcome<std::vector<JournalEntry>> after = journal.entries();
    ASSERT_TRUE(after.done());
    EXPECT_EQ(*after.value, before);
    // The old runs get NULL in the new column, not 0: nothing was recorded about the text's end.
    // They still read back with the endings they had.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM runs WHERE reached_text_end IS NULL"), "2");
    RunRecord book = sixPageRun();
    book.ending = RunEnding::ReachedTextEnd;
    ASSERT_TRUE(journal.add(at(2), book).done());
    EXPECT_EQ(journal.entries().value->back().run.ending, RunEnding::ReachedTextEnd);
    // The number is written out here, unlike in the other tests, so raising the layout's number
    // needs a change on this line.
    EXPECT_EQ(rawQuery(file, "PRAGMA user_version"), "6");
}

// The run is given as a function and is built when the test calls it. The kind and the fingerprint
// are the texts expected in the file's columns, not the values of the record.
struct NamedTextCase {
    const char* name;
    std::function<RunRecord()> run;
    std::string kind;
    std::string fingerprint; // as another program reads the column
};

void PrintTo(const NamedTextCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class NamedText : public JournalInAFolder, public ::testing::WithParamInterface<NamedTextCase> { };

// Covers each source of a text twice: the record must come back equal through Journal, and the
// columns must hold the words another program would look for.
TEST_P(NamedText, IsWrittenInItsColumnsAndReadBackAsItWas)
{
    const RunRecord run = GetParam().run();
    std::int64_t id = 0;
    {
        Journal journal(file);
        const JournalOutcome<std::int64_t> added = journal.add(at(0), run);
        ASSERT_TRUE(added.done());
        id = *added.value;
    }
    // Reads through a second journal object, after the first one was closed at the end of the
    // block.
    Journal reopened(file);
    const JournalOutcome<std::vector<JournalEntry>> read = reopened.entries();
    ASSERT_TRUE(read.done());
    ASSERT_EQ(read.value->size(), 1U);
    EXPECT_EQ(read.value->front().run, run);

    const std::string where = " FROM runs WHERE id = " + std::to_string(id);
    EXPECT_EQ(rawQuery(file, "SELECT exercise" + where), "scrolling");
    EXPECT_EQ(rawQuery(file, "SELECT text_kind" + where), GetParam().kind);
    EXPECT_EQ(rawQuery(file, "SELECT text_title" + where), toUtf8(run.textTitle));
    EXPECT_EQ(rawQuery(file, "SELECT ifnull(text_fingerprint, 'NULL')" + where), GetParam().fingerprint);
    EXPECT_EQ(rawQuery(file, "SELECT first_page || '-' || last_page" + where),
        std::to_string(run.firstPage) + "-" + std::to_string(run.lastPage));
}

INSTANTIATE_TEST_SUITE_P(Texts, NamedText,
    ::testing::Values(NamedTextCase{"BuiltInToItsThirdPage", [] { return continuousRun(8, 3); }, "built-in",
                          builtInIdentity().fingerprint},
        NamedTextCase{"OwnText",
            [] {
                // The fingerprint belongs to the whole text, which is longer than the opening. It
                // must be stored as given and not worked out again from the opening.
                RunRecord run = ownTextRun(2, u"نص من عندي");
                run.textFingerprint = OwnText::identityOf(u"نص من عندي كله").fingerprint;
                return run;
            },
            "own-text", OwnText::identityOf(u"نص من عندي كله").fingerprint},
        NamedTextCase{"OwnTextOfAnUnknownFingerprint", [] { return ownTextRun(0, u"قصير"); }, "own-text", "NULL"},
        NamedTextCase{"BookFromItsFifthPageToItsNinth",
            [] {
                // A book may begin anywhere, so its first page is 5 here. Both pages have to be
                // stored, because neither follows from the four finished pages alone.
                RunRecord run = continuousRun(4, 9);
                run.source = TextSource::FileText;
                run.textTitle = u"كتاب من ملف";
                run.textFingerprint = "0123456789abcdef";
                run.firstPage = 5;
                run.lastPage = 9;
                return run;
            },
            "file", "0123456789abcdef"}),
    [](const ::testing::TestParamInfo<NamedTextCase>& row) { return std::string(row.param.name); });

// Written out of time order, so that the table's order and the journal's differ: the figures
// come in the journal's order, each with its check, as the whole entries do.
TEST_F(JournalRecords, GiveTheirFiguresInTheOrderOfTheWholeEntries)
{
    Journal journal(file);
    // The table holds the days as 5, 1, 3, 3, 0, 4 and finally 2; the journal gives 0, 1, 2, 3, 3,
    // 4, 5. Day 2 was written last and must come third.
    for (const std::int64_t day : {5, 1, 3, 3, 0, 4}) {
        ASSERT_TRUE(journal.add(at(day), numberedRun(day)).done());
    }
    const std::int64_t checked = *journal.add(at(2), numberedRun(2)).value;
    ASSERT_EQ(journal.addCheck(checked, fourteenOfEighteen()).value, true);
    const std::vector<JournalEntry> entries = *journal.entries().value;
    std::vector<ProgressRun> expected;
    expected.reserve(entries.size());
    for (const JournalEntry& entry : entries) {
        // The short figures are checked against the whole entries, so the two readings cannot
        // drift apart in their order or in their values.
        expected.push_back(progressRunOf(entry));
    }
    EXPECT_EQ(*journal.progressRuns().value, expected);
    // The third place belongs to day 2, the run with the check. This makes sure the comparison
    // above covered a run with a check and that the check stayed with its own run.
    ASSERT_EQ(expected.at(2).id, checked);
    EXPECT_EQ(expected.at(2).check, (ProgressCheck{78, fourteenOfEighteen().effectiveWordsPerMinute}));
}

// Pages of the table, newest first, each from the run that begins it.
TEST_F(JournalRecords, AreReadInPagesFromAnyRunToOlderOnes)
{
    Journal journal(file);
    // The runs lie at days 0, 1, 1, 2 and 3. Two of them share a moment, so a page can begin
    // between them, where the moment alone would not tell which one is meant.
    std::vector<std::int64_t> ids;
    for (const std::int64_t day : {0, 1, 1, 2, 3}) {
        ids.push_back(*journal.add(at(day), numberedRun(day)).value);
    }
    // The starting run is given by its moment and its number and belongs to the page itself. A
    // failed reading gives an empty page, which does not match any of the expected lists.
    const auto page = [&journal](RecordedAt from, std::int64_t id, std::int64_t count) {
        std::vector<std::int64_t> read;
        const std::vector<JournalEntry> entries
            = journal.entriesFrom(from, id, count).value.value_or(std::vector<JournalEntry>{});
        read.reserve(entries.size());
        for (const JournalEntry& entry : entries) {
            read.push_back(entry.id);
        }
        return read;
    };
    // No run has a later moment or a higher number, so starting here gives the newest page without
    // knowing any run.
    constexpr std::int64_t kNewest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(page({kNewest, 0}, kNewest, 2), (std::vector<std::int64_t>{ids[4], ids[3]})) << "the newest";
    EXPECT_EQ(page(at(1), ids[2], 2), (std::vector<std::int64_t>{ids[2], ids[1]})) << "same moment: by number";
    EXPECT_EQ(page(at(1), ids[1], 5), (std::vector<std::int64_t>{ids[1], ids[0]})) << "to the oldest";
    // The place of a page stays valid after its first run is deleted. It is a position in the
    // order and not a row to be found, so the page begins with the next older run.
    ASSERT_EQ(journal.remove(ids[3]).value, true);
    EXPECT_EQ(page(at(2), ids[3], 1), (std::vector<std::int64_t>{ids[2]})) << "a deleted run: the next older";
    const std::vector<JournalEntry> whole = *journal.entriesFrom(at(3), ids[4], 1).value;
    ASSERT_EQ(whole.size(), 1U);
    EXPECT_EQ(whole.front().run, numberedRun(3)) << "read whole";
}

TEST_F(JournalChecks, AreKeptWithTheirRunAndARunWithoutOneReadsNone)
{
    std::int64_t checked = 0;
    std::int64_t unchecked = 0;
    {
        // Two equal runs, of which only the first gets a check; reading them after the journal was
        // opened again shows whether the check went to the right one.
        Journal journal(file);
        checked = *journal.add(at(1), sixPageRun()).value;
        unchecked = *journal.add(at(2), sixPageRun()).value;
        const JournalOutcome<bool> kept = journal.addCheck(checked, fourteenOfEighteen());
        EXPECT_EQ(kept.value, true);
        EXPECT_EQ(kept.problem, std::nullopt);
    }
    Journal reopened(file);
    const std::vector<JournalEntry> entries = *reopened.entries().value;
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries.at(0), (JournalEntry{checked, at(1), sixPageRun(), fourteenOfEighteen()}));
    EXPECT_EQ(entries.at(1), (JournalEntry{unchecked, at(2), sixPageRun(), std::nullopt}));

    // What another program reads: the figures in their columns, the speed to the last bit.
    const std::string where = " FROM runs WHERE id = " + std::to_string(checked);
    EXPECT_EQ(
        rawQuery(file, "SELECT check_right_answers || '/' || check_questions || ' ' || comprehension_percent" + where),
        "14/18 78");
    // SQLite does the same arithmetic on the stored speed and compares for equality, so it answers
    // 1 only if the speed was stored as a number without any rounding.
    EXPECT_EQ(rawQuery(file, "SELECT effective_words_per_minute = words_per_minute * 14 / 18" + where), "1");
    // A run without a check has NULL in all four columns; zeros there would read as a check with
    // no right answers.
    EXPECT_EQ(rawQuery(file,
                  "SELECT count(*) FROM runs WHERE id = " + std::to_string(unchecked)
                      + " AND check_right_answers IS NULL AND check_questions IS NULL AND comprehension_percent IS NULL"
                        " AND effective_words_per_minute IS NULL"),
        "1");
}

TEST_F(JournalChecks, TheFirstOfARunIsKeptAndASecondIgnored)
{
    Journal journal(file);
    const std::int64_t id = *journal.add(at(1), sixPageRun()).value;
    ASSERT_EQ(journal.addCheck(id, fourteenOfEighteen()).value, true);
    // A perfect second try for the same run. If it were accepted, a learner could improve the
    // figures of a run by answering again.
    const CheckRecord retake{.rightAnswers = 18,
        .questions = 18,
        .comprehensionPercent = 100,
        .effectiveWordsPerMinute = sixPageRun().wordsPerMinute,
        .asked = {}};
    const JournalOutcome<bool> second = journal.addCheck(id, retake);
    // The refusal is an ordinary answer: the value is false and there is no problem to tell the
    // user.
    EXPECT_EQ(second.value, false);
    EXPECT_EQ(second.problem, std::nullopt);
    EXPECT_EQ(journal.entries().value->front().check, fourteenOfEighteen());
}

TEST_F(JournalChecks, OfARunTheJournalDoesNotHaveStoreNothing)
{
    Journal journal(file);
    const std::int64_t kept = *journal.add(at(1), sixPageRun()).value;
    const std::int64_t deleted = *journal.add(at(2), sixPageRun()).value;
    ASSERT_EQ(journal.remove(deleted).value, true);
    // One number belonged to a run that is gone, the other was never given. Neither may create a
    // row or touch the run that is left.
    for (const std::int64_t missing : {deleted, kept + 100}) {
        const JournalOutcome<bool> attached = journal.addCheck(missing, fourteenOfEighteen());
        EXPECT_EQ(attached.value, false) << "run " << missing;
        EXPECT_EQ(attached.problem, std::nullopt);
    }
    const std::vector<JournalEntry> entries = *journal.entries().value;
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries.front().check, std::nullopt);
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM runs"), "1");
}

TEST_F(JournalRecords, GoIntoAnEmptyFileAsIntoANewOne)
{
    fs::create_directories(file.parent_path());
    // A file of no bytes is what SQLite itself takes for a new database, so it must count as a new
    // journal and not as a damaged or foreign one.
    writeBytes(file, "");
    Journal journal(file);
    const JournalOutcome<std::int64_t> added = journal.add(at(0), sixPageRun());
    EXPECT_TRUE(added.done());
    EXPECT_EQ(added.problem, std::nullopt);
}

using JournalFailures = JournalInAFolder;

TEST_F(JournalFailures, AFileOfANewerVersionIsLeftUntouched)
{
    fs::create_directories(file.parent_path());
    // Stands for a file written by a later program: the version is one above this program's, and
    // the table has columns this one knows nothing of.
    ASSERT_TRUE(rawExecute(file,
        "CREATE TABLE runs (id INTEGER PRIMARY KEY, what_a_newer_version_keeps BLOB);"
        "INSERT INTO runs VALUES (1, x'00FF');"
        "PRAGMA user_version = "
            + std::to_string(Journal::kSchemaVersion + 1)));
    // The bytes, the time of writing and the names in the folder are taken before the journal is
    // opened, because opening alone could already change any of them.
    const std::string bytes = bytesOf(file);
    const fs::file_time_type written = fs::last_write_time(file);
    const std::set<std::string> names = namesIn(file.parent_path());

    Journal journal(file);
    const JournalOutcome<std::int64_t> added = journal.add(at(0), sixPageRun());
    EXPECT_FALSE(added.done());
    ASSERT_TRUE(added.problem);
    EXPECT_EQ(added.problem->failure, JournalFailure::NewerVersion);
    // The problem names the file so that the user can be told which one it is, and the empty name
    // for a copy says that nothing was moved.
    EXPECT_EQ(added.problem->file, file);
    EXPECT_EQ(added.problem->setAsideAs, fs::path());
    // The refusal holds for reading as well and is repeated at each call, unlike damage, which is
    // told once.
    EXPECT_EQ(journal.entries().problem->failure, JournalFailure::NewerVersion);

    EXPECT_EQ(bytesOf(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), written);
    EXPECT_EQ(namesIn(file.parent_path()), names) << "nothing set aside, no log made beside it";
}

// What another program sees of a file: its objects, its runs and its numbers given.
auto contentsOf(const fs::path& file, const std::string& runColumns) -> std::string
{
    // Puts the version, the SQL of every object, the runs and the counters into one string. Two
    // files with equal contents give equal strings even if their bytes differ, which an attempt
    // that was rolled back may cause.
    return rawQuery(file, "PRAGMA user_version") + "\n"
        + rawQuery(file,
            "SELECT group_concat(name || ': ' || sql, '\n') FROM (SELECT name, sql FROM sqlite_master ORDER BY name)")
        + "\n" + rawQuery(file, "SELECT group_concat(" + runColumns + ", '\n') FROM (SELECT * FROM runs ORDER BY id)")
        + "\n" + rawQuery(file, "SELECT group_concat(name || '=' || seq) FROM sqlite_sequence");
}

TEST_F(JournalFailures, AnUpgradeThatFailsHalfWayLeavesTheFileAsItWas)
{
    fs::create_directories(file.parent_path());
    // The name the upgrade to layout 4 makes its table under is taken: it fails once the
    // check's columns have been added to the runs.
    ASSERT_TRUE(rawExecute(file, kVersionTwoFile + "CREATE TABLE runs_of_layout_4 (what_the_user_keeps TEXT);"));
    // quote() writes each value as an SQL literal. A NULL becomes the word NULL, where a bare null
    // would turn the whole joined row into NULL, and the text '4' stays apart from the number 4.
    const std::string runColumns = "quote(id) || quote(recorded_unix_time) || quote(recorded_utc_offset)"
                                   " || quote(speed_option) || quote(scroll_interval) || quote(display_mode)"
                                   " || quote(stopped_after_six_pages) || quote(pages_finished) || quote(total_words)"
                                   " || quote(clock_hours) || quote(clock_minutes) || quote(clock_seconds)"
                                   " || quote(words_per_minute_text) || quote(words_per_minute)"
                                   " || quote(own_text_words) || quote(own_text_opening)";
    const std::string before = contentsOf(file, runColumns);
    // Makes sure the summary really holds the file's objects; two failed queries would also
    // compare as equal.
    ASSERT_NE(before.find("runs_by_time"), std::string::npos) << before;

    Journal journal(file);
    const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
    EXPECT_FALSE(read.done());
    ASSERT_TRUE(read.problem);
    // The name in the way is neither damage nor a foreign file, so it is reported as a failure of
    // input or output and nothing is set aside.
    EXPECT_EQ(read.problem->failure, JournalFailure::InputOutput);
    EXPECT_EQ(read.problem->setAsideAs, fs::path());
    EXPECT_EQ(contentsOf(file, runColumns), before);
    // This column was added by a step that had succeeded before the failing one. Its absence shows
    // that all the steps are undone together, and not just the last.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM pragma_table_info('runs') WHERE name = 'check_questions'"), "0");
    EXPECT_EQ(namesIn(file.parent_path()).count("journal-damaged-1.sqlite3"), 0U);

    // With the name free again, the same file is brought up to date, its runs kept.
    ASSERT_TRUE(rawExecute(file, "DROP TABLE runs_of_layout_4"));
    // The same journal object tries again: the earlier failure was not remembered, and the upgrade
    // starts from the untouched second layout.
    const JournalOutcome<std::vector<JournalEntry>> again = journal.entries();
    ASSERT_TRUE(again.done());
    EXPECT_EQ(again.value->size(), 2U);
    EXPECT_EQ(rawQuery(file, "PRAGMA user_version"), std::to_string(Journal::kSchemaVersion));
}

// The SQL builds a database that is not a journal and leaves its version at 0.
struct ForeignCase {
    const char* name;
    std::string sql;
};

void PrintTo(const ForeignCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class ForeignDatabase : public JournalInAFolder, public ::testing::WithParamInterface<ForeignCase> { };

// Another program's database where the journal belongs is no journal of an older layout: its
// version is 0, as a new file's is, but it holds things.
TEST_P(ForeignDatabase, IsLeftUntouchedAndTheUserTold)
{
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(rawExecute(file, GetParam().sql));
    // States the condition these cases rest on: by its version alone the file looks like a new
    // one, so it can only be recognised by the objects in it.
    ASSERT_EQ(rawQuery(file, "PRAGMA user_version"), "0");
    const std::string schema = rawQuery(file, "SELECT group_concat(sql, ';') FROM sqlite_master");
    const std::string bytes = bytesOf(file);
    const fs::file_time_type written = fs::last_write_time(file);
    const std::set<std::string> names = namesIn(file.parent_path());

    Journal journal(file);
    const JournalOutcome<std::int64_t> added = journal.add(at(0), sixPageRun());
    EXPECT_FALSE(added.done());
    ASSERT_TRUE(added.problem);
    EXPECT_EQ(added.problem->failure, JournalFailure::NotAJournal);
    EXPECT_EQ(added.problem->file, file);
    EXPECT_EQ(added.problem->setAsideAs, fs::path());
    const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
    EXPECT_FALSE(read.done());
    ASSERT_TRUE(read.problem);
    // Reading must refuse as well. An answer of \"no runs\" would make the foreign file look like
    // an empty journal.
    EXPECT_EQ(read.problem->failure, JournalFailure::NotAJournal);

    EXPECT_EQ(bytesOf(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), written);
    // Matters most for the database in log mode, where just opening it in the usual way can make
    // SQLite create files beside it.
    EXPECT_EQ(namesIn(file.parent_path()), names) << "nothing set aside, no log made beside it";
    EXPECT_EQ(rawQuery(file, "SELECT group_concat(sql, ';') FROM sqlite_master"), schema);
}

// The kinds differ in what gives them away: rows, a table without rows, a view with no table at
// all, and a table that has the journal's name for its runs but not its columns.
INSTANTIATE_TEST_SUITE_P(Kinds, ForeignDatabase,
    ::testing::Values(ForeignCase{"Table", "CREATE TABLE other(x); INSERT INTO other VALUES (1);"},
        ForeignCase{"EmptyTable", "CREATE TABLE other(x);"},
        ForeignCase{"ViewOnly", "CREATE VIEW answer AS SELECT 42;"},
        ForeignCase{"InLogMode", "PRAGMA journal_mode = WAL; CREATE TABLE other(x); INSERT INTO other VALUES (1);"},
        ForeignCase{"TableNamedRuns", "CREATE TABLE runs(x);"}),
    [](const ::testing::TestParamInfo<ForeignCase>& row) { return std::string(row.param.name); });

// SQLite refuses a text longer than its limit when it is bound; the run must then not go in
// with NULL in its place.
TEST_F(JournalFailures, AValueThatCannotBeBoundKeepsNoRecord)
{
    Journal journal(file);
    // A run that fits goes in first, so that the file exists and the count afterwards tells the
    // kept run from the refused one.
    ASSERT_TRUE(journal.add(at(0), numberedRun(0)).done());
    RunRecord tooLong = numberedRun(1);
    tooLong.source = TextSource::OwnText;
    tooLong.ownTextWords = 3;
    // 2 to the power of 20, plus 1, is 1048577. The text is made of plain letters of one byte each
    // in UTF-8, so that is also its length in the file.
    constexpr std::size_t kMoreThanAMebibyte = (std::size_t{1} << 20) + 1;
    tooLong.ownTextOpening = std::u16string(kMoreThanAMebibyte, u'x');
    const JournalOutcome<std::int64_t> added = journal.add(at(1), tooLong);
    EXPECT_FALSE(added.done());
    ASSERT_TRUE(added.problem);
    EXPECT_EQ(added.problem->setAsideAs, fs::path());
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM runs"), "1");
    // An own text's count of words was bound without trouble before the opening failed; no row may
    // hold it on its own.
    EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM runs WHERE own_text_words IS NOT NULL"), "0");

    // A refused value must not leave a transaction or a half-bound statement behind, which would
    // stop or spoil the next run.
    const JournalOutcome<std::int64_t> next = journal.add(at(2), numberedRun(2));
    EXPECT_TRUE(next.done()) << "the journal takes the next run";
    EXPECT_EQ(next.problem, std::nullopt);
}

// The damage is done to a closed journal by a function, and the failure is the kind that the
// journal has to recognise it as.
struct DamageCase {
    const char* name;
    JournalFailure failure;
    std::function<void(const fs::path&)> damage;
};

class DamagedJournal : public JournalInAFolder, public ::testing::WithParamInterface<DamageCase> { };

// Enough runs to spread over a number of pages, so that cutting the file in half or spoiling its
// last page hits the runs and not merely the file's beginning.
constexpr int kRunsBeforeDamage = 200;

// A page of the file (they count from 1) with its header overwritten: no page of a b-tree.
void spoilPage(const fs::path& file, std::size_t page)
{
    // Reads the whole file, changes bytes in memory and writes it back. Pages count from 1, so
    // with pages of 4096 bytes page 3 starts at byte 8192.
    std::string bytes = bytesOf(file);
    const std::size_t pageSize = std::stoul(rawQuery(file, "PRAGMA page_size"));
    // Twelve bytes cover the longest header a b-tree page has in SQLite. The first of them is the
    // page's type, and 0xFF is not a valid one.
    constexpr std::size_t kSpoiled = 12;
    for (std::size_t offset = 0; offset < kSpoiled; ++offset) {
        bytes.at((page - 1) * pageSize + offset) = '\xFF';
    }
    writeBytes(file, bytes);
}

TEST_P(DamagedJournal, IsSetAsideWholeAndAFreshJournalTakesTheRun)
{
    ASSERT_NO_FATAL_FAILURE(journalWithRuns(file, kRunsBeforeDamage));
    GetParam().damage(file);
    // Taken after the damage and before the journal opens the file: the copy that is set aside
    // must match it byte for byte.
    const std::string damaged = bytesOf(file);
    // A name already taken by an earlier damaged journal is never overwritten.
    const fs::path earlier = file.parent_path() / "journal-damaged-1.sqlite3";
    writeBytes(earlier, "an earlier damaged journal");

    Journal journal(file);
    // The run is kept and a problem is reported in the same outcome. Losing the run because the
    // old file was bad would be as wrong as staying silent about it.
    const JournalOutcome<std::int64_t> added = journal.add(at(300), sixPageRun());
    ASSERT_TRUE(added.done());
    ASSERT_TRUE(added.problem);
    EXPECT_EQ(added.problem->failure, GetParam().failure);
    // Number 1 is taken, so the next free number is used. Moving the file over the earlier copy
    // would destroy what that one still holds.
    const fs::path setAside = file.parent_path() / "journal-damaged-2.sqlite3";
    EXPECT_EQ(added.problem->setAsideAs, setAside);
    EXPECT_EQ(bytesOf(setAside), damaged);
    EXPECT_EQ(bytesOf(earlier), "an earlier damaged journal");

    const JournalOutcome<std::vector<JournalEntry>> fresh = journal.entries();
    ASSERT_TRUE(fresh.done());
    EXPECT_EQ(fresh.problem, std::nullopt) << "the problem is told once";
    // The fresh journal holds the new run alone; the 200 old ones stay in the file that was set
    // aside.
    ASSERT_EQ(fresh.value->size(), 1U);
    EXPECT_EQ(fresh.value->front().run, sixPageRun());
    EXPECT_EQ(rawQuery(file, "PRAGMA quick_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedJournal,
    ::testing::Values(DamageCase{"NotADatabase", JournalFailure::NotADatabase,
                          [](const fs::path& file) { writeBytes(file, "my notes, saved over the journal\n"); }},
        DamageCase{"TruncatedInAPage", JournalFailure::Truncated,
            [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 100); }},
        DamageCase{"TruncatedAtAPage", JournalFailure::Truncated,
            [](const fs::path& file) {
                // The length is rounded to whole pages so that nothing looks cut at the end. The
                // file must then be recognised by having fewer pages than its header says.
                const std::uintmax_t pageSize = std::stoul(rawQuery(file, "PRAGMA page_size"));
                // Worked from left to right: a file of 21 pages of 4096 bytes gives 21, then 10,
                // then 40960 bytes.
                fs::resize_file(file, fs::file_size(file) / pageSize / 2 * pageSize);
            }},
        DamageCase{"CorruptPage", JournalFailure::Corrupt,
            [](const fs::path& file) { spoilPage(file, std::stoul(rawQuery(file, "PRAGMA page_count"))); }}),
    [](const ::testing::TestParamInfo<DamageCase>& row) { return std::string(row.param.name); });

// Damage where neither a reading of the runs nor a new run's record looks, in the table of
// the user's choices: only the file's check finds it, and it runs beside the first readings. A
// reading may be answered before it is done, but nothing is written into the damaged file: the
// write waits for the check, and the file is set aside whole.
enum class FirstUse : std::uint8_t { Add, ReadThenAdd };

// The two orders differ in who meets the damage: a write that has to wait for the check, or a
// reading that may be answered before the check has ended.
class DamageOnlyTheCheckFinds : public JournalInAFolder, public ::testing::WithParamInterface<FirstUse> { };

TEST_P(DamageOnlyTheCheckFinds, NothingIsWrittenIntoTheFile)
{
    ASSERT_NO_FATAL_FAILURE(journalWithRuns(file, kRunsBeforeDamage));
    {
        // Storing a choice gives the table of choices a page with something in it, and this page
        // is the one spoiled below.
        Journal journal(file);
        ASSERT_TRUE(LearnerChoices(journal).set(choice::kVowelMarks, "none").done());
    }
    // Moves what is left in the log into the file and empties the log; otherwise a good copy of
    // the page in the log could hide the spoiled one. The first column answered is SQLite's busy
    // flag, 0 when nothing stood in the way.
    ASSERT_EQ(rawQuery(file, "PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    // dbstat lists the pages of each table, so the damage lands on the choices whatever page
    // number they got.
    spoilPage(file, std::stoul(rawQuery(file, "SELECT pageno FROM dbstat WHERE name = 'choices'")));
    const std::string damaged = bytesOf(file);

    Journal journal(file);
    std::optional<JournalProblem> problem;
    if (GetParam() == FirstUse::ReadThenAdd) {
        const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
        // The reading must succeed either way, as the runs themselves are sound. Whether it
        // already carries the problem depends on how far the check has come.
        ASSERT_TRUE(read.done());
        problem = read.problem;
    }
    const JournalOutcome<std::int64_t> added = journal.add(at(300), sixPageRun());
    ASSERT_TRUE(added.done());
    // The problem may come with the reading or with the run, depending on timing, but not with
    // both. The next line takes it from whichever had it.
    EXPECT_TRUE(!problem || !added.problem) << "the damage is told once";
    problem = problem ? problem : added.problem;
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->failure, JournalFailure::Corrupt);
    const fs::path setAside = file.parent_path() / "journal-damaged-1.sqlite3";
    EXPECT_EQ(problem->setAsideAs, setAside);
    // Compared inside EXPECT_TRUE, so a difference prints the message and not two whole files of
    // bytes.
    EXPECT_TRUE(bytesOf(setAside) == damaged) << "nothing was written into the damaged file";
    const JournalOutcome<std::vector<JournalEntry>> fresh = journal.entries();
    ASSERT_TRUE(fresh.done());
    // One run alone shows that it went into a fresh journal and not into the damaged one with its
    // 200 runs.
    ASSERT_EQ(fresh.value->size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Orders, DamageOnlyTheCheckFinds, ::testing::Values(FirstUse::Add, FirstUse::ReadThenAdd),
    [](const ::testing::TestParamInfo<FirstUse>& row) {
        // Test names allow only letters, digits and underscores, so the value is spelt out here.
        return std::string(row.param == FirstUse::Add ? "ARunAdded" : "TheRunsReadThenARunAdded");
    });

// The place is prepared by the test's process and then used by a child, which may run as another
// user; the privileges say which.
struct PermissionCase {
    const char* name;
    // Makes the place unwritable; answers the journal's file there.
    std::function<fs::path(const fs::path& root)> prepare;
    Privileges privileges;
    JournalFailure failure;
};

class UnwritablePlace : public ::testing::TestWithParam<PermissionCase> { };

TEST_P(UnwritablePlace, KeepsNoRecordAndChangesNothing)
{
    const TemporaryFolder folder;
    // A journal the preparation could not write stops the test here.
    fs::path file;
    ASSERT_NO_FATAL_FAILURE(file = GetParam().prepare(folder.path()));
    // Some cases prepare a journal and others leave none. Both facts are kept, so that the test
    // can demand no new file in one case and the same bytes in the other.
    const bool fileThere = fs::exists(file);
    const std::string before = fileThere ? bytesOf(file) : std::string();
    // The journal is opened in the child, so that the test itself can keep its rights and still
    // read and delete the folder afterwards.
    ChildProcess child(
        [&file](const Channel& /*channel*/) {
            Journal journal(file);
            const int added = code(journal.add(at(0), sixPageRun()));
            const int again = code(journal.add(at(1), sixPageRun()));
            // The same failure twice gives its plain code. If the second attempt ended
            // differently, the result is moved above 100 so that it cannot match the expected
            // code.
            return added == again ? added : 100 + again;
        },
        GetParam().privileges);
    const std::optional<int> status = child.wait();
    // Told apart first, so that a system which does not let the child change its user is not
    // mistaken for a failure of the journal.
    ASSERT_NE(status, testing::kCouldNotDropPrivileges) << "the test could not drop to a plain user";
    EXPECT_EQ(status, codeOf(GetParam().failure));
    EXPECT_EQ(fs::exists(file), fileThere);
    if (fileThere) {
        EXPECT_EQ(bytesOf(file), before);
    }
}

// Root may write where permissions say no: those cases run as a plain user.
INSTANTIATE_TEST_SUITE_P(Places, UnwritablePlace,
    ::testing::Values(PermissionCase{"FolderUnderARegularFile",
                          [](const fs::path& root) {
                              writeBytes(root / "data", "a file where the data folder should be");
                              return root / "data" / "lamha" / "journal.sqlite3";
                          },
                          Privileges::AsTheTest, JournalFailure::FolderNotCreatable},
        PermissionCase{"FolderInAReadOnlyFolder",
            [](const fs::path& root) {
                fs::create_directory(root / "data");
                // The folder changes its owner before it loses the write permission, since only
                // the owner's permissions are set and the child has to be that owner.
                handToChild((root / "data").string());
                fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec);
                return root / "data" / "lamha" / "journal.sqlite3";
            },
            Privileges::PlainUser, JournalFailure::FolderNotCreatable},
        PermissionCase{"ReadOnlyFolder",
            [](const fs::path& root) {
                fs::create_directories(root / "data" / "lamha");
                handToChild((root / "data").string());
                // Both folders are handed over, so that the child can get to the inner one; just
                // the inner one is made read-only, which puts the failure at the file and not at
                // making its folder.
                handToChild((root / "data" / "lamha").string());
                fs::permissions(root / "data" / "lamha", fs::perms::owner_read | fs::perms::owner_exec);
                return root / "data" / "lamha" / "journal.sqlite3";
            },
            Privileges::PlainUser, JournalFailure::NotWritable},
        PermissionCase{"ReadOnlyFile",
            [](const fs::path& root) {
                fs::path file = root / "data" / "lamha" / "journal.sqlite3";
                // The journal is written and closed while the file can still be written. The child
                // then has to fail on a file that exists and is sound.
                journalWithRuns(file, 3);
                handToChild((root / "data").string());
                handToChild((root / "data" / "lamha").string());
                handToChild(file.string());
                // The folder stays writable and the file does not, so a journal that replaced or
                // moved the file instead of writing into it would be caught by the comparison of
                // bytes.
                fs::permissions(file, fs::perms::owner_read);
                return file;
            },
            Privileges::PlainUser, JournalFailure::NotWritable}),
    [](const ::testing::TestParamInfo<PermissionCase>& row) { return std::string(row.param.name); });

// Makes the calling process see a small, empty file system of its own at folder: a memory
// file system of kSmallDisk bytes, mounted in a mount namespace of a user namespace, which
// any user may make where the system allows user namespaces. Answers whether it could.
constexpr const char* kSmallDisk = "size=256k,mode=0700";

auto onASmallDisk(const fs::path& folder) -> bool
{
    // Both are read before the namespaces change; afterwards, until the maps are written, the
    // process would see a substitute number instead of its own.
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    // Linux lets only a process of one thread enter a new user namespace. A freshly forked child
    // is one, which is why this is called inside ChildProcess bodies.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    const auto write = [](const char* file, const std::string& text) {
        std::ofstream out(file);
        out << text;
        // The kernel judges the text when it is written, so the stream is flushed here and a
        // refusal shows in the answer.
        return static_cast<bool>(out.flush());
    };
    // The order is needed. A user without privileges may write the group map only after setgroups
    // was denied. The maps make the process root inside its own namespace, which it needs for
    // mounting. The mounts are made private before the small disk is mounted, so that it does not
    // show up outside. The first step that fails ends the chain.
    return write("/proc/self/setgroups", "deny") && write("/proc/self/uid_map", "0 " + std::to_string(user) + " 1")
        && write("/proc/self/gid_map", "0 " + std::to_string(group) + " 1")
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("lamha-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kSmallDisk) == 0;
}

// Takes every byte left on the file system that holds folder; answers whether it got them all.
auto fillDisk(const fs::path& filler) -> bool
{
    // Opened before the disk is full, in the same file system. A file that cannot be created
    // counts as a disk not filled.
    std::FILE* out = std::fopen(filler.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const std::string block(4096, 'x');
    // Each block is flushed at once, so the lack of space shows in this loop and not later, when
    // the file is closed.
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) { }
    // Read right after the failing call, since closing the file may change errno.
    const bool full = errno == ENOSPC;
    return std::fclose(out) != 0 || full;
}

// Must differ from the other codes the children end with: 0, 100 and 101 from their bodies and 125
// for privileges that could not be dropped.
constexpr int kNoSmallDisk = 124;

// A full disk, truly: a small file system, filled up, under a journal in the middle of its use.
TEST_F(JournalFailures, AFullDiskLosesNoRecordWrittenBeforeItAndRecordsAgainWithRoom)
{
    const fs::path disk = folder.path() / "disk";
    fs::create_directory(disk);
    // The whole story plays in the child, because the small disk exists only in its mount
    // namespace; the test's process sees an empty folder there. The child sends four lines, and
    // its exit status tells a step that could not be set up from a result.
    ChildProcess child([&disk](const Channel& channel) {
        if (!onASmallDisk(disk)) {
            return kNoSmallDisk;
        }
        const fs::path onDisk = disk / "lamha" / "journal.sqlite3";
        constexpr int kBefore = 3;
        std::unique_ptr<Journal> journal = std::make_unique<Journal>(onDisk);
        for (int run = 0; run < kBefore; ++run) {
            if (!journal->add(at(run), numberedRun(run)).done()) {
                return 100;
            }
        }
        if (!fillDisk(disk / "filler")) {
            return 101;
        }
        // The log may still have room in blocks it was given: a few records more may go in.
        int written = kBefore;
        JournalOutcome<std::int64_t> added;
        // Goes on until a run is refused and counts those that were accepted; each of them has to
        // be found again. The limit of 1000 ends the loop if the disk never refuses.
        while (written < 1000 && (added = journal->add(at(written), numberedRun(written))).done()) {
            ++written;
        }
        channel.send(std::to_string(code(added)));
        // A new journal object opens the file while the disk is still full, so the runs are read
        // from what reached the disk.
        journal = std::make_unique<Journal>(onDisk);
        const JournalOutcome<std::vector<JournalEntry>> read = journal->entries();
        // The runs were numbered from 0 in the order of their days, so run n must be found at
        // place n: a missing, doubled or misplaced one breaks the row.
        bool inOrder = read.done() && read.value->size() == static_cast<std::size_t>(written);
        for (std::size_t run = 0; inOrder && run < read.value->size(); ++run) {
            inOrder = read.value->at(run).run.totalWords == static_cast<std::int64_t>(run);
        }
        channel.send(inOrder ? "every record kept" : "records lost");
        channel.send(rawQuery(onDisk, "PRAGMA integrity_check"));
        // Gives the space back and tries the run that was refused, with the same journal object
        // that has just been reading.
        fs::remove(disk / "filler");
        channel.send(std::to_string(code(journal->add(at(written), numberedRun(written)))));
        return 0;
    });
    const Channel channel = child.channel();
    // If the child ends early, its end of the pipe closes and each of these gives none at once, so
    // the test does not hang and reaches the skip below.
    const std::optional<std::string> failure = channel.receive();
    const std::optional<std::string> kept = channel.receive();
    const std::optional<std::string> integrity = channel.receive();
    const std::optional<std::string> withRoom = channel.receive();
    const std::optional<int> status = child.wait();
    // Judged after the child has ended and before any expectation, since a child without a small
    // disk sent no lines.
    if (status == kNoSmallDisk) {
        GTEST_SKIP() << "this system lets no process mount a file system of its own in a user namespace";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(failure, std::to_string(codeOf(JournalFailure::DiskFull)));
    EXPECT_EQ(kept, "every record kept");
    EXPECT_EQ(integrity, "ok");
    EXPECT_EQ(withRoom, "0") << "with room again, the journal writes";
}

// The journal closed, the disk filled up, then the program started again: the runs kept are
// read and exported as ever, with no room to write in, while new runs cannot be kept.
TEST_F(JournalFailures, AFullDiskKeepsThePastRunsReadable)
{
    const fs::path disk = folder.path() / "disk";
    fs::create_directory(disk);
    constexpr int kBefore = 4;
    ChildProcess child([&disk](const Channel& channel) {
        if (!onASmallDisk(disk)) {
            return kNoSmallDisk;
        }
        // The journal is closed before the disk is filled, so that opening it again has to manage
        // without any free room.
        const fs::path onDisk = disk / "lamha" / "journal.sqlite3";
        {
            Journal journal(onDisk);
            for (int run = 0; run < kBefore; ++run) {
                if (!journal.add(at(run), numberedRun(run)).done()) {
                    return 100;
                }
            }
        }
        if (!fillDisk(disk / "filler")) {
            return 101;
        }
        // Puts a reading into one line: the outcome's code, the runs' numbers and the count of
        // lines in the export. Four runs give \"0 0 1 2 3 rows 5\", the fifth line being the
        // header. Counting line ends works because none of these runs has a text with a line
        // break.
        const auto readBack = [](Journal& journal) {
            const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
            std::string answer = std::to_string(code(read));
            for (const JournalEntry& entry : read.value.value_or(std::vector<JournalEntry>{})) {
                answer += ' ' + std::to_string(entry.run.totalWords);
            }
            const std::string csv = journalCsv(read.value.value_or(std::vector<JournalEntry>{}));
            answer += " rows " + std::to_string(std::count(csv.begin(), csv.end(), '\n'));
            return answer;
        };
        // Two starts of the program, each trying to write first and then reading twice. The
        // refused run must disturb neither the readings after it nor the next start.
        for (int start = 0; start < 2; ++start) {
            Journal journal(onDisk);
            channel.send(std::to_string(code(journal.add(at(kBefore), numberedRun(kBefore)))));
            channel.send(readBack(journal));
            channel.send(readBack(journal));
        }
        // Here the reading comes first, with no failed write before it, and the same object then
        // writes once there is room again.
        Journal fresh(onDisk);
        channel.send(readBack(fresh));
        fs::remove(disk / "filler");
        channel.send(std::to_string(code(fresh.add(at(kBefore), numberedRun(kBefore)))));
        channel.send(readBack(fresh));
        return 0;
    });
    std::vector<std::string> lines;
    // Reads until the child closes its end, so the number of lines is itself part of what is
    // compared.
    while (const std::optional<std::string> line = child.channel().receive()) {
        lines.push_back(*line);
    }
    const std::optional<int> status = child.wait();
    if (status == kNoSmallDisk) {
        GTEST_SKIP() << "this system lets no process mount a file system of its own in a user namespace";
    }
    EXPECT_EQ(status, 0);
    std::string past = "0";
    for (int run = 0; run < kBefore; ++run) {
        past += ' ' + std::to_string(run);
    }
    const std::string full = std::to_string(codeOf(JournalFailure::DiskFull));
    const std::string rows = " rows " + std::to_string(kBefore + 1);
    const std::string rowsAfter = " rows " + std::to_string(kBefore + 2);
    // Three lines for each of the two starts, then three of the last journal: the four old runs, a
    // 0 for the run that now fits, and a reading with five runs and six lines.
    EXPECT_EQ(lines,
        (std::vector<std::string>{full, past + rows, past + rows, full, past + rows, past + rows, past + rows, "0",
            past + ' ' + std::to_string(kBefore) + rowsAfter}));
}

// Another process holds the file in SQLite's exclusive locking mode, as a program that reads
// it in one long transaction does.
auto lockingChild(const fs::path& file, const std::function<void(const Channel&)>& whileLocked) -> ChildProcess
{
    // ChildProcess can be neither copied nor moved. Returning it straight from the expression
    // builds it in the caller's variable; a named local variable would not compile here.
    return ChildProcess([file, whileLocked](const Channel& channel) {
        sqlite3* database = nullptr;
        if (sqlite3_open(file.c_str(), &database) != SQLITE_OK
            || sqlite3_exec(database, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr)
                != SQLITE_OK) {
            return 100;
        }
        // Sent once the lock is held, so a test that has received this line knows that its own
        // attempt will meet the lock.
        channel.send("locked");
        whileLocked(channel);
        const bool done = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        // In exclusive locking mode SQLite keeps the lock past the commit; closing the connection
        // is what sets the file free.
        sqlite3_close(database);
        return done ? 0 : 101;
    });
}

TEST_F(JournalFailures, AFileLockedForLongerThanAMomentKeepsNoRecordUntilItIsFree)
{
    ASSERT_NO_FATAL_FAILURE(journalWithRuns(file, 3));
    // The child holds the lock until a line comes, so its length does not depend on timing and the
    // patience of 100 ms below is sure to run out.
    ChildProcess child = lockingChild(file, [](const Channel& channel) { (void)channel.receive(); });
    ASSERT_EQ(child.channel().receive(), "locked");
    const std::string bytes = bytesOf(file);

    Journal journal(file, std::chrono::milliseconds(100));
    const JournalOutcome<std::int64_t> added = journal.add(at(3), numberedRun(3));
    EXPECT_FALSE(added.done());
    ASSERT_TRUE(added.problem);
    EXPECT_EQ(added.problem->failure, JournalFailure::Locked);
    EXPECT_EQ(added.problem->setAsideAs, fs::path());
    // The run was refused without a byte changed. A locked file must not be taken for a damaged
    // one and moved away.
    EXPECT_EQ(bytesOf(file), bytes);

    child.channel().send("release");
    // Waits until the other process has ended, and with it its lock, before the next run is tried.
    EXPECT_EQ(child.wait(), 0);
    EXPECT_TRUE(journal.add(at(4), numberedRun(4)).done());
    // Three runs from before and the one added after the release; the refused one was not saved up
    // and written later.
    EXPECT_EQ(journal.entries().value->size(), 4U);
}

TEST_F(JournalFailures, ALockHeldForAMomentIsWaitedOut)
{
    ASSERT_NO_FATAL_FAILURE(journalWithRuns(file, 1));
    // The lock lasts 300 ms and the patience 30 seconds, so the run has to wait and then succeed
    // with a wide margin, even on a slow machine.
    ChildProcess child = lockingChild(
        file, [](const Channel& /*channel*/) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    ASSERT_EQ(child.channel().receive(), "locked");
    Journal journal(file, std::chrono::seconds(30));
    const JournalOutcome<std::int64_t> added = journal.add(at(1), numberedRun(1));
    EXPECT_TRUE(added.done());
    EXPECT_EQ(added.problem, std::nullopt);
    EXPECT_EQ(child.wait(), 0);
}

// Another writer in the middle of its own write transaction, as a second window's journal is
// while it writes a record: told to begin, it holds the lock while whileWriting runs, then
// commits. It is started before the test opens the file, since SQLite's connections must not
// be carried across a fork.
auto writingChild(const fs::path& file, const std::function<void(const Channel&)>& whileWriting) -> ChildProcess
{
    return ChildProcess([file, whileWriting](const Channel& channel) {
        (void)channel.receive();
        // Opened only after the line to begin has come, when the test has had time to open its own
        // journal. BEGIN IMMEDIATE takes the write lock at once, and the delete gives the
        // transaction a real change: run 0 disappears when it commits.
        sqlite3* database = nullptr;
        if (sqlite3_open(file.c_str(), &database) != SQLITE_OK
            || sqlite3_exec(
                   database, "BEGIN IMMEDIATE; DELETE FROM runs WHERE total_words = 0;", nullptr, nullptr, nullptr)
                != SQLITE_OK) {
            return 100;
        }
        channel.send("writing");
        whileWriting(channel);
        const bool done = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(database);
        return done ? 0 : 101;
    });
}

// A failed reading gives an empty set, which matches none of the sets expected of it.
auto totalsIn(Journal& journal) -> std::set<std::int64_t>
{
    std::set<std::int64_t> totals;
    const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
    for (const JournalEntry& entry : read.value.value_or(std::vector<JournalEntry>{})) {
        totals.insert(entry.run.totalWords);
    }
    return totals;
}

TEST_F(JournalFailures, AWriterHoldingItsTransactionForASecondIsWaitedFor)
{
    journalWithRuns(file, 2);
    // The wait can be needed in two places: while the file is being opened and brought up to date,
    // or at the write itself in a journal already open.
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "the journal open already" : "the journal opened by the record");
        // Forked before the journal of this round is opened; it then waits for its line to begin.
        ChildProcess child = writingChild(
            file, [](const Channel& /*channel*/) { std::this_thread::sleep_for(std::chrono::seconds(1)); });
        Journal journal(file);
        if (opened) {
            ASSERT_TRUE(journal.entries().done());
        }
        child.channel().send("begin");
        ASSERT_EQ(child.channel().receive(), "writing");
        // The writer holds its lock for a second and this journal has the default patience, so the
        // run must go in after the other's commit and without any problem to report.
        const JournalOutcome<std::int64_t> added = journal.add(at(5), numberedRun(opened ? 6 : 5));
        EXPECT_TRUE(added.done());
        EXPECT_EQ(added.problem, std::nullopt);
        EXPECT_EQ(child.wait(), 0) << "the other writer committed too";
    }
    Journal journal(file);
    // At first there are runs 0 and 1. The other writer deletes 0, the rounds add 5 and 6, and the
    // second delete finds nothing, which leaves 1, 5 and 6.
    EXPECT_EQ(totalsIn(journal), (std::set<std::int64_t>{1, 5, 6})) << "the other writer's change is kept";
}

TEST_F(JournalFailures, AWriterHoldingItsTransactionPastThePatienceLeavesTheRecordUnsaved)
{
    journalWithRuns(file, 2);
    ChildProcess child = writingChild(file, [](const Channel& channel) { (void)channel.receive(); });
    // The patience is far shorter than the transaction, which ends only when the test says so.
    Journal journal(file, std::chrono::milliseconds(100));
    // Opens the file before the lock is taken, so the refusal below comes from the write and not
    // from the opening.
    ASSERT_TRUE(journal.entries().done());
    child.channel().send("begin");
    ASSERT_EQ(child.channel().receive(), "writing");
    const JournalOutcome<std::int64_t> added = journal.add(at(5), numberedRun(5));
    EXPECT_FALSE(added.done());
    ASSERT_TRUE(added.problem);
    EXPECT_EQ(added.problem->failure, JournalFailure::Locked);
    EXPECT_EQ(added.problem->setAsideAs, fs::path());

    child.channel().send("commit");
    EXPECT_EQ(child.wait(), 0);
    EXPECT_TRUE(journal.add(at(6), numberedRun(6)).done());
    // Run 0 went with the other writer's commit, run 5 was refused and stays lost, and run 6 came
    // after the lock was gone.
    EXPECT_EQ(totalsIn(journal), (std::set<std::int64_t>{1, 6}));
}

TEST_F(JournalFailures, AKilledWriterLosesAtMostTheRecordItWasWriting)
{
    ASSERT_NO_FATAL_FAILURE(journalWithRuns(file, 1));
    ChildProcess child([this](const Channel& channel) {
        Journal journal(file);
        // Starts with 1, since run 0 is in the file already. The numbers have no gap, so the
        // number of entries tells how far the writer came.
        for (int run = 1;; ++run) {
            if (!journal.add(at(run), numberedRun(run)).done()) {
                return 100;
            }
            // Sent after the journal has said done. A number that reached the test is thus a
            // promise that the run is kept.
            channel.send(std::to_string(run));
        }
    });
    constexpr int kAcknowledgedBeforeTheKill = 40;
    for (int acknowledged = 0; acknowledged < kAcknowledgedBeforeTheKill; ++acknowledged) {
        ASSERT_TRUE(child.channel().receive());
    }
    child.kill();
    int lastAcknowledged = kAcknowledgedBeforeTheKill;
    // The child may have gone on between the fortieth line and the kill. Its last lines are still
    // in the pipe and are read until the pipe ends.
    while (const std::optional<std::string> line = child.channel().receive()) {
        lastAcknowledged = std::stoi(*line);
    }
    // Ended by the signal and not by its own return, hence no exit status; a status of 100 here
    // would mean that a write had failed.
    EXPECT_EQ(child.wait(), std::nullopt);

    Journal journal(file);
    const std::vector<JournalEntry> entries = *journal.entries().value;
    // With 40 as the last number received, runs 0 to 40 must be there, which makes 41. A 42nd is
    // allowed: it was written, but the child was killed before it could say so.
    ASSERT_GE(entries.size(), static_cast<std::size_t>(lastAcknowledged) + 1);
    ASSERT_LE(entries.size(), static_cast<std::size_t>(lastAcknowledged) + 2) << "at most the one being written";
    // The runs must be the first ones without a gap, so a missing earlier run cannot be made up
    // for by a later one.
    for (std::size_t run = 0; run < entries.size(); ++run) {
        EXPECT_EQ(entries[run].run.totalWords, static_cast<std::int64_t>(run));
    }
    EXPECT_EQ(rawQuery(file, "PRAGMA integrity_check"), "ok");
}

TEST_F(JournalRecords, FromTwoWritersAtOnceAreAllKept)
{
    constexpr int kRunsEach = 300;
    // Held by pointer, because a ChildProcess cannot be moved and a vector has to move its
    // elements when it grows.
    std::vector<std::unique_ptr<ChildProcess>> writers;
    for (std::size_t writer = 0; writer < 2; ++writer) {
        // Each child opens a journal of its own after the fork and ends with the code of the first
        // refused run, so a failing status names the failure.
        writers.push_back(std::make_unique<ChildProcess>([this, writer](const Channel& channel) {
            Journal journal(file);
            (void)channel.receive(); // both start together
            for (int run = 0; run < kRunsEach; ++run) {
                const JournalOutcome<std::int64_t> added = journal.add(at(run), numberedRun(run, writer));
                if (!added.done()) {
                    return code(added);
                }
            }
            return 0;
        }));
    }
    for (const auto& writer : writers) {
        writer->channel().send("go");
    }
    for (const auto& writer : writers) {
        // The channels are not needed for the result: a writer ends with 0 only after all its 300
        // runs were accepted.
        EXPECT_EQ(writer->wait(), 0);
    }
    Journal journal(file);
    const std::vector<JournalEntry> entries = *journal.entries().value;
    ASSERT_EQ(entries.size(), 2U * kRunsEach);
    std::set<std::int64_t> ids;
    std::array<std::set<std::int64_t>, 2> runs;
    for (const JournalEntry& entry : entries) {
        ids.insert(entry.id);
        // The speed option tells which writer a run came from, and its total of words which of
        // that writer's runs it is.
        runs.at(entry.run.speedOption).insert(entry.run.totalWords);
    }
    EXPECT_EQ(ids.size(), entries.size());
    for (const auto& writer : runs) {
        // 300 different numbers with 0 as the lowest and 299 as the highest can only be each
        // number once, so no run was lost or kept twice.
        ASSERT_EQ(writer.size(), static_cast<std::size_t>(kRunsEach));
        EXPECT_EQ(*writer.begin(), 0);
        EXPECT_EQ(*writer.rbegin(), kRunsEach - 1);
    }
}

// A journal of a window of its own, in a process of its own, that does what the test tells it:
// "add N" adds the run numbered N and answers the outcome's code and the name the file was set
// aside as; "read" answers the code, the number of runs and the numbers from kLaterRuns on;
// "quit" ends it.
constexpr std::int64_t kLaterRuns = 1000000;

// Keeps one journal open between the requests, as a window does, so that what it holds from
// earlier readings is put to the test. It ends at \"quit\" or when the test closes the channel,
// and it answers each request with exactly one line.
auto windowProcess(const fs::path& file) -> std::unique_ptr<ChildProcess>
{
    return std::make_unique<ChildProcess>([file](const Channel& channel) {
        Journal journal(file);
        for (std::optional<std::string> line = channel.receive(); line && *line != "quit"; line = channel.receive()) {
            if (*line == "read") {
                const JournalOutcome<std::vector<JournalEntry>> read = journal.entries();
                std::string answer = std::to_string(code(read));
                answer += ' ' + std::to_string(read.done() ? read.value->size() : 0);
                for (const JournalEntry& entry : read.value.value_or(std::vector<JournalEntry>{})) {
                    // Only the numbers from kLaterRuns on are listed. The many runs of the
                    // prepared journal show in the count alone, which keeps the answer short.
                    if (entry.run.totalWords >= kLaterRuns) {
                        answer += ' ' + std::to_string(entry.run.totalWords);
                    }
                }
                channel.send(answer);
            } else {
                const std::int64_t number = std::stoll(line->substr(line->find(' ') + 1));
                // The day follows from the number, so \"add 1000001\" is written at day 1, and
                // runs with higher numbers come later in the journal.
                const JournalOutcome<std::int64_t> added = journal.add(at(number - kLaterRuns), numberedRun(number));
                const fs::path setAside = added.problem ? added.problem->setAsideAs : fs::path();
                // The space is sent even when no file was set aside, so a plain success reads \"0
                // \" with nothing after it; the tests compare with exactly that.
                channel.send(std::to_string(code(added)) + ' ' + setAside.filename().string());
            }
        }
        return 0;
    });
}

// Writes as another program may, whose connection leaves its changes in the log when it closes.
auto writeLeavingTheLog(const fs::path& file, const std::string& sql) -> bool
{
    // The setting keeps SQLite from moving the log into the file and deleting it when the last
    // connection closes. It has to be made before the close, and here it comes before the change
    // itself.
    sqlite3* database = nullptr;
    bool done = sqlite3_open(file.c_str(), &database) == SQLITE_OK
        && sqlite3_db_config( // NOLINT(cppcoreguidelines-pro-type-vararg)
               database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr)
            == SQLITE_OK
        && sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    done = sqlite3_close(database) == SQLITE_OK && done;
    return done;
}

auto withLog(const fs::path& file) -> fs::path
{
    // The suffix is added to the whole name, as SQLite does it; the path's slash operator would
    // make a file inside a folder instead. It serves for the set-aside copy as well as for the
    // journal.
    fs::path log = file;
    log += "-wal";
    return log;
}

// What a window's "read" must answer for a journal holding the runs numbered later.
auto readOf(const std::set<std::int64_t>& later, std::size_t earlier = 0) -> std::string
{
    // Follows the answer to \"read\" letter by letter. With no later runs and 3000 earlier ones it
    // is \"0 3000\"; with run 1000000 alone it is \"0 1 1000000\". The set is sorted, which agrees
    // with the journal's order, since the days grow with the numbers.
    std::string answer = "0 " + std::to_string(earlier + later.size());
    for (const std::int64_t number : later) {
        answer += ' ' + std::to_string(number);
    }
    return answer;
}

// A new journal of runs numbered from 0, written in one transaction, and closed again.
auto journalOfManyRuns(const fs::path& file, int runs) -> void
{
    {
        // Lets Journal make the file and one run, which the statement below multiplies; the copies
        // thereby fit the newest layout.
        Journal journal(file);
        ASSERT_TRUE(journal.add(at(0), numberedRun(0)).done());
    }
    // Counts from 1 to runs - 1 and joins each number with the single row there is, which gives
    // runs rows in all: for 3000 the numbers 1 to 2999 join run 0. Each copy is a second later
    // than the one before, so the order by time follows the numbers.
    ASSERT_TRUE(rawExecute(file,
        "WITH RECURSIVE number(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM number WHERE n < " + std::to_string(runs - 1)
            + ") INSERT INTO runs (recorded_unix_time, recorded_utc_offset, speed_option, scroll_interval,"
              " display_mode, stopped_after_six_pages, pages_finished, total_words, clock_hours, clock_minutes,"
              " clock_seconds, words_per_minute_text, words_per_minute, exercise, text_kind, text_title,"
              " text_fingerprint, first_page, last_page)"
              " SELECT recorded_unix_time + n, recorded_utc_offset, speed_option, scroll_interval, display_mode,"
              " stopped_after_six_pages, pages_finished, n, clock_hours, clock_minutes, clock_seconds,"
              " words_per_minute_text, words_per_minute, exercise, text_kind, text_title, text_fingerprint,"
              " first_page, last_page FROM runs, number"));
}

// The flag decides whether the window that opened the file before the damage reads or writes first
// once the other has replaced the file.
struct TwoWindowsCase {
    const char* name;
    bool staleWindowReadsFirst;
};

void PrintTo(const TwoWindowsCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class TwoWindows : public JournalInAFolder, public ::testing::WithParamInterface<TwoWindowsCase> { };

// Large enough for the file to have many pages, so that the spoiled one in the middle belongs to
// the runs and not to the file's first pages.
constexpr int kRunsOfTheDamagedJournal = 3000;

// Two windows on one journal: the first has it open, a page goes bad, and the second finds the
// damage and sets the file aside. Each run either says done of is in the journal both see, and
// only the damaged file is set aside, whichever of them reads or writes first afterwards.
TEST_P(TwoWindows, KeepEveryRunInTheOneLiveJournalWhenOneSetsTheDamagedFileAside)
{
    constexpr int kRepetitions = 3;
    constexpr int kRounds = 8;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        SCOPED_TRACE("repetition " + std::to_string(repetition));
        std::error_code ignored;
        // Each repetition starts without a file, a log or a set-aside copy, so the name with
        // number 1 is free again.
        fs::remove_all(file.parent_path(), ignored);
        journalOfManyRuns(file, kRunsOfTheDamagedJournal);
        std::unique_ptr<ChildProcess> stale = windowProcess(file);
        std::unique_ptr<ChildProcess> finder = windowProcess(file);
        // One line out and one line back, so the two windows act strictly one after the other. A
        // window that has died gives \"(no answer)\" and fails the comparison instead of blocking.
        const auto ask = [](const std::unique_ptr<ChildProcess>& window, const std::string& line) {
            window->channel().send(line);
            return window->channel().receive().value_or("(no answer)");
        };
        // Makes the first window open the sound file and read it. From here on it holds a
        // connection to the file that will be moved away.
        ASSERT_EQ(ask(stale, "read"), readOf({}, kRunsOfTheDamagedJournal));

        spoilPage(file, std::stoul(rawQuery(file, "PRAGMA page_count")) / 2);
        // A write after the damage, as there are while the journal is in use: the open window's
        // connection reads the file again instead of the pages it holds.
        ASSERT_TRUE(writeLeavingTheLog(file, "UPDATE runs SET recorded_utc_offset = 0 WHERE id = 1"));
        const fs::path log = withLog(file);
        // The file and its log are both taken now, since the log holds a change that the file does
        // not have yet; the two have to be set aside together.
        const std::string damaged = bytesOf(file);
        const std::string damagedLog = bytesOf(log);
        ASSERT_FALSE(damagedLog.empty());
        // The finder opens the file after the damage, sets it aside and keeps its run in a fresh
        // journal, all within this one answer.
        ASSERT_EQ(ask(finder, "add " + std::to_string(kLaterRuns)), "0 journal-damaged-1.sqlite3");
        std::set<std::int64_t> kept = {kLaterRuns};

        std::int64_t next = kLaterRuns + 1;
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // In this order the first window meets the replaced file in a reading. It must show
            // the new journal, not the one it still has open.
            if (GetParam().staleWindowReadsFirst) {
                EXPECT_EQ(ask(stale, "read"), readOf(kept));
            }
            for (const auto* window : {&stale, &finder}) {
                const std::int64_t number = next++;
                // The answer must name no set-aside file. The first window has to go over to the
                // live journal quietly, and neither of them may set anything aside again.
                EXPECT_EQ(ask(*window, "add " + std::to_string(number)), "0 ") << "run " << number;
                kept.insert(number);
                // Reads back in the same window what it has just written; a run that went into the
                // moved file would be absent from the next window's answers.
                EXPECT_EQ(ask(*window, "read"), readOf(kept)) << "after run " << number;
            }
            if (!GetParam().staleWindowReadsFirst) {
                EXPECT_EQ(ask(stale, "read"), readOf(kept));
            }
        }
        for (const auto* window : {&stale, &finder}) {
            (*window)->channel().send("quit");
            // Both windows end before the files are examined, so no open connection can still
            // write to them.
            EXPECT_EQ((*window)->wait(), 0);
        }

        const fs::path setAside = file.parent_path() / "journal-damaged-1.sqlite3";
        EXPECT_TRUE(bytesOf(setAside) == damaged) << "nothing was written into the damaged file";
        EXPECT_TRUE(bytesOf(withLog(setAside)) == damagedLog) << "nor into its log";
        EXPECT_FALSE(fs::exists(file.parent_path() / "journal-damaged-2.sqlite3"));
        EXPECT_EQ(rawQuery(file, "PRAGMA quick_check"), "ok");
        // One run from the finder and two in each of eight rounds make 17. The lowest number being
        // the first later run shows that none of the 3000 old ones got into the live journal.
        EXPECT_EQ(rawQuery(file, "SELECT count(*) FROM runs"), std::to_string(kept.size()));
        EXPECT_EQ(rawQuery(file, "SELECT min(total_words) FROM runs"), std::to_string(kLaterRuns));
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoWindows,
    ::testing::Values(
        TwoWindowsCase{"TheStaleWindowWritesFirst", false}, TwoWindowsCase{"TheStaleWindowReadsFirst", true}),
    [](const ::testing::TestParamInfo<TwoWindowsCase>& row) { return std::string(row.param.name); });

// Two windows opened on a damaged journal at the same moment both find the damage and both would
// set the file aside; whichever comes first, the file is set aside once and both runs are kept.
TEST_F(JournalRecords, FromTwoWindowsFindingTheDamageAtOnceAreBothKept)
{
    // Which window comes first is left to chance, so the race is run many times to let it fall out
    // both ways.
    constexpr int kRepetitions = 20;
    constexpr int kRunsBefore = 200;
    int firstWon = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        SCOPED_TRACE("repetition " + std::to_string(repetition));
        std::error_code ignored;
        fs::remove_all(file.parent_path(), ignored);
        journalOfManyRuns(file, kRunsBefore);
        // The file is closed when its page is spoiled, and both windows open it afterwards: here
        // neither has seen the file in its sound state.
        spoilPage(file, std::stoul(rawQuery(file, "PRAGMA page_count")) / 2);
        const std::string damaged = bytesOf(file);
        std::array<std::unique_ptr<ChildProcess>, 2> windows;
        for (std::size_t window = 0; window < windows.size(); ++window) {
            windows.at(window) = std::make_unique<ChildProcess>([this, window](const Channel& channel) {
                (void)channel.receive(); // both start together
                Journal journal(file);
                // The two runs share their moment and differ in their number, 1000000 or 1000001,
                // which tells afterwards whose run was kept.
                const JournalOutcome<std::int64_t> added
                    = journal.add(at(1), numberedRun(kLaterRuns + static_cast<std::int64_t>(window)));
                const fs::path setAside = added.problem ? added.problem->setAsideAs : fs::path();
                channel.send(std::to_string(code(added)) + ' ' + setAside.filename().string());
                return 0;
            });
        }
        for (const auto& window : windows) {
            // Both children are already started and waiting for this line, so they open the
            // damaged file at nearly the same time.
            window->channel().send("go");
        }
        std::array<std::string, 2> answers;
        for (std::size_t window = 0; window < windows.size(); ++window) {
            answers.at(window) = windows.at(window)->channel().receive().value_or("(no answer)");
            // Waits after the answer was taken, so by the end of the loop both windows have closed
            // their journals.
            EXPECT_EQ(windows.at(window)->wait(), 0);
        }
        const std::string setAsideHere = "0 journal-damaged-1.sqlite3";
        // Exactly one window may report the set-aside file; the other must succeed without a
        // problem. If both reported it, the second would have moved the fresh journal of the
        // first, and with it that window's run.
        EXPECT_TRUE((answers == std::array<std::string, 2>{setAsideHere, "0 "})
            || (answers == std::array<std::string, 2>{"0 ", setAsideHere}))
            << answers.at(0) << " / " << answers.at(1);
        firstWon += answers.at(0) == setAsideHere ? 1 : 0;
        EXPECT_TRUE(bytesOf(file.parent_path() / "journal-damaged-1.sqlite3") == damaged);
        // A second copy would mean that the fresh journal was taken for the damaged one.
        EXPECT_FALSE(fs::exists(file.parent_path() / "journal-damaged-2.sqlite3"));
        // The inner query sorts the totals, so the expected text is the same whichever window
        // wrote first.
        EXPECT_EQ(
            rawQuery(file, "SELECT group_concat(total_words, ' ') FROM (SELECT total_words FROM runs ORDER BY 1)"),
            std::to_string(kLaterRuns) + ' ' + std::to_string(kLaterRuns + 1));
    }
    // Nothing is demanded of this count. It goes into the test's report, where a value of 0 or 20
    // shows that the race fell out the same way each time.
    RecordProperty("times the first window set the file aside", firstWon);
}

} // namespace
} // namespace lamha
