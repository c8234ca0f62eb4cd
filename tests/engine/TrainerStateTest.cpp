/*
 * Drives TrainerState by calling its tick methods directly, so a six-page run or an hour of
 * stopwatch time is just a loop and no real timer is involved. The Run fixture activates a state
 * and delivers scroll, clock and blink ticks to it. Tests start a run, tick it, stop it, and
 * compare the text, the counters and the timer intervals, where 0 means the timer is off. Change
 * tracking is read with takeChanges, which empties the set it returns, so tests call it once
 * beforehand to drop earlier changes.
 */
#include "TrainerState.h"
#include "Passages.h"
#include "RunConstants.h"
#include "RunFigures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace lamha {
namespace {

using testing::kPassageWords;
using testing::kSixPageWords;
using testing::kTicksPerPage;
// Follows the digits of a computed speed, starting with a carriage return; when no time has passed
// it is the whole speed text.
constexpr std::u16string_view kSuffix = u"\r  كلمة بالدقيقة تقريبا";

// A window-less owner: Stop requests run stopRun, as a click on Stop would.
class Run : public ::testing::Test {
protected:
    // The handler is bound before any tick can ask for a stop. A test that calls stopRun itself
    // bypasses it, so stopRequests counts only the stops the state asked for.
    Run()
    {
        state.bindStopRequest([this] {
            ++stopRequests;
            state.stopRun();
        });
        state.activate();
    }

    // Delivers every tick even if the run stops halfway, so a test must work out its own tick
    // count.
    void scroll(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            state.scrollTick();
        }
    }

    // One tick is one stopwatch second, whatever the timer's interval: 60 ticks make a minute.
    void clock(std::int64_t ticks)
    {
        for (std::int64_t tick = 0; tick < ticks; ++tick) {
            state.clockTick();
        }
    }

    void blink(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            state.blinkTick();
        }
    }

    TrainerState state;
    int stopRequests = 0;
};

// Before activation the fields hold placeholders such as "00", and option 0 counts as selected.
// Activation replaces the word counts and clears the selection.
TEST(TrainerStateCreation, ShowsDesignTimeTexts)
{
    TrainerState state;
    EXPECT_EQ(state.shownText(Field::PageWords), u"00");
    EXPECT_EQ(state.shownText(Field::TotalWords), u"00");
    EXPECT_EQ(state.shownText(Field::ClockSeconds), u"00");
    EXPECT_EQ(state.shownText(Field::PageNumber), u"1");
    EXPECT_EQ(state.shownText(Field::SpeedText), u"0");
    EXPECT_EQ(state.selectedSpeed(), 0U);
    EXPECT_EQ(state.boxTop(), 240);
    // One sum checks that all three timers are off.
    EXPECT_EQ(state.scrollInterval() + state.clockInterval() + state.blinkInterval(), 0);
}

TEST_F(Run, ActivationPutsUpPassageOneAndCountsIt)
{
    EXPECT_EQ(state.readingText(), kPassages[0]);
    EXPECT_EQ(state.pageWords(), kPassageWords[0]);
    EXPECT_EQ(state.totalWords(), kPassageWords[0]);
    EXPECT_EQ(state.shownText(Field::TotalWords), u"106");
    EXPECT_EQ(state.selectedSpeed(), std::nullopt);
    EXPECT_EQ(state.shownText(Field::ClockHours), u"00");
    EXPECT_EQ(state.scrollInterval(), 0);
}

