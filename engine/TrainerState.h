#pragma once

#include "CheckAvailability.h"
#include "CheckRecord.h"
#include "DisplayMode.h"
#include "Field.h"
#include "FieldSet.h"
#include "PageSource.h"
#include "PassageId.h"
#include "RunRecord.h"
#include "TextEdit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace lamha {

class ComprehensionCheck;

// The state of the trainer's one window and every rule of a reading run: activation, starting
// a run, scrolling and turning pages, counting words, the stopwatch, Stop with its
// words-per-minute result, and the blinking of that result.
//
// It knows nothing of widgets or timers. Its owner shows the values, runs a timer for each
// interval that is not 0 and calls the matching tick, and hands over what the user does.
// After each call, takeChanges() tells which values to show again.
//
// The pages come from a page source: the built-in passages unless another is chosen. A run
// shows the source's pages in order from the page chosen with it (the first unless told), and
// then again from the first; a source read once (a book) instead stops the run by itself when
// its last page has gone by, in either display mode, as the six-page stop does.
//
// A typical run: activate(); startRun(3) starts at 50 ms a tick; every tick scrollTick()
// raises the box 15 twips; after 240 ticks the next passage comes up and its words are added
// to the total; clockTick() every 800 ms is one stopwatch second; stopRun() computes the speed
// and starts the blink; ten blinkTick() calls later the result stands still. A stop that shows
// a number leaves the run's record for takeFinishedRun(), and the first comprehension check
// finished after it leaves the check's record for takeFinishedCheck().
class TrainerState {
public:
    // Reads the built-in passages.
    TrainerState();
    // Reads the given source from the start. Throws std::invalid_argument for none, or for a
    // source without pages.
    explicit TrainerState(std::shared_ptr<const PageSource> source);

    // Called by scrollTick in six-page mode when the sixth page has gone by. The owner binds it
    // to what a click on Stop does, and it runs to completion before scrollTick goes on.
    void bindStopRequest(std::function<void()> stopRequest);

    void activate();
    // Starts a run from its page 1 (the source's page chosen with it), also in the middle of
    // one. Whether a click starts it is the option's affair: the option already selected
    // raises no click.
    void startRun(std::size_t speedIndex);
    void scrollTick();
    void recountPage();
    void clockTick();
    void stopRun();
    void blinkTick();

    // The source the next run reads, from firstPage (0 for its first); the run going on keeps
    // its own. Throws std::invalid_argument for none, or for a source without pages, and
    // std::out_of_range for a first page past its last; a refused source changes nothing.
    // nextRunFirstPage(record, pages) tells where a run after a recorded one goes on.
    void chooseSource(std::shared_ptr<const PageSource> source, std::size_t firstPage = 0);
    // The source of the run going on or last stopped (before the first run, of activation).
    [[nodiscard]] auto runSource() const -> const PageSource& { return *runSource_; }
    // The page of runSource() in the box, 0 for its first.
    [[nodiscard]] auto shownPage() const -> std::size_t { return shownPage_; }

    // A click on a display-mode option. It is read when a page ends.
    void chooseDisplayMode(DisplayMode mode);
    // The user typed, pasted or deleted in the reading box; line breaks come as CR LF. The page
    // count follows from counting again only the words around the edit.
    void editText(TextEdit edit);

    // The values changed since the last call, and forgets them.
    auto takeChanges() -> FieldSet;

    // The record of the run the last stopRun ended, once: a stop shows a number only when the
    // stopwatch has counted time, and a second stop of a stopped run recomputes the same
    // result of the same run, which has its record already. Nothing otherwise.
    auto takeFinishedRun() -> std::optional<RunRecord>;

    // The user answered the last question of a check over this run's passages. The first check
    // finished while the check is Ready counts: it leaves its record and makes the check
    // Answered until the next run that qualifies. Any other (a retake, one not finished) counts
    // for nothing, since the right answers have been shown by then.
    void finishCheck(const ComprehensionCheck& check);
    // The record of the check the last finishCheck counted, once; nothing otherwise.
    auto takeFinishedCheck() -> std::optional<CheckRecord>;
    // The check last counted, of this run or of one before, until another is: what the learner
    // reached when reading was measured with understanding. None before the first.
    [[nodiscard]] auto lastCheck() const -> const std::optional<CheckRecord>& { return lastCheck_; }

    // The text the window shows for a field: a number as formatNumber writes it, or its
    // design-time text ("00" for the counts and the stopwatch) until the first write.
    [[nodiscard]] auto shownText(Field field) const -> std::u16string;

