/*
 * Passes closures between two threads through two queues under one lock. A public call wraps its
 * work in a closure and posts it; workOnTasks runs it with the journal and queues the closure it
 * returns; answersLeft then has deliverAnswers run that one on the keeper's own thread, where the
 * results go out as signals. Calls must come from that thread, since post tests and starts thread_
 * without the lock.
 */
#include "JournalKeeper.h"

#include "Journal.h"
#include "JournalCsv.h"
#include "JournalPath.h"

#include <QSaveFile>

#include <limits>
#include <utility>

namespace lamha {

JournalKeeper::JournalKeeper(JournalClock clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)),
      file_(journalPath(dataFoldersOfThisProcess()).value_or(std::filesystem::path()))
{
    setObjectName(QStringLiteral("JournalKeeper"));
    // The signal is emitted on the journal's thread; a direct connection would run the answers
    // there too.
    connect(this, &JournalKeeper::answersLeft, this, &JournalKeeper::deliverAnswers, Qt::QueuedConnection);
}

JournalKeeper::~JournalKeeper()
{
    // Without a task no thread was started, and joining one that is not joinable throws.
    if (thread_.joinable()) {
        {
            // Set under the lock, or the thread could test the flag, miss the change and then
            // sleep through the notification.
            const std::scoped_lock guard(lock_);
            lastTask_ = true;
        }
        taskCame_.notify_one();
        thread_.join();
    }
}

void JournalKeeper::post(std::function<std::function<void()>(Journal&)> work)
{
    {
        const std::scoped_lock guard(lock_);
        tasks_.push_back(std::move(work));
    }
    // The task is already queued, so a new thread finds it before it ever waits.
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { workOnTasks(); });
    }
    taskCame_.notify_one();
}

