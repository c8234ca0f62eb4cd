#pragma once

#include "CheckRecord.h"
#include "JournalClock.h"
#include "JournalEntry.h"
#include "JournalProblem.h"
#include "RunHistory.h"
#include "RunRecord.h"

#include <QFileDevice>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace lamha {

class Journal;

// What the keeper was asked to do.
enum class JournalTask : std::uint8_t { Record, RecordCheck, Load, ReadPage, Export, Remove, Clear, Texts, Choices };

// A run handed to the keeper, by the order it was given in: what a check given later names it
// by, since the run's number in the journal is known only once its record has been written.
enum class RunToken : std::uint64_t {};
enum class TaskOutcome : std::uint8_t { Done, NotDone };

// A problem of the journal as the window hears of it: which task met it, and whether the task
// got done all the same (a damaged file set aside, a fresh journal started).
struct JournalReport {
    JournalTask task = JournalTask::Record;
    TaskOutcome outcome = TaskOutcome::NotDone;
    JournalProblem problem;
};

// The journal as the progress views read it: every run's figures, what they come to (worked out
// on the journal's thread, where it holds nothing up), and the newest runs whole, newest first,
// for the first rows of a table.
struct RunsRead {
    RunHistory history;
    ProgressSummary summary;
    std::vector<JournalEntry> newest;
};

// What an export came to: the file, how many runs went into it, and why it could not be written
// (QFileDevice::NoError when it was).
struct ExportReport {
    QString file;
    std::size_t runs = 0;
    QFileDevice::FileError error = QFileDevice::NoError;
};

// Keeps the user's journal on a thread of its own, so that a slow disk or a file another
// process holds locked never holds up the window: record() stamps the run with the clock,
// hands it over and returns, and the blink and the timers go on. The journal's place is read
// from the environment when the keeper is made; the file is opened, and the thread started,
// only when the first task comes. Tasks run one after another in the order given, and their
// answers come back as signals on the window's thread. Destroying the keeper waits for the
// tasks already given.
//
// A comprehension check names its run by the token record() gave: being a task after the
// run's, it is written after it, into the row the run went to. A run whose record was not
// written has no row, and its check is dropped without a word: the run's problem was told.
class JournalKeeper : public QObject {
    Q_OBJECT

public:
    JournalKeeper(JournalClock clock, QObject* parent);
    ~JournalKeeper() override;
    JournalKeeper(const JournalKeeper&) = delete;
    JournalKeeper(JournalKeeper&&) = delete;
    auto operator=(const JournalKeeper&) -> JournalKeeper& = delete;
    auto operator=(JournalKeeper&&) -> JournalKeeper& = delete;

    auto record(const RunRecord& run) -> RunToken;
    void recordCheck(RunToken run, const CheckRecord& check);
    // Reads the runs' figures and the newest newestRuns runs whole.
    void load(std::int64_t newestRuns);
    // Reads at most count runs whole, newest first, from the run recorded then with that number.
    void readPage(RecordedAt from, std::int64_t id, std::int64_t count);
    // Writes the journal as CSV (see journalCsv) into the file, replacing it only once whole.
    void exportCsv(const QString& file);
    void remove(std::int64_t id);
    void clear();

    // A task of the tables kept beside the runs (the texts opened, the user's choices), run on
    // the keeper's thread in turn with the runs' own: work runs there with the journal, and the
    // answer it leaves then runs on the window's thread.
    void perform(std::function<std::function<void()>(Journal&)> work) { post(std::move(work)); }
    // The answer to leave for an outcome of the task: its problem is told (problemFound), and
    // done is called with its value when it was done.
    template <typename Value>
    auto answer(JournalTask task, JournalOutcome<Value> outcome, std::function<void(const Value&)> done)
        -> std::function<void()>
    {
        return [this, task, outcome = std::move(outcome), done = std::move(done)] {
            if (outcome.problem) {
                Q_EMIT problemFound(
                    {task, outcome.done() ? TaskOutcome::Done : TaskOutcome::NotDone, *outcome.problem});
            }
            if (outcome.done()) {
                done(*outcome.value);
            }
        };
    }

    // The moment by the clock that stamps the records: what "today" is for the runs it keeps.
    [[nodiscard]] auto now() const -> RecordedAt { return clock_.now(); }
    // Where the journal lives; empty when the environment names no folder for it.
    [[nodiscard]] auto file() const -> const std::filesystem::path& { return file_; }

Q_SIGNALS:
    // A run kept, as the journal now holds it.
    void recorded(const JournalEntry& entry);
    // The check of the run of that number kept; a retake the journal left out says nothing.
    void checkRecorded(std::int64_t id, const CheckRecord& check);
    // A run deleted or the journal cleared.
    void removed();
    void loaded(const RunsRead& runs);
    // Runs read whole for readPage, newest first.
    void pageRead(const std::vector<JournalEntry>& newestFirst);
    void exported(const ExportReport& report);
    void problemFound(const JournalReport& report);
    // The texts kept beside the runs changed: a run of one kept its place. Said by whoever
    // changed them through perform.
    void shelfChanged();
    // The journal's thread left answers; said only by the keeper itself, whose queued
    // connection then runs deliverAnswers on the window's thread. A queued call of the member
    // through QMetaObject::invokeMethod would do the same, but clang's analyzer takes the slot
    // object Qt's header makes for it for a leak.
    void answersLeft(QPrivateSignal);

private:
    // Runs the answers the journal's thread has left, on the window's thread.
    void deliverAnswers();

    // Runs work with the journal on the keeper's thread; the answer it gives then runs on the
    // window's.
    void post(std::function<std::function<void()>(Journal&)> work);
    void workOnTasks();

    JournalClock clock_;
    std::filesystem::path file_;
    std::underlying_type_t<RunToken> runsGiven_ = 0; // used on the window's thread only
    std::unique_ptr<Journal> journal_; // used on the keeper's thread only
    std::map<RunToken, std::int64_t> runsWritten_; // the keeper's thread's: each token's row

    std::mutex lock_; // guards the two queues and the last task
    std::condition_variable taskCame_;
    std::deque<std::function<std::function<void()>(Journal&)>> tasks_;
    std::deque<std::function<void()>> answers_;
    bool lastTask_ = false;
    std::thread thread_;
};

} // namespace lamha
