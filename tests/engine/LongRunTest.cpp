/*
 * Drives TrainerState through very long runs, with ticks sent in plain loops, and checks that its
 * figures stay exact. One test turns pages up to the millionth and compares the word total with a
 * sum worked out from the passages, and resident memory with an early reading. The other sends
 * only clock ticks, past 600 hours, and checks the clock, the minutes and the speed.
 */
#include "CountWords.h"
#include "NumberFormat.h"
#include "Passages.h"
#include "RunFigures.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

namespace lamha {
namespace {

using testing::kTicksPerPage;

// Resident memory in pages, from the kernel's own account of the process.
auto residentPages() -> long
{
    // The first field of statm is the total program size, read only to reach the resident count
    // after it.
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}

TEST(LongRun, AMillionPagesKeepTheExactTotalInFlatMemory)
{
    constexpr std::int64_t kPages = 1'000'000;
    TrainerState state;
    state.activate();
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.startRun(8);
    std::int64_t sixPages = 0;
    for (const std::u16string_view passage : kPassages) {
        sixPages += CountWords(passage);
    }

    long residentAtStart = 0;
    // The run opens on page 1, so kPages - 1 turns end on the millionth page.
    for (std::int64_t page = 1; page < kPages; ++page) {
        for (int tick = 0; tick < kTicksPerPage; ++tick) {
            state.scrollTick();
        }
        state.takeChanges();
        // The baseline waits until page 1000, so that memory taken early in the run does not count
        // as growth.
        if (page == 1000) {
            residentAtStart = residentPages();
        }
    }
    const long residentAtEnd = residentPages();

    // Page p shows passage (p - 1) mod 6: whole rounds of six, then the rest.
    std::int64_t expected = (kPages / 6) * sixPages;
    // The 166666 whole rounds cover 999996 pages, and the 4 left show passages 0 to 3.
    for (std::int64_t rest = 0; rest < kPages % 6; ++rest) {
        expected += CountWords(kPassages.at(static_cast<std::size_t>(rest)));
    }
    EXPECT_EQ(state.pageNumber(), static_cast<double>(kPages));
    EXPECT_EQ(state.totalWords(), expected);
    EXPECT_EQ(state.shownText(Field::TotalWords), formatNumber(expected));
    EXPECT_LE(residentAtEnd - residentAtStart, 64) << "resident pages grew during the run";
    std::cout << "pages: " << kPages << ", total words: " << expected
              << ", resident pages at page 1000: " << residentAtStart << ", at the end: " << residentAtEnd << '\n';
}

TEST(LongRun, StopwatchPastSixHundredHoursGivesTheRightResult)
{
    constexpr std::int64_t kHours = 600;
    TrainerState state;
    state.activate();
    state.startRun(0);
    // One tick is one second; the extra 30 make the half minute in 36000.5.
    const std::int64_t ticks = kHours * 3600 + 30;
    for (std::int64_t tick = 0; tick < ticks; ++tick) {
        state.clockTick();
    }
    EXPECT_EQ(state.clockHours(), kHours);
    EXPECT_EQ(state.clockMinutes(), 0);
    EXPECT_EQ(state.clockSeconds(), 30);
    state.stopRun();
    // 36000 minutes and half a minute: past what 16-bit minutes could hold.
    EXPECT_EQ(state.elapsedMinutesText(), u"36000.5");
    EXPECT_EQ(state.speedText(), formatNumber(106.0 / 36000.5) + std::u16string(u"\r  كلمة بالدقيقة تقريبا"));
    std::cout << "stopwatch hours: " << kHours << ", result: " << 106.0 / 36000.5 << '\n';
}

} // namespace
} // namespace lamha