void JournalKeeper::workOnTasks()
{
    for (;;) {
        std::function<std::function<void()>(Journal&)> task;
        {
            std::unique_lock guard(lock_);
            taskCame_.wait(guard, [this] { return !tasks_.empty() || lastTask_; });
            // Reached with an empty queue only once lastTask_ is set, so tasks still waiting at
            // destruction are done first.
            if (tasks_.empty()) {
                break; // every task given has been done
            }
            // Moved out so that the task runs without the lock, and post never waits for the disk.
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Opened, used and closed (by the reset below) on this one thread.
        if (!journal_) {
            journal_ = std::make_unique<Journal>(file_);
        }
        std::function<void()> answer = task(*journal_);
        {
            const std::scoped_lock guard(lock_);
            answers_.push_back(std::move(answer));
        }
        Q_EMIT answersLeft(QPrivateSignal());
    }
    journal_.reset();
}

void JournalKeeper::deliverAnswers()
{
    std::deque<std::function<void()>> answers;
    {
        const std::scoped_lock guard(lock_);
        // Takes all the answers at once: if three tasks end before the event loop turns, the first
        // call runs three answers and the other two find none. They run unlocked because a slot
        // may post again, and the mutex is not recursive.
        answers.swap(answers_);
    }
    for (const std::function<void()>& answer : answers) {
        answer();
    }
}

auto JournalKeeper::record(const RunRecord& run) -> RunToken
{
    // Read here and not in the task, so that waiting in the queue does not shift the run's moment.
    const RecordedAt when = clock_.now();
    const auto token = static_cast<RunToken>(runsGiven_++);
    post([this, token, when, run](Journal& journal) {
        JournalOutcome<std::int64_t> outcome = journal.add(when, run);
        if (outcome.done()) {
            // Only a written run gets an entry; recordCheck takes a missing one to mean there is
            // no row.
            runsWritten_.emplace(token, *outcome.value);
        }
        return answer<std::int64_t>(JournalTask::Record, std::move(outcome), [this, when, run](const std::int64_t& id) {
            Q_EMIT recorded({id, when, run, std::nullopt});
        });
    });
    return token;
}

void JournalKeeper::recordCheck(RunToken run, const CheckRecord& check)
{
    post([this, run, check](Journal& journal) -> std::function<void()> {
        const auto written = runsWritten_.find(run);
        if (written == runsWritten_.end()) {
            // A closure that does nothing, not an empty std::function: deliverAnswers calls each
            // answer, and calling an empty one throws.
            return [] {};
        }
        const std::int64_t id = written->second;
        return answer<bool>(JournalTask::RecordCheck, journal.addCheck(id, check), [this, id, check](const bool& kept) {
            if (kept) {
                Q_EMIT checkRecorded(id, check);
            }
        });
    });
}

void JournalKeeper::load(std::int64_t newestRuns)
{
    post([this, newestRuns](Journal& journal) -> std::function<void()> {
        JournalOutcome<std::vector<ProgressRun>> runs = journal.progressRuns();
        if (!runs.done()) {
            // The empty done is never called, as the outcome holds no value.
            return answer<RunsRead>(JournalTask::Load, {std::nullopt, runs.problem}, {});
        }
        // The largest moment and number stand before every run, so the reading starts at the
        // newest.
        JournalOutcome<std::vector<JournalEntry>> newest = journal.entriesFrom(
            {std::numeric_limits<std::int64_t>::max(), 0}, std::numeric_limits<std::int64_t>::max(), newestRuns);
        if (!newest.done()) {
            return answer<RunsRead>(JournalTask::Load, {std::nullopt, newest.problem}, {});
        }
        RunsRead read{RunHistory(std::move(*runs.value)), {}, std::move(*newest.value)};
        read.summary = read.history.summary();
        // A damaged file set aside on the way is told once, by the first read that met it.
        return answer<RunsRead>(JournalTask::Load, {std::move(read), runs.problem ? runs.problem : newest.problem},
            [this](const RunsRead& runsRead) { Q_EMIT loaded(runsRead); });
    });
}

void JournalKeeper::readPage(RecordedAt from, std::int64_t id, std::int64_t count)
{
    post([this, from, id, count](Journal& journal) {
        return answer<std::vector<JournalEntry>>(JournalTask::ReadPage, journal.entriesFrom(from, id, count),
            [this](const std::vector<JournalEntry>& page) { Q_EMIT pageRead(page); });
    });
}

void JournalKeeper::exportCsv(const QString& file)
{
    post([this, file](Journal& journal) -> std::function<void()> {
        JournalOutcome<std::vector<JournalEntry>> entries = journal.entries();
        if (!entries.done()) {
            return answer<ExportReport>(JournalTask::Export, {std::nullopt, entries.problem}, {});
        }
        ExportReport report{file, entries.value->size(), QFileDevice::NoError};
        const std::string csv = journalCsv(*entries.value);
        // Frees the entries once their text is made; only the problem is still needed.
        entries.value.reset();
        QSaveFile out(file);
        // Each step runs only if the one before succeeded. Without commit the file keeps its
        // former content.
        const bool written = out.open(QIODevice::WriteOnly)
            && out.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size())
            && out.commit();
        if (!written) {
            // A short write may leave no error set, and NoError would report the export as a
            // success.
            report.error = out.error() == QFileDevice::NoError ? QFileDevice::WriteError : out.error();
        }
        return answer<ExportReport>(JournalTask::Export, {std::move(report), entries.problem},
            [this](const ExportReport& done) { Q_EMIT exported(done); });
    });
}

void JournalKeeper::remove(std::int64_t id)
{
    post([this, id](Journal& journal) {
        return answer<bool>(JournalTask::Remove, journal.remove(id), [this](const bool&) { Q_EMIT removed(); });
    });
}

// Ends in the same signal as a single deletion; the number the journal returns is not passed on.
void JournalKeeper::clear()
{
    post([this](Journal& journal) {
        return answer<std::int64_t>(
            JournalTask::Clear, journal.clear(), [this](const std::int64_t&) { Q_EMIT removed(); });
    });
}

} // namespace lamha
