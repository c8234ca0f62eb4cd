#include "RunHistory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lamha {
namespace {

auto runAt(std::int64_t id, std::int64_t unixSeconds, double wordsPerMinute) -> JournalEntry
{
    JournalEntry entry;
    entry.id = id;
    entry.recordedAt = {.unixSeconds = unixSeconds, .utcOffsetSeconds = 0};
    entry.run.wordsPerMinute = wordsPerMinute;
    return entry;
}

auto idsOf(const RunHistory& history) -> std::vector<std::int64_t>
{
    std::vector<std::int64_t> ids;
    for (const JournalEntry& entry : history.entries()) {
        ids.push_back(entry.id);
    }
    return ids;
}

TEST(RunHistory, KeepsTheJournalsOrderByTimeThenNumber)
{
    RunHistory history({runAt(1, 100, 200), runAt(2, 300, 250)});
    history.add(runAt(3, 400, 300));
    EXPECT_EQ(idsOf(history), (std::vector<std::int64_t>{1, 2, 3})) << "the newest goes last";
    history.add(runAt(4, 200, 150));
    EXPECT_EQ(idsOf(history), (std::vector<std::int64_t>{1, 4, 2, 3})) << "the clock was set back";
    history.add(runAt(5, 100, 100));
    EXPECT_EQ(idsOf(history), (std::vector<std::int64_t>{1, 5, 4, 2, 3})) << "same moment: by number";
    history.add(runAt(0, 50, 100));
    EXPECT_EQ(idsOf(history).front(), 0);
}

TEST(RunHistory, GivesACheckToTheRunWithItsNumberOnly)
{
    RunHistory history({runAt(7, 100, 200), runAt(9, 200, 300)});
    const CheckRecord check{
        .rightAnswers = 3, .questions = 3, .comprehensionPercent = 100, .effectiveWordsPerMinute = 300, .asked = {}};
    EXPECT_TRUE(history.attachCheck(9, check));
    EXPECT_EQ(history.entries().at(1).check, check);
    EXPECT_EQ(history.entries().at(0).check, std::nullopt);
    EXPECT_FALSE(history.attachCheck(8, check)) << "no run has that number";
}

TEST(RunHistory, SumsUpItsRunsInTheirOrder)
{
    RunHistory history;
    EXPECT_TRUE(history.summary().speeds.empty());
    EXPECT_EQ(history.summary().best, std::nullopt);
    history.add(runAt(1, 300, 300));
    history.add(runAt(2, 100, 100)); // recorded before run 1: the figures follow the time
    const ProgressSummary summary = history.summary();
    EXPECT_EQ(summary.speeds, (std::vector<double>{100, 300}));
    EXPECT_EQ(summary.movingAverages, (std::vector<double>{100, 200}));
    EXPECT_EQ(summary.best, 1U);
}

} // namespace
} // namespace lamha
