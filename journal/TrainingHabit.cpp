/*
 * Works out training figures from a list of runs: the length of the current row of days, and the
 * mean speed of two weeks side by side. Each moment is first turned into a local day number, and
 * all comparing is done on those whole days and not on hours. Nothing is stored between calls, and
 * the present moment is passed in.
 */
#include "TrainingHabit.h"

#include "NumberFormat.h"

#include <algorithm>
#include <vector>

namespace lamha {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDaysPerWeek = 7;

// Rounds down also before 1970, where the division in C++ would round towards zero.
auto floorDivide(std::int64_t value, std::int64_t divisor) -> std::int64_t
{
    // One second before 1970 is -1: the division gives 0 with remainder -1, so the result is
    // lowered to day -1.
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

struct Mean {
    double sum = 0;
    std::int64_t count = 0;

    void add(double value)
    {
        sum += value;
        ++count;
    }
    // Needs at least one value added; weeklyChange looks at the counts before it asks.
    [[nodiscard]] auto value() const -> double { return sum / static_cast<double>(count); }
};

} // namespace

auto localDay(RecordedAt when) -> std::int64_t
{
    // The offset is added before dividing, so the day turns at local midnight: second 82800 at
    // +03:00 is 93600, which is day 1 and not day 0.
    return floorDivide(when.unixSeconds + when.utcOffsetSeconds, kSecondsPerDay);
}

auto daysInARow(std::span<const ProgressRun> runs, RecordedAt now) -> std::int64_t
{
    std::vector<std::int64_t> days;
    days.reserve(runs.size());
    for (const ProgressRun& entry : runs) {
        days.push_back(localDay(entry.recordedAt));
    }
    // The runs come in order of time, so that this is all but sorted already.
    std::sort(days.begin(), days.end());
    // Binary search needs the sorted order. Several runs on one day leave equal entries, which
    // still count as one day.
    const auto trained = [&days](std::int64_t day) { return std::binary_search(days.begin(), days.end(), day); };
    std::int64_t day = localDay(now);
    if (!trained(day)) {
        --day; // today may still come
    }
    std::int64_t count = 0;
    // Walks back to the first day without a run. With no run today or yesterday, or no runs at
    // all, it stops at once with 0.
    while (trained(day)) {
        ++count;
        --day;
    }
    return count;
}

auto weeklyChange(std::span<const ProgressRun> runs, RecordedAt now) -> std::optional<WeeklyChange>
{
    const std::int64_t today = localDay(now);
    Mean thisWeek;
    Mean lastWeek;
    for (const ProgressRun& entry : runs) {
        if (!entry.check) {
            continue;
        }
        // 0 to 6 days ago is this week and 7 to 13 the week before. A run dated after today gives
        // a negative number and falls in neither.
        const std::int64_t daysAgo = today - localDay(entry.recordedAt);
        if (daysAgo >= 0 && daysAgo < kDaysPerWeek) {
            thisWeek.add(entry.check->effectiveWordsPerMinute);
        } else if (daysAgo >= kDaysPerWeek && daysAgo < 2 * kDaysPerWeek) {
            lastWeek.add(entry.check->effectiveWordsPerMinute);
        }
    }
    if (thisWeek.count == 0 || lastWeek.count == 0) {
        return std::nullopt;
    }
    return WeeklyChange{
        .thisWeek = thisWeek.value(), .lastWeek = lastWeek.value(), .change = thisWeek.value() - lastWeek.value()};
}

auto shownChange(const WeeklyChange& change) -> std::int64_t
{
    // Taken from the two rounded speeds and not from the stored change, so that the three numbers
    // shown agree.
    return roundHalfUp(change.thisWeek) - roundHalfUp(change.lastWeek);
}

} // namespace lamha