// The box starts at 240 and moves up 15 per tick, so after 239 ticks it is at 240 - 239 * 15 =
// -3345. Tick 240 turns the page and sends it home instead of moving it further.
TEST_F(Run, StartSetsTheSpeedAndTurnsThePageAfter240Ticks)
{
    state.startRun(0);
    EXPECT_EQ(state.scrollInterval(), 80);
    EXPECT_EQ(state.clockInterval(), 800);
    // Activation has already counted passage one, so starting must not add it a second time.
    EXPECT_EQ(state.totalWords(), kPassageWords[0]);
    EXPECT_EQ(state.shownText(Field::ClockSeconds), u"0");

    scroll(kTicksPerPage - 1);
    EXPECT_EQ(state.boxTop(), -3345);
    EXPECT_EQ(state.pageNumber(), 1);
    EXPECT_EQ(state.readingText(), kPassages[0]);

    scroll(1);
    EXPECT_EQ(state.boxTop(), kHomePosition);
    EXPECT_EQ(state.pageNumber(), 2);
    EXPECT_EQ(state.readingText(), kPassages[1]);
    EXPECT_EQ(state.pageWords(), kPassageWords[1]);
    EXPECT_EQ(state.totalWords(), kPassageWords[0] + kPassageWords[1]);
}

// Each start but the first interrupts a run still going, so the interval must be replaced without
// a stop in between.
TEST_F(Run, EachSpeedOptionHasItsInterval)
{
    for (std::size_t index = 0; index < testing::kSpeedIntervals.size(); ++index) {
        state.startRun(index);
        EXPECT_EQ(state.scrollInterval(), testing::kSpeedIntervals.at(index)) << index;
    }
}

// The loop makes five page turns, which bring up passages two to six. The sixth turn raises the
// page number to 7 and asks for a stop, but leaves passage six in place and adds no words.
TEST_F(Run, SixPagesAddEveryPassageThenStopOnPageSeven)
{
    state.startRun(8);
    std::int64_t expectedTotal = kPassageWords[0];
    for (std::size_t page = 1; page < kPassageCount; ++page) {
        scroll(kTicksPerPage);
        expectedTotal += kPassageWords.at(page);
        EXPECT_EQ(state.readingText(), kPassages.at(page));
        EXPECT_EQ(state.totalWords(), expectedTotal);
    }
    EXPECT_EQ(stopRequests, 0);
    scroll(kTicksPerPage);
    EXPECT_EQ(stopRequests, 1);
    EXPECT_EQ(state.totalWords(), kSixPageWords);
    EXPECT_EQ(state.shownText(Field::PageNumber), u"7");
    EXPECT_EQ(state.readingText(), kPassages[5]);
    EXPECT_EQ(state.boxTop(), kHomePosition);
    EXPECT_EQ(state.scrollInterval(), 0);
    EXPECT_EQ(state.selectedSpeed(), 8U) << "the fastest options stay selected after Stop";
}

// Page 7 shows passage one again and its 106 words are added again, giving 609 + 106 = 715.
TEST_F(Run, ContinuousModeWrapsToPassageOneAndKeepsCounting)
{
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.startRun(3);
    scroll(6 * kTicksPerPage);
    EXPECT_EQ(stopRequests, 0);
    EXPECT_EQ(state.pageNumber(), 7);
    EXPECT_EQ(state.readingText(), kPassages[0]);
    EXPECT_EQ(state.pageSlot(), 1);
    EXPECT_EQ(state.totalWords(), kSixPageWords + kPassageWords[0]);

    // Back to six pages past page 7: the equality never holds again, so the run goes on.
    state.chooseDisplayMode(DisplayMode::SixPages);
    scroll(3 * kTicksPerPage);
    EXPECT_EQ(stopRequests, 0);
    EXPECT_EQ(state.pageNumber(), 10);
}

// The mode is read when the page turns, not when the run starts: after 1439 ticks in continuous
// mode, the switch still makes tick 1440 ask for a stop.
TEST_F(Run, ModeChangeTakesEffectAtTheNextPage)
{
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.startRun(7);
    scroll(6 * kTicksPerPage - 1);
    state.chooseDisplayMode(DisplayMode::SixPages);
    scroll(1);
    EXPECT_EQ(stopRequests, 1);
}

