#include "Journal.h"

#include "AskedQuestionsText.h"
#include "BuiltInPassages.h"
#include "DamageCheck.h"
#include "FolderLock.h"
#include "JournalFile.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "Utf8.h"
#include "WriteTransaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

namespace lamha {
namespace {

// Each step brings a file from the version before it to its own; a new file takes them all.
// A step, once shipped, is never changed: files out there were made by it.
constexpr std::array<std::string_view, Journal::kSchemaVersion> kUpgrades = {
    // 1: the runs.
    "CREATE TABLE runs ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " recorded_unix_time INTEGER NOT NULL,"
    " recorded_utc_offset INTEGER NOT NULL,"
    " speed_option INTEGER NOT NULL,"
    " scroll_interval INTEGER NOT NULL,"
    " display_mode TEXT NOT NULL CHECK (display_mode IN ('six-pages', 'continuous')),"
    " stopped_after_six_pages INTEGER NOT NULL CHECK (stopped_after_six_pages IN (0, 1)),"
    " pages_finished INTEGER NOT NULL,"
    " total_words INTEGER NOT NULL,"
    " clock_hours INTEGER NOT NULL,"
    " clock_minutes INTEGER NOT NULL,"
    " clock_seconds INTEGER NOT NULL,"
    " words_per_minute_text TEXT NOT NULL,"
    " words_per_minute REAL NOT NULL,"
    " own_text_words INTEGER," // NULL for the built-in passages
    " own_text_opening TEXT)",
    // 2: the runs in the order they are read, without a sort.
    "CREATE INDEX runs_by_time ON runs (recorded_unix_time, id)",
    // 3: the comprehension check of a run, NULL for a run without one (every run before).
    "ALTER TABLE runs ADD COLUMN check_right_answers INTEGER;"
    "ALTER TABLE runs ADD COLUMN check_questions INTEGER;"
    "ALTER TABLE runs ADD COLUMN comprehension_percent INTEGER;"
    "ALTER TABLE runs ADD COLUMN effective_words_per_minute REAL",
    // 4: the exercise and the text a run read, by name and pages; the scrolling exercise's own
    // columns are left empty by others. SQLite keeps a column NOT NULL for good, so the table
    // is made anew with the same ids; the sequence goes over with them, so that a deleted run's
    // number stays given. Every run before was of the scrolling exercise: a built-in one read
    // the built-in text from its first page, and its box showed the page after the last one
    // finished, or the sixth after a six-page stop; an own text was one page, its fingerprint
    // never kept. The built-in text's name, fingerprint and pages come from the engine: were its
    // passages ever changed, those the older runs read would go here in their stead. The rename
    // takes no notice of views the user made over the runs: they then read the new table.
    "CREATE TABLE runs_of_layout_4 ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " recorded_unix_time INTEGER NOT NULL,"
    " recorded_utc_offset INTEGER NOT NULL,"
    " exercise TEXT NOT NULL CHECK (exercise <> ''),"
    " speed_option INTEGER NOT NULL,"
    " scroll_interval INTEGER,"
    " display_mode TEXT CHECK (display_mode IN ('six-pages', 'continuous')),"
    " stopped_after_six_pages INTEGER CHECK (stopped_after_six_pages IN (0, 1)),"
    " pages_finished INTEGER NOT NULL,"
    " total_words INTEGER NOT NULL,"
    " clock_hours INTEGER NOT NULL,"
    " clock_minutes INTEGER NOT NULL,"
    " clock_seconds INTEGER NOT NULL,"
    " words_per_minute_text TEXT NOT NULL,"
    " words_per_minute REAL NOT NULL,"
    " text_kind TEXT NOT NULL CHECK (text_kind <> ''),"
    " text_title TEXT NOT NULL,"
    " text_fingerprint TEXT" // NULL when it is not known
    "  CHECK (text_fingerprint IS NULL"
    "   OR (length(text_fingerprint) = 16 AND text_fingerprint NOT GLOB '*[^0-9a-f]*')),"
    " first_page INTEGER NOT NULL CHECK (first_page >= 1),"
    " last_page INTEGER NOT NULL CHECK (last_page >= 1),"
    " own_text_words INTEGER,"
    " own_text_opening TEXT,"
    " check_right_answers INTEGER,"
    " check_questions INTEGER,"
    " comprehension_percent INTEGER,"
    " effective_words_per_minute REAL,"
    " check_questions_asked TEXT," // which questions of the bank the check drew; NULL before
    " CHECK (exercise <> 'scrolling'"
    "  OR (scroll_interval IS NOT NULL AND display_mode IS NOT NULL AND stopped_after_six_pages IS NOT NULL)));"
    "INSERT INTO runs_of_layout_4 (id, recorded_unix_time, recorded_utc_offset, exercise, speed_option,"
    " scroll_interval, display_mode, stopped_after_six_pages, pages_finished, total_words, clock_hours,"
    " clock_minutes, clock_seconds, words_per_minute_text, words_per_minute, text_kind, text_title,"
    " text_fingerprint, first_page, last_page, own_text_words, own_text_opening, check_right_answers,"
    " check_questions, comprehension_percent, effective_words_per_minute)"
    " SELECT id, recorded_unix_time, recorded_utc_offset, 'scrolling', speed_option, scroll_interval,"
    "  display_mode, stopped_after_six_pages, pages_finished, total_words, clock_hours, clock_minutes,"
    "  clock_seconds, words_per_minute_text, words_per_minute,"
    "  CASE WHEN own_text_words IS NULL THEN 'built-in' ELSE 'own-text' END,"
    "  CASE WHEN own_text_words IS NULL THEN :built_in_title ELSE coalesce(own_text_opening, '') END,"
    "  CASE WHEN own_text_words IS NULL THEN :built_in_fingerprint END,"
    "  1,"
    "  CASE WHEN own_text_words IS NOT NULL THEN 1"
    "   WHEN stopped_after_six_pages = 1 THEN (pages_finished - 1) % :built_in_pages + 1"
    "   ELSE pages_finished % :built_in_pages + 1 END,"
    "  own_text_words, own_text_opening, check_right_answers, check_questions, comprehension_percent,"
    "  effective_words_per_minute"
    " FROM runs;"
    "DELETE FROM sqlite_sequence WHERE name = 'runs_of_layout_4';"
    "INSERT INTO sqlite_sequence (name, seq) SELECT 'runs_of_layout_4', seq FROM sqlite_sequence WHERE name = 'runs';"
    "DROP TABLE runs;"
    "PRAGMA legacy_alter_table = ON;"
    "ALTER TABLE runs_of_layout_4 RENAME TO runs;"
    "PRAGMA legacy_alter_table = OFF;"
    "CREATE INDEX runs_by_time ON runs (recorded_unix_time, id)",
    // 5: the texts the user opened from files, by their path, and the user's choices. Of a text
    // only what tells it again is kept, never its words: its title, the encoding its bytes were
    // read in, their size and fingerprint, its pages and the page its next run starts on. Runs
    // of such a text have the text_kind 'file', which an older program would take for a
    // built-in run: the version keeps it from reading them.
    "CREATE TABLE texts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " path TEXT NOT NULL UNIQUE CHECK (path <> ''),"
    " title TEXT NOT NULL,"
    " encoding TEXT NOT NULL CHECK (encoding <> ''),"
    " byte_size INTEGER NOT NULL CHECK (byte_size > 0),"
    " fingerprint TEXT NOT NULL"
    "  CHECK (length(fingerprint) = 16 AND fingerprint NOT GLOB '*[^0-9a-f]*'),"
    " page_count INTEGER NOT NULL CHECK (page_count >= 1),"
    " place_reached INTEGER NOT NULL CHECK (place_reached >= 0 AND place_reached < page_count),"
    " last_read_unix_time INTEGER," // NULL until a run has read it
    " last_read_utc_offset INTEGER,"
    " CHECK ((last_read_unix_time IS NULL) = (last_read_utc_offset IS NULL)));"
    "CREATE TABLE choices (name TEXT PRIMARY KEY CHECK (name <> ''), value TEXT NOT NULL) WITHOUT ROWID",
    // 6: whether a run stopped by itself at its text's last page, as a run of a file does; NULL
    // for the runs before, which are kept as they were told: stopped after six pages or by Stop.
    "ALTER TABLE runs ADD COLUMN reached_text_end INTEGER CHECK (reached_text_end IN (0, 1))",
};

constexpr std::string_view kColumns = "id, recorded_unix_time, recorded_utc_offset, exercise, speed_option,"
                                      " scroll_interval, display_mode, stopped_after_six_pages, pages_finished,"
                                      " total_words, clock_hours, clock_minutes, clock_seconds,"
                                      " words_per_minute_text, words_per_minute, text_kind, text_title,"
                                      " text_fingerprint, first_page, last_page, own_text_words, own_text_opening,"
                                      " check_right_answers, check_questions, comprehension_percent,"
                                      " effective_words_per_minute, check_questions_asked, reached_text_end";

// Every layout of the journal sets its version, in the transaction that makes its tables: a
// file of version 0 that holds tables, indexes, views or triggers is another program's.
constexpr std::string_view kCountOfThings = "SELECT count(*) FROM sqlite_master";

// How often an operation follows the journal to a new file when the one it was opening or
// working on was set aside meanwhile; each time takes another window's setting aside.
constexpr int kMostReopenings = 3;

// A record is a few hundred bytes; a text of a mebibyte is no run's but a fault, and it is
// refused rather than written.
constexpr int kLongestValue = 1 << 20;

constexpr std::string_view kSixPages = "six-pages";
constexpr std::string_view kContinuous = "continuous";
constexpr std::string_view kScrolling = "scrolling";
constexpr std::string_view kBuiltInKind = "built-in";
constexpr std::string_view kOwnTextKind = "own-text";
constexpr std::string_view kFileTextKind = "file";

auto textKindName(TextSource kind) -> std::string_view
{
    switch (kind) {
    case TextSource::BuiltInPassages: return kBuiltInKind;
    case TextSource::OwnText: return kOwnTextKind;
    case TextSource::FileText: return kFileTextKind;
    }
    return kBuiltInKind;
}

auto textKindOf(std::string_view name) -> TextSource
{
    if (name == kOwnTextKind) {
        return TextSource::OwnText;
    }
    return name == kFileTextKind ? TextSource::FileText : TextSource::BuiltInPassages;
}

auto exerciseName(ExerciseKind exercise) -> std::string_view
{
    switch (exercise) {
    case ExerciseKind::Scrolling: return kScrolling;
    }
    return kScrolling;
}

auto isRoomError(int error) -> bool
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

auto isPermissionError(int error) -> bool
{
    return error == EACCES || error == EPERM || error == EROFS;
}

auto failureOfFolder(int error) -> JournalFailure
{
    return isRoomError(error) ? JournalFailure::DiskFull : JournalFailure::FolderNotCreatable;
}

// What an SQLite result code means for the user; the operating system's error number tells a
// failed write for want of room from others.
auto failureOf(int code, int systemError) -> JournalFailure
{
    switch (code & 0xFF) {
    case SQLITE_FULL: return JournalFailure::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return JournalFailure::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return JournalFailure::NotWritable;
    case SQLITE_CORRUPT: return JournalFailure::Corrupt;
    case SQLITE_NOTADB: return JournalFailure::NotADatabase;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        if (isRoomError(systemError)) {
            return JournalFailure::DiskFull;
        }
        if ((code & 0xFF) == SQLITE_CANTOPEN || isPermissionError(systemError)) {
            return JournalFailure::NotWritable;
        }
        return JournalFailure::InputOutput;
    default: return JournalFailure::InputOutput;
    }
}

auto setAsideName(const std::filesystem::path& file, int number) -> std::filesystem::path
{
    std::filesystem::path name = file.parent_path() / file.stem();
    name += "-damaged-" + std::to_string(number);
    name += file.extension();
    return name;
}

auto withSuffix(const std::filesystem::path& file, std::string_view suffix) -> std::filesystem::path
{
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

constexpr std::array<std::string_view, 2> kCompanions = {"-wal", "-shm"};

auto entryOf(const SqliteStatement& row) -> JournalEntry
{
    int column = 0;
    JournalEntry entry;
    entry.id = row.integer(column++);
    entry.recordedAt.unixSeconds = row.integer(column++);
    entry.recordedAt.utcOffsetSeconds = static_cast<std::int32_t>(row.integer(column++));
    RunRecord& run = entry.run;
    // The one exercise there is; a file with others is of a newer layout, and refused.
    run.exercise = ExerciseKind::Scrolling;
    ++column;
    run.speedOption = static_cast<std::size_t>(row.integer(column++));
    run.scrollInterval = static_cast<int>(row.integer(column++));
    run.displayMode = row.text(column++) == kContinuous ? DisplayMode::Continuous : DisplayMode::SixPages;
    const int endingColumn = column++;
    run.pagesFinished = row.integer(column++);
    run.totalWords = row.integer(column++);
    run.clockHours = row.integer(column++);
    run.clockMinutes = static_cast<int>(row.integer(column++));
    run.clockSeconds = static_cast<int>(row.integer(column++));
    run.wordsPerMinuteText = fromUtf8(row.text(column++));
    run.wordsPerMinute = row.real(column++);
    run.source = textKindOf(row.text(column++));
    run.textTitle = fromUtf8(row.text(column++));
    run.textFingerprint = std::string(row.text(column++));
    run.firstPage = row.integer(column++);
    run.lastPage = row.integer(column++);
    if (!row.isNull(column)) {
        run.ownTextWords = static_cast<std::int32_t>(row.integer(column));
        run.ownTextOpening = fromUtf8(row.text(column + 1));
    }
    column += 2;
    if (!row.isNull(column)) {
        entry.check = CheckRecord{
            .rightAnswers = row.integer(column),
            .questions = row.integer(column + 1),
            .comprehensionPercent = static_cast<int>(row.integer(column + 2)),
            .effectiveWordsPerMinute = row.real(column + 3),
            .asked = row.isNull(column + 4)
                ? std::vector<AskedQuestion>()
                : askedQuestionsOf(row.text(column + 4)).value_or(std::vector<AskedQuestion>()),
        };
    }
    column += 5;
    if (row.integer(endingColumn) != 0) {
        run.ending = RunEnding::StoppedAfterSixPages;
    } else {
        run.ending
            = !row.isNull(column) && row.integer(column) != 0 ? RunEnding::ReachedTextEnd : RunEnding::StopPressed;
    }
    return entry;
}

// Whether a fresh connection finds the file damaged too; it keeps the write lock it took.
auto isStillDamaged(SqliteDatabase& database) -> bool
{
    int code = database.openCode();
    if (code == SQLITE_OK) {
        code = database.execute("BEGIN IMMEDIATE");
    }
    if (code == SQLITE_OK) {
        code = database.quickCheck();
    }
    return code != SQLITE_OK && isDamage(failureOf(code, database.systemError()));
}

} // namespace

Journal::Journal(std::filesystem::path file, std::chrono::milliseconds patience)
    : file_(std::move(file)), patience_(patience)
{
}

Journal::~Journal() = default;

template <typename Value, typename Work> auto Journal::perform(Work work, Access access) -> JournalOutcome<Value>
{
    bool setAsideDone = false;
    int reopenings = 0;
    std::optional<JournalFailure> failure;
    for (;;) {
        // Another window may have set the file aside since the last operation: this connection
        // would then read and write a file that is no longer the journal.
        if (database_ && database_->hasMoved()) {
            close();
        }
        failure = open();
        // Nothing is written into a file before its check has found it sound.
        if (!failure && access == Access::Writes) {
            failure = checkFinding(CheckWait::UntilDone);
        }
        if (!failure) {
            int code = SQLITE_OK;
            std::optional<Value> value = work(*database_, code);
            if (value) {
                // A reading done before the check is answered; what the check finds is taken
                // by the next operation that sees it done, and by the next write in any case.
                failure = checkFinding(CheckWait::IfDone);
                if (!failure) {
                    return {std::move(value), std::exchange(notice_, std::nullopt)};
                }
            } else {
                const bool moved = database_->hasMoved();
                failure = failureOf(code, database_->systemError());
                close();
                // Set aside while the work was on it: the work is done on the journal now at the name.
                if (moved && reopenings < kMostReopenings) {
                    ++reopenings;
                    continue;
                }
            }
        }
        if (isDamage(*failure) && !setAsideDone) {
            const SettingAside settingAside = setAside(*failure);
            if (settingAside == SettingAside::Done) {
                setAsideDone = true;
                continue;
            }
            if (settingAside == SettingAside::NotNeeded && reopenings < kMostReopenings) {
                ++reopenings;
                continue;
            }
        } else if (!isDamage(*failure) && identity_ && identityOf(file_) != identity_ && reopenings < kMostReopenings) {
            // The file was moved while it was being opened, by a window setting it aside.
            ++reopenings;
            continue;
        }
        break;
    }
    if (access == Access::ReadsOnly && *failure == JournalFailure::DiskFull) {
        if (std::optional<Value> value = readWithoutRoom<Value>(work)) {
            return {std::move(value), std::exchange(notice_, std::nullopt)};
        }
    }
    JournalProblem problem{*failure, file_, {}};
    if (notice_) {
        problem.setAsideAs = notice_->setAsideAs;
        notice_.reset();
    }
    return {std::nullopt, problem};
}

template <typename Value, typename Work> auto Journal::readWithoutRoom(Work work) -> std::optional<Value>
{
    // The usual connection needs the shared memory beside the file, and making it takes room.
    // In exclusive locking mode SQLite keeps the log's index in this process's memory instead;
    // the connection keeps others out while it reads, writes nothing, and leaves the log as it
    // found it when it closes.
    const FolderLock opening(file_.parent_path(), LockKind::Shared);
    SqliteDatabase reader(file_, OpenMode::ReadWrite, patience_);
    int code = reader.openCode();
    if (code == SQLITE_OK) {
        code = reader.leaveTheLogOnClose();
    }
    if (code == SQLITE_OK) {
        code = reader.execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA query_only = ON");
    }
    // A file of another layout cannot be read this way: an older one needs its upgrade first.
    std::int64_t version = 0;
    if (code == SQLITE_OK) {
        code = reader.integerOf("PRAGMA user_version", version);
    }
    if (code != SQLITE_OK || version != kSchemaVersion) {
        return std::nullopt;
    }
    return work(reader, code);
}

auto Journal::open() -> std::optional<JournalFailure>
{
    if (database_) {
        return std::nullopt;
    }
    if (file_.empty()) {
        return JournalFailure::FolderNotCreatable;
    }
    if (const int error = makeFolder(file_.parent_path()); error != 0) {
        return failureOfFolder(error);
    }
    const FolderLock opening(file_.parent_path(), LockKind::Shared);
    const FileState state = examineFile(file_);
    identity_.reset();
    if (state.shape != FileShape::Missing && state.shape != FileShape::Unreadable) {
        identity_ = state.identity;
    }
    switch (state.shape) {
    case FileShape::Unreadable:
        return isPermissionError(state.error) ? JournalFailure::NotWritable : JournalFailure::InputOutput;
    case FileShape::NotADatabase: return JournalFailure::NotADatabase;
    case FileShape::Truncated: return JournalFailure::Truncated;
    case FileShape::Missing:
    case FileShape::Empty: break;
    case FileShape::Database: {
        // Read-only first: a file of a newer version must be left exactly as it is, and a
        // connection that may write copies the log back into the file when it closes.
        SqliteDatabase reader(file_, OpenMode::ReadOnly, patience_);
        std::int64_t version = 0;
        int code = reader.openCode();
        if (code == SQLITE_OK) {
            code = reader.integerOf("PRAGMA user_version", version);
        }
        std::int64_t things = 0;
        if (code == SQLITE_OK && version == 0) {
            code = reader.integerOf(kCountOfThings, things);
        }
        if (code != SQLITE_OK) {
            return failureOf(code, reader.systemError());
        }
        if (version > kSchemaVersion) {
            return JournalFailure::NewerVersion;
        }
        if (things > 0) {
            return JournalFailure::NotAJournal;
        }
        break;
    }
    }
    const std::optional<JournalFailure> failure = openForWriting();
    if (!failure) {
        identity_ = identityOf(file_);
    }
    return failure;
}

auto Journal::openForWriting() -> std::optional<JournalFailure>
{
    auto database = std::make_unique<SqliteDatabase>(file_, OpenMode::ReadWriteCreate, patience_);
    int code = database->openCode();
    // A file of this layout already in its log's mode is written to by nothing here: it is
    // checked beside the first readings. Any other is checked first, since its upgrade writes.
    std::int64_t version = 0;
    std::string mode;
    if (code == SQLITE_OK) {
        code = database->integerOf("PRAGMA user_version", version);
    }
    if (code == SQLITE_OK) {
        code = database->textOf("PRAGMA journal_mode", mode);
    }
    const bool checkBeside = version == kSchemaVersion && mode == "wal";
    if (code == SQLITE_OK && !checkBeside) {
        code = database->quickCheck();
    }
    // A file that another process is creating or switching to its log answers busy here at
    // once: SQLite does not wait for the lock this switch takes, so the connection's own wait
    // is called here.
    if (code == SQLITE_OK) {
        int attempt = 0;
        do {
            code = database->textOf("PRAGMA journal_mode = WAL", mode);
        } while ((code & 0xFF) == SQLITE_BUSY && database->waitForLock(attempt++));
    }
    if (code == SQLITE_OK && mode != "wal") {
        // The file system shares no memory between processes, or the log cannot be made.
        return JournalFailure::NotWritable;
    }
    if (code == SQLITE_OK) {
        code = database->execute("PRAGMA synchronous = FULL");
    }
    if (code == SQLITE_OK) {
        sqlite3_limit(database->handle(), SQLITE_LIMIT_LENGTH, kLongestValue);
    }
    if (code != SQLITE_OK) {
        return failureOf(code, database->systemError());
    }
    if (const std::optional<JournalFailure> failure = upgrade(*database)) {
        return failure;
    }
    database_ = std::move(database);
    if (checkBeside) {
        check_ = std::make_unique<DamageCheck>(file_, patience_);
    }
    return std::nullopt;
}

auto Journal::checkFinding(CheckWait wait) -> std::optional<JournalFailure>
{
    if (!check_ || (wait == CheckWait::IfDone && !check_->isDone())) {
        return std::nullopt;
    }
    const int code = check_->finding();
    const int systemError = check_->systemError();
    check_.reset();
    if (code == SQLITE_OK) {
        return std::nullopt;
    }
    close();
    return failureOf(code, systemError);
}

void Journal::close()
{
    check_.reset();
    database_.reset();
}

auto Journal::upgrade(SqliteDatabase& database) -> std::optional<JournalFailure>
{
    std::int64_t version = 0;
    int code = database.execute("BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        code = database.integerOf("PRAGMA user_version", version);
    }
    if (code == SQLITE_OK && version > kSchemaVersion) {
        // A newer version of the program took the file since it was looked at.
        database.rollBackIfOpen();
        return JournalFailure::NewerVersion;
    }
    std::int64_t things = 0;
    if (code == SQLITE_OK && version == 0) {
        code = database.integerOf(kCountOfThings, things);
    }
    if (code == SQLITE_OK && things > 0) {
        // Another program made its tables in the file since it was looked at.
        database.rollBackIfOpen();
        return JournalFailure::NotAJournal;
    }
    // What today's trainer says of its built-in text is what the runs before layout 4 read.
    const TextIdentity& builtIn = BuiltInPassages::source().identity();
    const std::string builtInTitle = toUtf8(builtIn.title);
    const std::array<SqliteNamedValue, 3> values = {
        SqliteNamedValue{":built_in_title", builtInTitle},
        SqliteNamedValue{":built_in_fingerprint", builtIn.fingerprint},
        SqliteNamedValue{":built_in_pages", builtIn.pageCount},
    };
    for (auto step = static_cast<std::size_t>(version); code == SQLITE_OK && step < kUpgrades.size(); ++step) {
        code = database.execute(kUpgrades.at(step), values);
    }
    if (code == SQLITE_OK && version < kSchemaVersion) {
        code = database.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    }
    if (code == SQLITE_OK) {
        code = database.execute("COMMIT");
    }
    if (code != SQLITE_OK) {
        database.rollBackIfOpen();
        return failureOf(code, database.systemError());
    }
    return std::nullopt;
}

auto Journal::setAside(JournalFailure damage) -> SettingAside
{
    // Only the file found damaged is set aside, and only when a fresh look finds it damaged
    // still: another window may have set it aside already and started a fresh journal.
    const FolderLock settingAside(file_.parent_path(), LockKind::Exclusive);
    const FileState state = examineFile(file_);
    if (!identity_ || state.identity != *identity_) {
        return SettingAside::NotNeeded;
    }
    std::unique_ptr<SqliteDatabase> holder;
    if (state.shape == FileShape::Database) {
        // This connection holds the write lock while it looks and while the file is moved: a
        // window writing to the file meanwhile waits, then finds it moved.
        holder = std::make_unique<SqliteDatabase>(file_, OpenMode::ReadWrite, patience_);
        if (!isStillDamaged(*holder) || identityOf(file_) != identity_) {
            return SettingAside::NotNeeded;
        }
    } else if (state.shape != FileShape::NotADatabase && state.shape != FileShape::Truncated) {
        return SettingAside::NotNeeded;
    }
    constexpr int kMostNames = 1000;
    for (int number = 1; number <= kMostNames; ++number) {
        const std::filesystem::path name = setAsideName(file_, number);
        std::error_code ignored;
        bool taken = std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
        for (const std::string_view companion : kCompanions) {
            taken = taken
                || std::filesystem::exists(std::filesystem::symlink_status(withSuffix(name, companion), ignored));
        }
        if (taken) {
            continue;
        }
        // The log first: a fresh journal must never start beside the old one's log, which
        // SQLite would take for its own.
        bool moved = true;
        for (const std::string_view companion : kCompanions) {
            const int error = moveWithoutReplacing(withSuffix(file_, companion), withSuffix(name, companion));
            moved = moved && (error == 0 || error == ENOENT);
        }
        const int error = moved ? moveWithoutReplacing(file_, name) : EIO;
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            return SettingAside::Failed;
        }
        notice_ = JournalProblem{damage, file_, name};
        return SettingAside::Done;
    }
    return SettingAside::Failed;
}

auto Journal::add(RecordedAt when, const RunRecord& run) -> JournalOutcome<std::int64_t>
{
    return perform<std::int64_t>([&when, &run](SqliteDatabase& database, int& code) -> std::optional<std::int64_t> {
        std::int64_t id = 0;
        code = writeTransaction(database, [&] {
            SqliteStatement insert(database,
                "INSERT INTO runs (recorded_unix_time, recorded_utc_offset, exercise, speed_option, scroll_interval,"
                " display_mode, stopped_after_six_pages, pages_finished, total_words, clock_hours, clock_minutes,"
                " clock_seconds, words_per_minute_text, words_per_minute, text_kind, text_title, text_fingerprint,"
                " first_page, last_page, own_text_words, own_text_opening, reached_text_end)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            if (insert.code() != SQLITE_OK) {
                return insert.code();
            }
            const std::string wordsPerMinuteText = toUtf8(run.wordsPerMinuteText);
            const std::string title = toUtf8(run.textTitle);
            const std::string opening = toUtf8(run.ownTextOpening);
            const bool own = run.source == TextSource::OwnText;
            const int bound = insert.bindAll({
                when.unixSeconds,
                std::int64_t{when.utcOffsetSeconds},
                exerciseName(run.exercise),
                static_cast<std::int64_t>(run.speedOption),
                std::int64_t{run.scrollInterval},
                run.displayMode == DisplayMode::Continuous ? kContinuous : kSixPages,
                std::int64_t{run.ending == RunEnding::StoppedAfterSixPages ? 1 : 0},
                run.pagesFinished,
                run.totalWords,
                run.clockHours,
                std::int64_t{run.clockMinutes},
                std::int64_t{run.clockSeconds},
                std::string_view(wordsPerMinuteText),
                run.wordsPerMinute,
                textKindName(run.source),
                std::string_view(title),
                run.textFingerprint.empty() ? Parameter{nullptr} : Parameter{std::string_view(run.textFingerprint)},
                run.firstPage,
                run.lastPage,
                own ? Parameter{std::int64_t{run.ownTextWords}} : Parameter{nullptr},
                own ? Parameter{std::string_view(opening)} : Parameter{nullptr},
                std::int64_t{run.ending == RunEnding::ReachedTextEnd ? 1 : 0},
            });
            if (bound != SQLITE_OK) {
                return bound;
            }
            const int stepped = insert.step();
            id = sqlite3_last_insert_rowid(database.handle());
            return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
        });
        return code == SQLITE_OK ? std::optional<std::int64_t>{id} : std::nullopt;
    });
}

auto Journal::addCheck(std::int64_t id, const CheckRecord& check) -> JournalOutcome<bool>
{
    return perform<bool>([id, &check](SqliteDatabase& database, int& code) -> std::optional<bool> {
        std::int64_t kept = 0;
        code = writeTransaction(database, [&] {
            // A retake never replaces the first check: by then the right answers were shown.
            SqliteStatement update(database,
                "UPDATE runs SET check_right_answers = ?, check_questions = ?, comprehension_percent = ?,"
                " effective_words_per_minute = ?, check_questions_asked = ? WHERE id = ? AND check_questions IS NULL");
            if (update.code() != SQLITE_OK) {
                return update.code();
            }
            const std::string asked = askedQuestionsText(check.asked);
            const int bound = update.bindAll({check.rightAnswers, check.questions,
                std::int64_t{check.comprehensionPercent}, check.effectiveWordsPerMinute, std::string_view(asked), id});
            if (bound != SQLITE_OK) {
                return bound;
            }
            const int stepped = update.step();
            kept = database.changes();
            return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
        });
        return code == SQLITE_OK ? std::optional<bool>{kept > 0} : std::nullopt;
    });
}

auto Journal::entries() -> JournalOutcome<std::vector<JournalEntry>>
{
    return perform<std::vector<JournalEntry>>(
        [](SqliteDatabase& database, int& code) -> std::optional<std::vector<JournalEntry>> {
            SqliteStatement select(
                database, "SELECT " + std::string(kColumns) + " FROM runs ORDER BY recorded_unix_time, id");
            code = select.code();
            std::vector<JournalEntry> entries;
            while (code == SQLITE_OK) {
                const int stepped = select.step();
                if (stepped == SQLITE_ROW) {
                    entries.push_back(entryOf(select));
                } else {
                    code = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
                    break;
                }
            }
            return code == SQLITE_OK ? std::optional{std::move(entries)} : std::nullopt;
        },
        Access::ReadsOnly);
}

auto Journal::readNewestFirst(TextSource kind, std::span<const std::string> fingerprints)
    -> JournalOutcome<std::vector<std::string>>
{
    return perform<std::vector<std::string>>(
        [kind, fingerprints](SqliteDatabase& database, int& code) -> std::optional<std::vector<std::string>> {
            SqliteStatement select(database,
                "SELECT text_fingerprint FROM runs WHERE text_kind = ? AND text_fingerprint IS NOT NULL"
                " ORDER BY recorded_unix_time DESC, id DESC");
            code = select.code();
            if (code == SQLITE_OK) {
                code = select.bindAll({textKindName(kind)});
            }
            std::vector<std::string> read;
            while (code == SQLITE_OK && read.size() < fingerprints.size()) {
                const int stepped = select.step();
                if (stepped != SQLITE_ROW) {
                    code = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
                    break;
                }
                const std::string_view fingerprint = select.text(0);
                if (std::find(fingerprints.begin(), fingerprints.end(), fingerprint) != fingerprints.end()
                    && std::find(read.begin(), read.end(), fingerprint) == read.end()) {
                    read.emplace_back(fingerprint);
                }
            }
            return code == SQLITE_OK ? std::optional{std::move(read)} : std::nullopt;
        },
        Access::ReadsOnly);
}

auto Journal::progressRuns() -> JournalOutcome<std::vector<ProgressRun>>
{
    return perform<std::vector<ProgressRun>>(
        [](SqliteDatabase& database, int& code) -> std::optional<std::vector<ProgressRun>> {
            // In the table's own order, which reads the file from start to end, then sorted: the
            // index's order would look every run up in the table, a page of the file at a time.
            SqliteStatement select(database,
                "SELECT id, recorded_unix_time, recorded_utc_offset, speed_option, words_per_minute,"
                " comprehension_percent, effective_words_per_minute FROM runs");
            code = select.code();
            std::vector<ProgressRun> runs;
            while (code == SQLITE_OK) {
                const int stepped = select.step();
                if (stepped != SQLITE_ROW) {
                    code = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
                    break;
                }
                ProgressRun& run = runs.emplace_back();
                run.id = select.integer(0);
                run.recordedAt = {select.integer(1), static_cast<std::int32_t>(select.integer(2))};
                run.speedOption = static_cast<std::size_t>(select.integer(3));
                run.wordsPerMinute = select.real(4);
                if (!select.isNull(5)) {
                    run.check = ProgressCheck{static_cast<int>(select.integer(5)), select.real(6)};
                }
            }
            if (code != SQLITE_OK) {
                return std::nullopt;
            }
            if (!std::is_sorted(runs.begin(), runs.end(), comesBefore)) {
                std::sort(runs.begin(), runs.end(), comesBefore);
            }
            return runs;
        },
        Access::ReadsOnly);
}

auto Journal::entriesFrom(RecordedAt newest, std::int64_t id, std::int64_t count)
    -> JournalOutcome<std::vector<JournalEntry>>
{
    return perform<std::vector<JournalEntry>>(
        [newest, id, count](SqliteDatabase& database, int& code) -> std::optional<std::vector<JournalEntry>> {
            SqliteStatement select(database,
                "SELECT " + std::string(kColumns)
                    + " FROM runs WHERE (recorded_unix_time, id) <= (?, ?)"
                      " ORDER BY recorded_unix_time DESC, id DESC LIMIT ?");
            code = select.code();
            if (code == SQLITE_OK) {
                code = select.bindAll({newest.unixSeconds, id, count});
            }
            std::vector<JournalEntry> entries;
            while (code == SQLITE_OK) {
                const int stepped = select.step();
                if (stepped != SQLITE_ROW) {
                    code = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
                    break;
                }
                entries.push_back(entryOf(select));
            }
            return code == SQLITE_OK ? std::optional{std::move(entries)} : std::nullopt;
        },
        Access::ReadsOnly);
}

auto Journal::remove(std::int64_t id) -> JournalOutcome<bool>
{
    return perform<bool>([id](SqliteDatabase& database, int& code) -> std::optional<bool> {
        std::int64_t deleted = 0;
        code = writeTransaction(database, [&] {
            SqliteStatement erase(database, "DELETE FROM runs WHERE id = ?");
            if (erase.code() != SQLITE_OK) {
                return erase.code();
            }
            if (const int bound = erase.bind(1, id); bound != SQLITE_OK) {
                return bound;
            }
            const int stepped = erase.step();
            deleted = database.changes();
            return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
        });
        return code == SQLITE_OK ? std::optional<bool>{deleted > 0} : std::nullopt;
    });
}

auto Journal::clear() -> JournalOutcome<std::int64_t>
{
    return perform<std::int64_t>([](SqliteDatabase& database, int& code) -> std::optional<std::int64_t> {
        std::int64_t deleted = 0;
        code = writeTransaction(database, [&] {
            const int executed = database.execute("DELETE FROM runs");
            deleted = database.changes();
            return executed;
        });
        return code == SQLITE_OK ? std::optional<std::int64_t>{deleted} : std::nullopt;
    });
}

auto Journal::performOnFile(const std::function<int(SqliteDatabase&)>& work, Access access) -> JournalOutcome<bool>
{
    return perform<bool>(
        [&work](SqliteDatabase& database, int& code) -> std::optional<bool> {
            code = work(database);
            return code == SQLITE_OK ? std::optional<bool>{true} : std::nullopt;
        },
        access);
}

} // namespace lamha
