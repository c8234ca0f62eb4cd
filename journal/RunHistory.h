#pragma once

#include "ProgressFigures.h"
#include "ProgressRun.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lamha {

// A run counts towards the best effective speed when its check understood this much or more:
// a fast run understood poorly is no achievement.
constexpr int kBestFromPercent = 70;

// The figures a journal's runs come to, worked out once for every view of them: each run's
// words per minute, its moving average, its effective speed when it had a check, the best of
// those, how far the chart's axis goes, how the speed moved, and whether all fell on one day.
struct ProgressSummary {
    std::vector<double> speeds; // oldest first, as the runs
    std::vector<double> movingAverages; // for each run, see movingAverages
    std::vector<std::optional<double>> effectiveSpeeds; // for each run; none without a check
    // The run with the best effective speed among those whose check understood at least
    // kBestFromPercent, the earliest of equals; none when no run has such a check.
    std::optional<std::size_t> bestEffective;
    double axisTop = 1; // see speedAxisTop, over the speeds and the effective speeds
    SpeedTrend trend = SpeedTrend::None;
    bool withinOneDay = false; // every run on one local day, see localDay
};

// The runs of a journal as a person looks back over them, oldest first, in the journal's own
// order: by the time each was recorded, then by its number. The journal reads them in that
// order; a run added or a check given later takes its place here, so that a view never reads
// the whole journal again for one new row, nor orders the runs a second way.
//
// Example: runs recorded at 10:00 and 12:00, then one at 11:00 (the clock was set back) stand
// 10:00, 11:00, 12:00.
//
// It keeps each run's figures only (ProgressRun), not its texts: a hundred thousand runs take a
// few megabytes, and their summary is worked out in a few milliseconds.
class RunHistory {
public:
    RunHistory() = default;
    // The runs as the journal reads them, in its order already.
    explicit RunHistory(std::vector<ProgressRun> oldestFirst);

    // Puts a run in its place: after every run recorded at the same moment or earlier. The
    // value is that place, counted from the oldest.
    auto add(ProgressRun run) -> std::size_t;
    // The place add would put the run in.
    [[nodiscard]] auto placeFor(const ProgressRun& run) const -> std::size_t;
    // Gives the run with this number its check; false when no run has that number (not read
    // yet, or deleted meanwhile).
    auto attachCheck(std::int64_t id, const ProgressCheck& check) -> bool;

    [[nodiscard]] auto runs() const -> const std::vector<ProgressRun>& { return runs_; }
    [[nodiscard]] auto empty() const -> bool { return runs_.empty(); }
    [[nodiscard]] auto size() const -> std::size_t { return runs_.size(); }

    [[nodiscard]] auto summary() const -> ProgressSummary;

private:
    std::vector<ProgressRun> runs_;
};

} // namespace lamha