// The first run is on page 3 with the stopwatch at 1:15 when the second start resets page, total,
// box, text and clock.
TEST_F(Run, ChoosingASpeedDuringARunRestartsIt)
{
    state.startRun(2);
    scroll(2 * kTicksPerPage + 17);
    clock(75);
    state.startRun(5);
    EXPECT_EQ(state.pageNumber(), 1);
    EXPECT_EQ(state.totalWords(), kPassageWords[0]);
    EXPECT_EQ(state.boxTop(), kHomePosition);
    EXPECT_EQ(state.readingText(), kPassages[0]);
    EXPECT_EQ(state.clockMinutes() + state.clockSeconds(), 0);
    EXPECT_EQ(state.scrollInterval(), 30);
}

// Setting a timer's interval starts its period afresh: a run started again during a run
// begins a whole stopwatch second before its first tick, though the period is the same, so
// the owner must hear of the interval again.
TEST_F(Run, ARunStartedAgainRestartsTheStopwatchAtTheSamePeriod)
{
    state.startRun(2);
    clock(3);
    // Drops the changes of the first start, so the check below sees only what the second one
    // reports.
    state.takeChanges();
    state.startRun(5);
    EXPECT_TRUE(state.takeChanges().contains(Field::ClockInterval));
    EXPECT_EQ(state.clockInterval(), testing::kClockPeriod);
}

// The replacement has three words, since the line break separates the first two. The total keeps
// the 106 words counted when the page came up, and the next page adds its own on top.
TEST_F(Run, EditingDuringARunChangesThePageCountButNotTheTotal)
{
    state.startRun(4);
    state.editText({.position = 0, .removed = state.readingText().size(), .inserted = u"كلمة\r\nأخرى هنا"});
    EXPECT_EQ(state.pageWords(), 3);
    EXPECT_EQ(state.totalWords(), kPassageWords[0]);
    scroll(kTicksPerPage);
    EXPECT_EQ(state.totalWords(), kPassageWords[0] + kPassageWords[1]);
}

// An edit changes the trainer's text where it happened; the window shows the new count, and
// the text it already shows as the user left it.
TEST_F(Run, AnEditChangesTheTextWhereItHappenedAndRecountsIt)
{
    state.takeChanges();
    state.editText({.position = 0, .removed = 0, .inserted = u"عنوان-\r\n"});
    EXPECT_EQ(state.readingText(), std::u16string(u"عنوان-\r\n") + std::u16string(kPassages[0]));
    EXPECT_EQ(state.pageWords(), kPassageWords[0]) << "the hyphen joins the new line to the passage's first word";
    // Position 5 is the hyphen after the five-letter word. Without it the line break separates
    // words again, so the count goes from 106 to 107.
    state.editText({.position = 5, .removed = 1, .inserted = u""});
    EXPECT_EQ(state.pageWords(), kPassageWords[0] + 1);
    const FieldSet changes = state.takeChanges();
    EXPECT_TRUE(changes.contains(Field::ReadingText));
    EXPECT_TRUE(changes.contains(Field::PageWords));
    EXPECT_FALSE(changes.contains(Field::TotalWords));
    EXPECT_EQ(state.shownText(Field::PageWords), u"107");
}

// 59 + 1 ticks reach 0:01:00. Another 58 * 60 + 59 = 3539 reach 0:59:59, the last value before
// both carries happen on one tick.
TEST_F(Run, StopwatchCarriesSecondsIntoMinutesAndMinutesIntoHours)
{
    state.startRun(0);
    clock(59);
    EXPECT_EQ(state.shownText(Field::ClockSeconds), u"59");
    clock(1);
    EXPECT_EQ(state.clockSeconds(), 0);
    EXPECT_EQ(state.clockMinutes(), 1);
    clock(58 * 60 + 59);
    EXPECT_EQ(state.clockMinutes(), 59);
    EXPECT_EQ(state.clockSeconds(), 59);
    clock(1);
    EXPECT_EQ(state.clockHours(), 1);
    EXPECT_EQ(state.clockMinutes(), 0);
    EXPECT_EQ(state.clockSeconds(), 0);
}

