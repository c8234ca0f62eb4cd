/*
 * Drives a TrainerState with scroll ticks, clock ticks, edits and stops, and checks the RunRecord
 * that takeFinishedRun hands over afterwards. The order of calls carries the meaning: a start
 * opens a run, ticks give it pages and time, a stop closes it, and the record can then be taken
 * once, before the next start. The tests cover the figures, the stops that yield no record, and
 * whether the text counts as a built-in passage or as the user's own. A separate table checks
 * openingWords, which shortens a text to its first words.
 */
#include "OwnText.h"
#include "Passages.h"
#include "RunFigures.h"
#include "TextFingerprint.h"
#include "TrainerState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace lamha {
namespace {

using testing::kPassageWords;
using testing::kSixPageWords;
using testing::kTicksPerPage;

// A window-less owner that binds Stop requests as the window does.
class FinishedRun : public ::testing::Test {
protected:
    FinishedRun()
    {
        // The callback captures this fixture, which owns the state, so both live equally long. It
        // is bound before activate so that it is in place for whatever the state does from then
        // on.
        state.bindStopRequest([this] { state.stopRun(); });
        state.activate();
    }

    void scroll(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            state.scrollTick();
        }
    }

    void clock(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick) {
            state.clockTick();
        }
    }

    // The user selects the whole box and types or pastes text over it.
    void replaceText(std::u16string text)
    {
        // Removing as many units as the box holds, from position 0, makes the inserted text the
        // whole content.
        state.editText({.position = 0, .removed = state.readingText().size(), .inserted = std::move(text)});
    }

    TrainerState state;
};

TEST_F(FinishedRun, SixPagesThatStopByThemselvesGiveTheirFigures)
{
    state.startRun(8);
    // Stays one tick short of the sixth page's end. The clock has to be advanced before that last
    // tick, because the run stops on it and the time is then fixed.
    scroll(6 * kTicksPerPage - 1);
    clock(92);
    EXPECT_EQ(state.takeFinishedRun(), std::nullopt) << "no record before the stop";
    scroll(1);
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->speedOption, 8U);
    EXPECT_EQ(record->scrollInterval, testing::kSpeedIntervals[8]);
    EXPECT_EQ(record->displayMode, DisplayMode::SixPages);
    EXPECT_EQ(record->ending, RunEnding::StoppedAfterSixPages);
    EXPECT_EQ(record->pagesFinished, 6);
    EXPECT_EQ(record->totalWords, kSixPageWords);
    EXPECT_EQ(record->clockHours, 0);
    EXPECT_EQ(record->clockMinutes, 1);
    EXPECT_EQ(record->clockSeconds, 32);
    // 92 seconds are 1.533333 minutes when cut to six decimals, and 609 words divided by that give
    // this text. Unrounded minutes would give 397.173913 and so on, so the expected digits depend
    // on the rounding.
    EXPECT_EQ(record->wordsPerMinuteText, u"397.173999385652");
    EXPECT_DOUBLE_EQ(record->wordsPerMinute, 609.0 / 1.533333);
    EXPECT_EQ(record->source, TextSource::BuiltInPassages);
    EXPECT_EQ(record->ownTextOpening, u"");
    EXPECT_EQ(record->exercise, ExerciseKind::Scrolling);
    EXPECT_EQ(record->textTitle, u"صحبة الكتاب");
    EXPECT_EQ(record->textFingerprint, textFingerprint(kPassages));
    EXPECT_EQ(record->firstPage, 1);
    EXPECT_EQ(record->lastPage, 6) << "passage 6 stays in the box after the sixth page";
    EXPECT_EQ(state.takeFinishedRun(), std::nullopt) << "a record is handed over once";
}

