/*
 * Keeps the runs in one sorted vector and derives the chart's figures from it on request. add
 * inserts at the position placeFor finds, which preserves the order that placeFor's binary search
 * depends on; the constructor does not sort, so its runs must arrive in order. attachCheck changes
 * only the check, which comesBefore does not look at, so the order stands. A summary is a copy and
 * does not follow later changes.
 */
#include "RunHistory.h"

#include "ProgressFigures.h"
#include "TrainingHabit.h"

#include <algorithm>
#include <utility>

namespace lamha {

RunHistory::RunHistory(std::vector<ProgressRun> oldestFirst) : runs_(std::move(oldestFirst))
{
}

auto RunHistory::placeFor(const ProgressRun& run) const -> std::size_t
{
    // Almost always the newest run, which goes at the end without a search.
    if (runs_.empty() || !comesBefore(run, runs_.back())) {
        return runs_.size();
    }
    // Finds the first run that comes after this one, so an equal run is placed behind those
    // already there.
    const auto place = std::upper_bound(runs_.begin(), runs_.end(), run,
        [](const ProgressRun& one, const ProgressRun& other) { return comesBefore(one, other); });
    return static_cast<std::size_t>(place - runs_.begin());
}

auto RunHistory::add(ProgressRun run) -> std::size_t
{
    const std::size_t place = placeFor(run);
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(place), run);
    return place;
}

auto RunHistory::attachCheck(std::int64_t id, const ProgressCheck& check) -> bool
{
    // A check comes for one of the newest runs: the search starts there.
    const auto run
        = std::find_if(runs_.rbegin(), runs_.rend(), [id](const ProgressRun& each) { return each.id == id; });
    if (run == runs_.rend()) {
        return false;
    }
    run->check = check;
    return true;
}

auto RunHistory::summary() const -> ProgressSummary
{
    ProgressSummary summary;
    summary.speeds.reserve(runs_.size());
    summary.effectiveSpeeds.reserve(runs_.size());
    std::vector<double> plotted;
    plotted.reserve(2 * runs_.size());
    for (std::size_t index = 0; index < runs_.size(); ++index) {
        const ProgressRun& run = runs_[index];
        summary.speeds.push_back(run.wordsPerMinute);
        plotted.push_back(run.wordsPerMinute);
        if (!run.check) {
            // An empty entry keeps effectiveSpeeds in step with runs_, so that one index means the
            // same run in both.
            summary.effectiveSpeeds.emplace_back();
            continue;
        }
        const double effective = run.check->effectiveWordsPerMinute;
        summary.effectiveSpeeds.emplace_back(effective);
        plotted.push_back(effective);
        const bool counts = run.check->comprehensionPercent >= kBestFromPercent;
        // The speed at bestEffective is always present, since only a run with a check can become
        // the best. Strictly greater keeps the earliest of equals.
        if (counts && (!summary.bestEffective || effective > *summary.effectiveSpeeds.at(*summary.bestEffective))) {
            summary.bestEffective = index;
        }
    }
    summary.movingAverages = movingAverages(summary.speeds);
    summary.axisTop = speedAxisTop(plotted);
    summary.trend = speedTrend(summary.speeds);
    // The test for empty must come first, because the capture calls front().
    summary.withinOneDay = !runs_.empty()
        && std::all_of(
            runs_.begin(), runs_.end(), [first = localDay(runs_.front().recordedAt)](const ProgressRun& run) {
                return localDay(run.recordedAt) == first;
            });
    return summary;
}

} // namespace lamha
