#include "RunHistory.h"

#include "ProgressFigures.h"
#include "TrainingHabit.h"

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
    summary.effectiveSpeeds.reserve(entries_.size());
    std::vector<double> plotted;
    plotted.reserve(2 * entries_.size());
    for (std::size_t run = 0; run < entries_.size(); ++run) {
        const JournalEntry& entry = entries_[run];
        summary.speeds.push_back(entry.run.wordsPerMinute);
        plotted.push_back(entry.run.wordsPerMinute);
        if (!entry.check) {
            summary.effectiveSpeeds.emplace_back();
            continue;
        }
        const double effective = entry.check->effectiveWordsPerMinute;
        summary.effectiveSpeeds.emplace_back(effective);
        plotted.push_back(effective);
        const bool counts = entry.check->comprehensionPercent >= kBestFromPercent;
        if (counts && (!summary.bestEffective || effective > *summary.effectiveSpeeds.at(*summary.bestEffective))) {
            summary.bestEffective = run;
        }
    }
    summary.movingAverages = movingAverages(summary.speeds);
    summary.axisTop = speedAxisTop(plotted);
    summary.trend = speedTrend(summary.speeds);
    summary.withinOneDay = !entries_.empty()
        && std::all_of(entries_.begin(), entries_.end(),
            [first = localDay(entries_.front().recordedAt)](
                const JournalEntry& entry) { return localDay(entry.recordedAt) == first; });
    return summary;
}

} // namespace lamha