// The clock must run before the last scroll tick, because that tick stops the run and computes the
// speed. 92 seconds are 1.533333 minutes in seven digits, and 609 words divided by that rounded
// figure give 397.173999..., where the exact quotient would give 397.173913...
TEST_F(Run, StopGivesWordsPerMinuteFromTheSevenDigitMinutes)
{
    state.startRun(8);
    scroll(6 * kTicksPerPage - 1);
    clock(92);
    scroll(1);
    EXPECT_EQ(state.elapsedMinutesText(), u"1.533333");
    EXPECT_EQ(state.speedText(), u"397.173999385652" + std::u16string(kSuffix));
    EXPECT_EQ(state.clockInterval(), 0);
    EXPECT_EQ(state.shownText(Field::ClockMinutes), u"1") << "the stopwatch keeps its time";
    EXPECT_EQ(state.blinkInterval(), 300);
}

// 3630 seconds are 60.5 minutes. No page was turned, so the speed is 106 / 60.5 = 1.752...
TEST_F(Run, StopAfterAnHourAndHalfAMinute)
{
    state.startRun(1);
    clock(3600 + 30);
    state.stopRun();
    EXPECT_EQ(state.elapsedMinutesText(), u"60.5");
    EXPECT_EQ(state.speedText(), u"1.75206611570248" + std::u16string(kSuffix));
}

// With zero elapsed minutes there is no quotient to show, yet the blink starts as after any other
// stop.
TEST_F(Run, StopWithNoTimeShowsTheSuffixAloneAndKeepsTheTotal)
{
    state.stopRun();
    EXPECT_EQ(state.elapsedMinutesText(), u"0");
    EXPECT_EQ(state.speedText(), kSuffix);
    EXPECT_EQ(state.totalWords(), kPassageWords[0]);
    EXPECT_EQ(state.blinkInterval(), 300);
}

// Options 0 to 6 are cleared by a stop, while 7 and 8 stay selected.
TEST_F(Run, StopClearsTheSlowerOptionsOnly)
{
    for (std::size_t index = 0; index < 9; ++index) {
        state.startRun(index);
        state.stopRun();
        EXPECT_EQ(state.selectedSpeed(), index >= 7 ? std::optional<std::size_t>{index} : std::nullopt) << index;
    }
}

// Stopping keeps the stopwatch and the total, so a second stop has the same inputs. It also
// restarts the blink from zero toggles.
TEST_F(Run, SecondStopRecomputesTheSameResult)
{
    state.startRun(6);
    clock(45);
    state.stopRun();
    const std::u16string first = state.speedText();
    blink(4);
    state.stopRun();
    EXPECT_EQ(state.speedText(), first);
    EXPECT_EQ(state.blinkCount(), 0);
    EXPECT_EQ(state.blinkInterval(), 300);
}

// Odd toggles hide the speed and even ones show it. The tenth shows it and turns the timer off.
TEST_F(Run, BlinkTogglesTenTimesAndEndsVisible)
{
    state.stopRun();
    for (int toggle = 1; toggle <= 10; ++toggle) {
        state.blinkTick();
        EXPECT_EQ(state.speedVisible(), toggle % 2 == 0);
        EXPECT_EQ(state.blinkInterval(), toggle < 10 ? 300 : 0);
    }
}

// Three toggles leave the speed hidden. Starting a run ends the blink without showing it again, so
// the new "0" stays hidden.
TEST_F(Run, StartInMidBlinkKeepsTheVisibility)
{
    state.stopRun();
    blink(3);
    state.startRun(2);
    EXPECT_FALSE(state.speedVisible());
    EXPECT_EQ(state.blinkInterval(), 0);
    EXPECT_EQ(state.speedText(), u"0");
}

// What is pressed while a result blinks, after how many of its toggles.
enum class Interruption : std::uint8_t { Stop, StartThenStop };

struct MidBlinkCase {
    const char* name;
    int togglesBefore;
    Interruption interruption;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const MidBlinkCase& row, std::ostream* stream)
{
    *stream << row.name;
}