    [[nodiscard]] auto readingText() const -> const std::u16string& { return readingText_; }
    [[nodiscard]] auto boxTop() const -> int { return boxTop_; }
    [[nodiscard]] auto pageWords() const -> std::int32_t { return pageWords_; }
    [[nodiscard]] auto totalWords() const -> std::int64_t { return totalWords_; }
    [[nodiscard]] auto pageNumber() const -> double { return pageNumber_; }
    [[nodiscard]] auto pageSlot() const -> int { return pageSlot_; }
    [[nodiscard]] auto selectedSpeed() const -> std::optional<std::size_t> { return selectedSpeed_; }
    [[nodiscard]] auto displayMode() const -> DisplayMode { return displayMode_; }
    [[nodiscard]] auto scrollInterval() const -> int { return scrollInterval_; }
    [[nodiscard]] auto clockSeconds() const -> int { return clockSeconds_; }
    [[nodiscard]] auto clockMinutes() const -> int { return clockMinutes_; }
    [[nodiscard]] auto clockHours() const -> std::int64_t { return clockHours_; }
    [[nodiscard]] auto clockInterval() const -> int { return clockInterval_; }
    [[nodiscard]] auto elapsedMinutesText() const -> const std::u16string& { return elapsedMinutesText_; }
    [[nodiscard]] auto speedText() const -> const std::u16string& { return speedText_; }
    [[nodiscard]] auto speedVisible() const -> bool { return speedVisible_; }
    [[nodiscard]] auto blinkCount() const -> int { return blinkCount_; }
    [[nodiscard]] auto blinkInterval() const -> int { return blinkInterval_; }

    // The pages of the run's source (0 for its first) that are passages with questions and
    // that this run has shown whole: a passage counts once its page has gone by to the end,
    // each passage once however often it came. A page that held the user's own text counts
    // for nothing. Emptied when a run starts, kept after Stop. Example: a continuous run of
    // the built-in passages stopped on page 9 gives {0, 1, 2, 3, 4, 5}.
    [[nodiscard]] auto wholePassagesShown() const -> const std::set<std::size_t>& { return wholePassagesShown_; }
    // The same passages by their names: what a check asks about.
    [[nodiscard]] auto passagesShownWhole() const -> std::set<PassageId>;
    // The exact quotient behind the last stop's result, words per minute, before it is written
    // as text; none before the first stop, after a stop with no time elapsed, and during a run.
    [[nodiscard]] auto wordsPerMinute() const -> std::optional<double> { return wordsPerMinute_; }
    // Whether the comprehension check over wholePassagesShown can be taken: Ready only after a
    // stop with some passage shown whole and a speed, until a check of that run is finished.
    // Example: a six-page run that stopped by itself is Ready; a check finished then makes it
    // Answered; the next startRun makes it RunGoingOn until its own stop.
    [[nodiscard]] auto checkAvailability() const -> CheckAvailability { return checkAvailability_; }

    // The total after adding words: exact up to the largest 64-bit value and held there, where
    // a plain addition would wrap.
    static auto addWords(std::int64_t total, std::int64_t words) -> std::int64_t;

private:
    template <typename Value> void assign(Field field, Value& member, Value value);
    void putUpPassage(std::size_t passageIndex);
    void addPageToTotal();
    void deselectSpeedsUpTo(int lastCleared);
    void notePageGoneBy();
    [[nodiscard]] auto availabilityNow() const -> CheckAvailability;
    void noteOwnText(std::u16string text);
    [[nodiscard]] auto recordOfRun(
        std::size_t speedIndex, std::u16string wordsPerMinuteText, double wordsPerMinute) const -> RunRecord;

    std::u16string readingText_;
    int boxTop_;
    std::int32_t pageWords_ = 0;
    std::int64_t totalWords_ = 0;
    double pageNumber_ = 1;
    int pageSlot_ = 0;
    std::optional<std::size_t> selectedSpeed_ = 0;
    std::shared_ptr<const PageSource> source_; // for the next run
    std::shared_ptr<const PageSource> runSource_; // for this one
    std::size_t firstPage_ = 0; // of source_, where the next run starts
    std::size_t runFirstPage_ = 0; // of runSource_, where this run started
    std::size_t shownPage_ = 0; // the page of runSource_ in the box
    DisplayMode displayMode_ = DisplayMode::SixPages;
    int scrollInterval_ = 0;
    int clockSeconds_ = 0;
    int clockMinutes_ = 0;
    std::int64_t clockHours_ = 0;
    int clockInterval_ = 0;
    std::u16string elapsedMinutesText_ = u"0";
    std::u16string speedText_ = u"0";
    bool speedVisible_ = true;
    int blinkCount_ = 0;
    int blinkInterval_ = 0;
    std::set<std::size_t> wholePassagesShown_;
    std::optional<double> wordsPerMinute_;
    bool runStarted_ = false;
    bool checkAnswered_ = false; // a check of this run was finished
    std::optional<CheckRecord> finishedCheck_;
    std::optional<CheckRecord> lastCheck_;
    CheckAvailability checkAvailability_ = CheckAvailability::NoRunYet;

    // What the record of a run needs besides the values shown: the speed it started with (the
    // selection is cleared by Stop), until the run has its record; whether the stop being made
    // is one the run makes by itself, and which; the last text the user gave the reading box
    // during the run.
    std::optional<std::size_t> runSpeed_;
    RunEnding stopping_ = RunEnding::StopPressed;
    // The user's last text of this run, until the run has its record: its count, and the text
    // itself, which the record names by its opening words and its fingerprint. A text that left
    // the box at a page's end is moved here, not copied.
    struct OwnTextNote {
        std::int32_t words = 0;
        std::u16string text;
    };
    std::optional<OwnTextNote> ownText_;
    bool ownTextEdited_ = false; // edited since ownText_ was last noted
    std::optional<RunRecord> finishedRun_;

    std::function<void()> stopRequest_;
    FieldSet changed_ = FieldSet::all();
    FieldSet written_;
};

} // namespace lamha
