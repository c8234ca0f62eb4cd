#pragma once

#include "CheckRecord.h"
#include "JournalEntry.h"
#include "JournalFile.h"
#include "JournalProblem.h"
#include "ProgressRun.h"
#include "RecordedAt.h"
#include "RunRecord.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lamha {

class DamageCheck;
class SqliteDatabase;

// The journal of the user's runs: one SQLite file, opened on first use. Each record is
// written in a transaction of its own and the file is kept in write-ahead-log mode with full
// syncs, so a crash, a kill or a power cut loses at most a record being written, never one
// written before. Several processes may write to the same file at once; each waits up to its
// patience for the others' short transactions.
//
// The file carries the version of its layout; an older one is brought up to date in place,
// and one from a newer version of the program is refused without being touched. A file that
// is not a database, is truncated or is corrupt is never mended, overwritten or deleted: it
// is moved aside under a new name next to it (journal-damaged-1.sqlite3, …), with its log,
// and a fresh journal started; the problem says so. Only the file found damaged is moved, after
// a fresh connection has found it damaged too, and while that connection holds its write lock;
// an operation whose file was moved by another window meanwhile follows the name to the fresh
// journal, so that no run goes into a file set aside. The whole file is checked for damage as
// it is opened; a file of this version is checked beside the first readings (DamageCheck), so
// that these may be answered before a damage only the check finds is known, but nothing is
// written into a file before its check found it sound.
//
// Every operation answers with its value when done and with a problem when something needs
// telling. A failed operation closes the file, and the next one opens it afresh. It is meant
// for one thread at a time; it shows nothing and knows no clock.
class Journal {
public:
    static constexpr int kSchemaVersion = 6;
    static constexpr std::chrono::milliseconds kPatience{2000};

    explicit Journal(std::filesystem::path file, std::chrono::milliseconds patience = kPatience);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal(Journal&&) = delete;
    auto operator=(const Journal&) -> Journal& = delete;
    auto operator=(Journal&&) -> Journal& = delete;

    // Keeps one run; the value is its number in the journal.
    auto add(RecordedAt when, const RunRecord& run) -> JournalOutcome<std::int64_t>;
    // Keeps the comprehension check of a run, the first one given: the value says whether it
    // was kept, false when the journal has no such run or the run has its check already.
    auto addCheck(std::int64_t id, const CheckRecord& check) -> JournalOutcome<bool>;
    // Every run kept, oldest first (by the moment recorded, then by number).
    auto entries() -> JournalOutcome<std::vector<JournalEntry>>;
    // Every run kept, in the same order, with only what the progress views count and draw.
    auto progressRuns() -> JournalOutcome<std::vector<ProgressRun>>;
    // At most count runs, newest first, from the run recorded at that moment with that number
    // (or the newest recorded before it, when the journal has no such run) to older ones: a
    // page of the table of runs, found through the index by time however deep it lies.
    auto entriesFrom(RecordedAt newest, std::int64_t id, std::int64_t count)
        -> JournalOutcome<std::vector<JournalEntry>>;
    // Of the fingerprints given, those that runs of texts of that kind read, each once, in the
    // order of its newest run, newest first. The runs are read back from the newest, through the
    // index by time and a column each, until every fingerprint given has been met: a learner's
    // recent runs answer which of the program's sets was read longest ago.
    auto readNewestFirst(TextSource kind, std::span<const std::string> fingerprints)
        -> JournalOutcome<std::vector<std::string>>;
    // Deletes one run; the value says whether the journal had it.
    auto remove(std::int64_t id) -> JournalOutcome<bool>;
    // Deletes every run; the value is how many there were. The file stays.
    auto clear() -> JournalOutcome<std::int64_t>;

    [[nodiscard]] auto file() const -> const std::filesystem::path& { return file_; }

    enum class Access : std::uint8_t { Writes, ReadsOnly };
    // Work on the journal's file for the tables kept beside the runs (TextShelf,
    // LearnerChoices), opened, brought up to date and set aside when damaged as for the runs.
    // The work answers SQLITE_OK or the failing code and leaves its values through what it
    // captured; it may run twice, on the fresh journal after a damaged one was set aside, so it
    // sets them anew each time.
    auto performOnFile(const std::function<int(SqliteDatabase&)>& work, Access access) -> JournalOutcome<bool>;

private:
    // Runs work on the open journal; a damaged file found on the way is set aside and the work
    // tried once more on a fresh one. Work answers its value, or none and the failing code.
    // Work that only reads is done without room to write in, when there is none.
    template <typename Value, typename Work>
    auto perform(Work work, Access access = Access::Writes) -> JournalOutcome<Value>;
    // Work that only reads, on a connection of its own that needs no room on the disk.
    template <typename Value, typename Work> auto readWithoutRoom(Work work) -> std::optional<Value>;
    auto open() -> std::optional<JournalFailure>;
    auto openForWriting() -> std::optional<JournalFailure>;
    auto upgrade(SqliteDatabase& database) -> std::optional<JournalFailure>;
    enum class CheckWait : std::uint8_t { UntilDone, IfDone };
    // What the check of the file opened found, waited for or only once done: the failure to
    // tell, with the file closed, or none.
    auto checkFinding(CheckWait wait) -> std::optional<JournalFailure>;
    // Closes the file, and stops its check.
    void close();
    enum class SettingAside : std::uint8_t {
        Done,
        NotNeeded, // the name leads to another file now, or the file is no longer found damaged
        Failed,
    };
    // Moves the damaged file and its log aside; the name it got becomes a notice.
    auto setAside(JournalFailure damage) -> SettingAside;

    std::filesystem::path file_;
    std::chrono::milliseconds patience_;
    std::unique_ptr<SqliteDatabase> database_;
    // The check of the file database_ opened, while its finding is not taken yet.
    std::unique_ptr<DamageCheck> check_;
    // The file that the name led to when it was last looked at, and that database_ has open.
    std::optional<FileIdentity> identity_;
    std::optional<JournalProblem> notice_;
};

} // namespace lamha
