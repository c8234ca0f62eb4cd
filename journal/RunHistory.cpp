#include "RunHistory.h"

#include "ProgressFigures.h"

#include <algorithm>
#include <utility>

namespace lamha {
namespace {

// The journal's ORDER BY recorded_unix_time, id.
auto comesBefore(const JournalEntry& one, const JournalEntry& other) -> bool
{
    if (one.recordedAt.unixSeconds != other.recordedAt.unixSeconds) {
        return one.recordedAt.unixSeconds < other.recordedAt.unixSeconds;
    }
    return one.id < other.id;
}

} // namespace

RunHistory::RunHistory(std::vector<JournalEntry> oldestFirst) : entries_(std::move(oldestFirst))
{
}

void RunHistory::add(JournalEntry entry)
{
    // Almost always the newest run, which goes at the end without a search.
    if (entries_.empty() || !comesBefore(entry, entries_.back())) {
        entries_.push_back(std::move(entry));
        return;
    }
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, comesBefore);
    entries_.insert(place, std::move(entry));
}

auto RunHistory::attachCheck(std::int64_t id, const CheckRecord& check) -> bool
{
    const auto run
        = std::find_if(entries_.begin(), entries_.end(), [id](const JournalEntry& entry) { return entry.id == id; });
    if (run == entries_.end()) {
        return false;
    }
    run->check = check;
    return true;
}

auto RunHistory::summary() const -> ProgressSummary
{
    ProgressSummary summary;
    summary.speeds.reserve(entries_.size());
    for (const JournalEntry& entry : entries_) {
        summary.speeds.push_back(entry.run.wordsPerMinute);
    }
    summary.movingAverages = movingAverages(summary.speeds);
    summary.best = bestRun(summary.speeds);
    return summary;
}

} // namespace lamha
