#pragma once

#include "CheckRecord.h"
#include "JournalEntry.h"
#include "ProgressFigures.h"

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
class RunHistory {
public:
    RunHistory() = default;
    // The runs as the journal reads them, in its order already.
    explicit RunHistory(std::vector<JournalEntry> oldestFirst);

    // Puts a run in its place: after every run recorded at the same moment or earlier.
    void add(JournalEntry entry);
    // Gives the run with this number its check; false when no run has that number (not read
    // yet, or deleted meanwhile).
    auto attachCheck(std::int64_t id, const CheckRecord& check) -> bool;

    [[nodiscard]] auto entries() const -> const std::vector<JournalEntry>& { return entries_; }
    [[nodiscard]] auto empty() const -> bool { return entries_.empty(); }
    [[nodiscard]] auto size() const -> std::size_t { return entries_.size(); }

    [[nodiscard]] auto summary() const -> ProgressSummary;

private:
    std::vector<JournalEntry> entries_;
};

} // namespace lamha