// Run already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MidBlink : public Run, public ::testing::WithParamInterface<MidBlinkCase> { };

// However the blink before it was cut short, a blink starts from the shown result, flips it ten
// times, 300 ms apart, and leaves it shown.
TEST_P(MidBlink, TheNextBlinkEndsWithTheResultShown)
{
    const MidBlinkCase& row = GetParam();
    state.startRun(6);
    clock(45);
    state.stopRun();
    blink(row.togglesBefore);
    // A start keeps a hidden result hidden, so in these rows it is the following stop that must
    // make it visible.
    if (row.interruption == Interruption::StartThenStop) {
        state.startRun(3);
        clock(45);
    }
    state.stopRun();
    EXPECT_TRUE(state.speedVisible());
    for (int toggle = 1; toggle <= 10; ++toggle) {
        state.blinkTick();
        EXPECT_EQ(state.speedVisible(), toggle % 2 == 0) << "toggle " << toggle;
        EXPECT_EQ(state.blinkInterval(), toggle < 10 ? 300 : 0) << "toggle " << toggle;
    }
    EXPECT_EQ(state.blinkCount(), 10);
}

// Odd toggle counts interrupt while the result is hidden, even ones while it is shown; 10 stops
// again after the blink has run out.
constexpr std::array kMidBlinkCases = {
    // Two presses 0.4 s apart: one toggle of 300 ms between them.
    MidBlinkCase{"SecondStopAfterOneToggle", 1, Interruption::Stop},
    MidBlinkCase{"SecondStopAfterTwoToggles", 2, Interruption::Stop},
    MidBlinkCase{"SecondStopAfterNineToggles", 9, Interruption::Stop},
    MidBlinkCase{"SecondStopAfterTheBlink", 10, Interruption::Stop},
    MidBlinkCase{"RunStartedAfterOneToggle", 1, Interruption::StartThenStop},
    MidBlinkCase{"RunStartedAfterThreeToggles", 3, Interruption::StartThenStop},
};

// Row names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Blink, MidBlink, ::testing::ValuesIn(kMidBlinkCases),
    [](const ::testing::TestParamInfo<MidBlinkCase>& row) { return row.param.name; });

// Passage one plus 600 page turns give 100 * 609 + 106 = 61006, beyond the 32767 a signed 16-bit
// total could hold.
TEST_F(Run, TotalStaysExactPastSixteenBits)
{
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.startRun(8);
    constexpr int kPages = 600; // 100 rounds of the six passages
    scroll(kPages * kTicksPerPage);
    EXPECT_EQ(state.totalWords(), std::int64_t{100} * kSixPageWords + kPassageWords[0]);
    EXPECT_EQ(state.shownText(Field::TotalWords), u"61006");
}

// The sum saturates: 100 words below the limit, adding 100 lands exactly on it, and adding 101
// stays there instead of overflowing, which is undefined for signed integers.
TEST(TrainerStateTotal, AddingWordsHoldsAtTheLargestTotal)
{
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(TrainerState::addWords(32767, 1), 32768);
    EXPECT_EQ(TrainerState::addWords(kMost - 100, 100), kMost);
    EXPECT_EQ(TrainerState::addWords(kMost - 100, 101), kMost);
    EXPECT_EQ(TrainerState::addWords(kMost, 106), kMost);
}

TEST_F(Run, ChangesNameOnlyWhatChanged)
{
    state.startRun(8);
    state.takeChanges();
    // A tick in the middle of a page moves the box and nothing else, hence the comparison with the
    // exact set.
    state.scrollTick();
    FieldSet onlyBox;
    onlyBox.insert(Field::BoxTop);
    EXPECT_EQ(state.takeChanges(), onlyBox);
    state.clockTick();
    EXPECT_TRUE(state.takeChanges().contains(Field::ClockSeconds));
    EXPECT_TRUE(state.takeChanges().empty());
}

} // namespace
} // namespace lamha