TEST_F(FinishedRun, AStopPressedMidPageCountsTheFinishedPagesAndTheModeAtTheStop)
{
    state.startRun(1);
    // Two whole pages and part of the third: pagesFinished becomes 2, while the page in the box is
    // 3.
    scroll(2 * kTicksPerPage + 100);
    clock(3600 + 30);
    // Changed after the last tick and just before the stop, to show that the record holds the mode
    // at the stop and not the one at the start.
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.stopRun();
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->speedOption, 1U);
    EXPECT_EQ(record->scrollInterval, testing::kSpeedIntervals[1]);
    EXPECT_EQ(record->displayMode, DisplayMode::Continuous);
    EXPECT_EQ(record->ending, RunEnding::StopPressed);
    EXPECT_EQ(record->pagesFinished, 2);
    // The third passage counts in full although its page was not finished, since a passage is
    // added to the total when it is put up.
    EXPECT_EQ(record->totalWords, kPassageWords[0] + kPassageWords[1] + kPassageWords[2]);
    EXPECT_EQ(record->clockHours, 1);
    EXPECT_EQ(record->clockMinutes, 0);
    EXPECT_EQ(record->clockSeconds, 30);
    // 302 words in 60.5 minutes.
    EXPECT_EQ(record->wordsPerMinuteText, u"4.99173553719008");
    EXPECT_EQ(record->lastPage, 3) << "stopped on the third page";
}

TEST_F(FinishedRun, AContinuousRunEndsOnThePageOfTheTextInTheBox)
{
    state.chooseDisplayMode(DisplayMode::Continuous);
    state.startRun(8);
    // Eight turns lead to the ninth page. The six passages repeat, so the index is 8 % 6 = 2,
    // which is passage 3.
    scroll(8 * kTicksPerPage + 5);
    clock(10);
    state.stopRun();
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pagesFinished, 8);
    EXPECT_EQ(record->firstPage, 1);
    EXPECT_EQ(record->lastPage, 3) << "the ninth page of the run is passage 3";
}

TEST_F(FinishedRun, StopsThatShowNoNewNumberGiveNoRecord)
{
    state.stopRun();
    EXPECT_EQ(state.takeFinishedRun(), std::nullopt) << "no run since the window appeared";
    state.startRun(3);
    // Scrolling alone does not make a record; the stopwatch must have counted as well.
    scroll(50);
    state.stopRun();
    EXPECT_EQ(state.takeFinishedRun(), std::nullopt) << "the stopwatch counted nothing";
    state.startRun(3);
    clock(40);
    state.stopRun();
    EXPECT_TRUE(state.takeFinishedRun());
    state.stopRun();
    EXPECT_EQ(state.takeFinishedRun(), std::nullopt) << "the same run stopped again";
    state.startRun(2);
    clock(1);
    state.stopRun();
    EXPECT_TRUE(state.takeFinishedRun()) << "a new run has its own record";
}

TEST_F(FinishedRun, ARecordNotTakenBeforeTheNextStartIsDropped)
{
    state.startRun(4);
    clock(10);
    state.stopRun();
    state.startRun(4);
    // There is no stop after the second start, so the empty result shows that the start itself
    // discards the waiting record.
    EXPECT_EQ(state.takeFinishedRun(), std::nullopt);
}

TEST_F(FinishedRun, TextTypedOnAnEarlierPageStaysTheRunsOwnAfterThePageTurns)
{
    state.startRun(0);
    clock(20);
    replaceText(u"سطر أول\r\nوسطر ثان");
    // Four words are already in the box and this puts a fifth in front, so the record has to
    // reflect both edits and not just the first.
    state.editText({.position = 0, .removed = 0, .inserted = u"هذا "});
    scroll(kTicksPerPage);
    ASSERT_EQ(state.readingText(), kPassages[1]) << "the next page puts passage 2 up";
    state.stopRun();
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->source, TextSource::OwnText);
    EXPECT_EQ(record->ownTextWords, 5) << "the text as it stood when the page turned";
    EXPECT_EQ(record->ownTextOpening, u"هذا سطر أول وسطر ثان");
}

