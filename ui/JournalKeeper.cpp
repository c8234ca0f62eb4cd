/*
 * Runs journal work on a thread of its own and reports the results by signals from the keeper's
 * thread. Each request goes through post, which queues a task for the worker object; the task uses
 * the journal and returns a closure, made by answer, that is queued back to emit the signals.
 * Tasks run in the order they were posted, and the thread starts with the first one.
 */
#include "JournalKeeper.h"

#include "Journal.h"
#include "JournalPath.h"

#include <utility>

namespace lamha {

JournalKeeper::JournalKeeper(JournalClock clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)),
      file_(journalPath(dataFoldersOfThisProcess()).value_or(std::filesystem::path())), worker_(new QObject)
{
    setObjectName(QStringLiteral("JournalKeeper"));
    thread_.setObjectName(QStringLiteral("journal"));
    // The worker has no parent, because Qt refuses to move an object that has one to another
    // thread.
    worker_->moveToThread(&thread_);
}

JournalKeeper::~JournalKeeper()
{
    if (thread_.isRunning()) {
        // After the tasks already queued: the journal closes on its own thread, then the thread ends.
        QMetaObject::invokeMethod(
            worker_,
            [this] {
                journal_.reset();
                thread_.quit();
            },
            Qt::QueuedConnection);
        // Waits for the tasks queued earlier to finish. Answers they send back are dropped, since
        // this object is going away.
        thread_.wait();
    }
    delete worker_;
}

void JournalKeeper::post(std::function<std::function<void()>(Journal&)> work)
{
    if (!thread_.isRunning()) {
        thread_.start(QThread::LowPriority);
    }
    QMetaObject::invokeMethod(
        worker_,
        [this, work = std::move(work)] {
            // Created by the first task, so that the journal is opened on the thread that uses and
            // closes it.
            if (!journal_) {
                journal_ = std::make_unique<Journal>(file_);
            }
            QMetaObject::invokeMethod(this, work(*journal_), Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

template <typename Value>
auto JournalKeeper::answer(JournalTask task, JournalOutcome<Value> outcome, std::function<void(const Value&)> done)
    -> std::function<void()>
{
    return [this, task, outcome = std::move(outcome), done = std::move(done)] {
        // An outcome may carry both a problem and a value: the problem is reported first, as Done,
        // and the value still goes on.
        if (outcome.problem) {
            Q_EMIT problemFound({task, outcome.done() ? TaskOutcome::Done : TaskOutcome::NotDone, *outcome.problem});
        }
        if (outcome.done()) {
            done(*outcome.value);
        }
    };
}

void JournalKeeper::record(const RunRecord& run)
{
    // Taken before queueing, so that a wait behind other tasks does not shift the recorded time.
    const RecordedAt when = clock_.now();
    post([this, when, run](Journal& journal) {
        return answer<std::int64_t>(
            JournalTask::Record, journal.add(when, run), [this, when, run](const std::int64_t& id) {
                Q_EMIT recorded({id, when, run});
            });
    });
}

void JournalKeeper::load()
{
    post([this](Journal& journal) {
        return answer<std::vector<JournalEntry>>(JournalTask::Load, journal.entries(),
            [this](const std::vector<JournalEntry>& entries) { Q_EMIT loaded(entries); });
    });
}

void JournalKeeper::remove(std::int64_t id)
{
    post([this, id](Journal& journal) {
        return answer<bool>(JournalTask::Remove, journal.remove(id), [this](const bool&) { Q_EMIT removed(); });
    });
}

void JournalKeeper::clear()
{
    post([this](Journal& journal) {
        return answer<std::int64_t>(
            JournalTask::Clear, journal.clear(), [this](const std::int64_t&) { Q_EMIT removed(); });
    });
}

} // namespace lamha