TEST_F(FinishedRun, TextTypedDuringTheRunIsTheUsersOwn)
{
    // Typed before the start, and replaced by passage 1 when the run starts, so it must not appear
    // in the record.
    replaceText(u"نص قبل البداية");
    state.startRun(0);
    EXPECT_EQ(state.readingText(), kPassages[0]);
    clock(20);
    // Eight words, separated once by a line break and once by two spaces; each counts as a single
    // separator. The opening keeps the first six.
    replaceText(u"الأول\r\nالثاني  الثالث الرابع الخامس السادس السابع الثامن");
    state.stopRun();
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->source, TextSource::OwnText);
    EXPECT_EQ(record->ownTextWords, 8);
    EXPECT_EQ(record->ownTextOpening, u"الأول الثاني الثالث الرابع الخامس السادس");
    EXPECT_EQ(record->totalWords, kPassageWords[0]) << "the total still counts what the run put up";
    EXPECT_EQ(record->textTitle, record->ownTextOpening);
    // The fingerprint is taken from the text as typed, with its line break and double space, not
    // from the shortened opening that serves as the title.
    EXPECT_EQ(record->textFingerprint,
        OwnText::identityOf(u"الأول\r\nالثاني  الثالث الرابع الخامس السادس السابع الثامن").fingerprint);
    EXPECT_NE(record->textFingerprint, textFingerprint(kPassages));
    EXPECT_EQ(record->firstPage, 1);
    EXPECT_EQ(record->lastPage, 1);

    // Runs again without an edit, to show that the mark of an own text does not carry over from
    // the run before.
    state.startRun(0);
    clock(20);
    state.stopRun();
    const std::optional<RunRecord> next = state.takeFinishedRun();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->source, TextSource::BuiltInPassages) << "a new run starts from the passages";
    EXPECT_EQ(next->textTitle, u"صحبة الكتاب");
}

struct OpeningCase {
    const char* name;
    std::u16string text;
    std::u16string opening;
};

// Lets GoogleTest print a row by its name instead of its bytes.
void PrintTo(const OpeningCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class OpeningWords : public ::testing::TestWithParam<OpeningCase> { };

TEST_P(OpeningWords, KeepsTheFirstWordsOfATextAndNoMore)
{
    EXPECT_EQ(openingWords(GetParam().text), GetParam().opening);
    // The limit counts UTF-16 units and includes the ellipsis of a text that was cut.
    EXPECT_LE(openingWords(GetParam().text).size(), kOpeningLength);
}

// Parentheses are needed: braces would make a string of two characters from the two values.
const std::u16string kLongWord(100, u'ب');
// U+1D400, a letter outside the first plane: two UTF-16 units.
const std::u16string kWideLetter = u"\U0001D400";

// The limit is 60 units, so a cut keeps at most 59 and adds the ellipsis. With 59 letters, a space
// and a word, the cut falls right after the letters and no space is left before the ellipsis. With
// 58 letters and a pair, the 59th unit would be half of the pair, so the whole pair is dropped and
// 58 letters remain.
INSTANTIATE_TEST_SUITE_P(Texts, OpeningWords,
    ::testing::Values(OpeningCase{"Empty", u"", u""}, OpeningCase{"SpacesAndBreaksOnly", u"  \r\n\t ", u""},
        OpeningCase{"SeparatorsBecomeOneSpace", u"  صحبة\r\nالكتاب\t\tخير ", u"صحبة الكتاب خير"},
        OpeningCase{"SixWordsAtMost", u"1 2 3 4 5 6 7 8", u"1 2 3 4 5 6"},
        OpeningCase{"ALongWordIsCut", kLongWord, kLongWord.substr(0, kOpeningLength - 1) + u"…"},
        OpeningCase{"ACutAtAWordsEndLeavesNoSpace", std::u16string(59, u'ت') + u" ثم", std::u16string(59, u'ت') + u"…"},
        OpeningCase{
            "ACutNeverSplitsAPair", std::u16string(58, u'ت') + kWideLetter + u"ة", std::u16string(58, u'ت') + u"…"}),
    [](const ::testing::TestParamInfo<OpeningCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace lamha
