#include "TrainerState.h"

#include "ApplyEdit.h"
#include "BuiltInPassages.h"
#include "ComprehensionCheck.h"
#include "CountWords.h"
#include "NumberFormat.h"
#include "OwnText.h"
#include "RunConstants.h"
#include "SpeedTable.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace lamha {
namespace {

constexpr std::u16string_view kDesignTimeCount = u"00";

// A text the user has cut down keeps at most this many times its size in memory (and some
// slack for small texts): deleting most of a big paste gives the memory back.
constexpr std::size_t kMostCapacityPerUnit = 4;
constexpr std::size_t kCapacityKeptAnyway = std::size_t{1} << 16U;

// The built-in passages live as long as the program: shared without an owner.
auto builtInSource() -> std::shared_ptr<const PageSource>
{
    return {std::shared_ptr<const PageSource>{}, &BuiltInPassages::source()};
}

auto checkedSource(std::shared_ptr<const PageSource> source) -> std::shared_ptr<const PageSource>
{
    if (!source || source->pageCount() == 0) {
        throw std::invalid_argument("a run needs a source with at least one page");
    }
    return source;
}

} // namespace

TrainerState::TrainerState() : TrainerState(builtInSource())
{
}

TrainerState::TrainerState(std::shared_ptr<const PageSource> source)
    : boxTop_(kHomePosition), source_(checkedSource(std::move(source))), runSource_(source_)
{
}

void TrainerState::chooseSource(std::shared_ptr<const PageSource> source, std::size_t firstPage)
{
    auto checked = checkedSource(std::move(source));
    if (firstPage >= checked->pageCount()) {
        throw std::out_of_range("a run starts on one of its source's pages");
    }
    source_ = std::move(checked);
    firstPage_ = firstPage;
}

void TrainerState::bindStopRequest(std::function<void()> stopRequest)
{
    stopRequest_ = std::move(stopRequest);
}

template <typename Value> void TrainerState::assign(Field field, Value& member, Value value)
{
    // Setting a timer's interval starts its period afresh, even at the same value: a run started
    // again begins a whole stopwatch second before its first tick.
    if (member != value || !written_.contains(field) || isTimerInterval(field)) {
        member = std::move(value);
        changed_.insert(field);
    }
    written_.insert(field);
}

auto TrainerState::addWords(std::int64_t total, std::int64_t words) -> std::int64_t
{
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    if (words > 0 && total > kMost - words) {
        return kMost;
    }
    if (words < 0 && total < kLeast - words) {
        return kLeast;
    }
    return total + words;
}

void TrainerState::recountPage()
{
    assign(Field::PageWords, pageWords_, CountWords(readingText_));
}

void TrainerState::putUpPassage(std::size_t passageIndex)
{
    // The user's text leaves the box here: the note takes it over instead of a copy.
    if (ownTextEdited_) {
        noteOwnText(std::move(readingText_));
    }
    shownPage_ = passageIndex;
    assign(Field::ReadingText, readingText_, std::u16string(runSource_->page(passageIndex)));
    recountPage();
}

void TrainerState::addPageToTotal()
{
    assign(Field::TotalWords, totalWords_, addWords(totalWords_, pageWords_));
}

void TrainerState::deselectSpeedsUpTo(int lastCleared)
{
    if (selectedSpeed_ && *selectedSpeed_ <= static_cast<std::size_t>(lastCleared)) {
        assign(Field::SelectedSpeed, selectedSpeed_, std::optional<std::size_t>{});
    }
}

void TrainerState::notePageGoneBy()
{
    // The page slot has not moved on yet: with six pages, 1 to 5 stand for the run's pages 1 to
    // 5, and 0 for page 6, after which the slot starts over. The run's first page is the one it
    // started at.
    const std::size_t pages = runSource_->pageCount();
    const std::size_t ofRun = pageSlot_ == 0 ? pages - 1 : static_cast<std::size_t>(pageSlot_ - 1);
    const std::size_t passage = (runFirstPage_ + ofRun) % pages;
    if (passage < pages && runSource_->passage(passage) && readingText_ == runSource_->page(passage)) {
        wholePassagesShown_.insert(passage);
    }
}

auto TrainerState::passagesShownWhole() const -> std::set<PassageId>
{
    std::set<PassageId> passages;
    for (const std::size_t page : wholePassagesShown_) {
        passages.insert(runSource_->passage(page).value());
    }
    return passages;
}

auto TrainerState::availabilityNow() const -> CheckAvailability
{
    if (!runStarted_) {
        return CheckAvailability::NoRunYet;
    }
    if (scrollInterval_ != 0) {
        return CheckAvailability::RunGoingOn;
    }
    if (checkAnswered_) {
        return CheckAvailability::Answered;
    }
    if (wholePassagesShown_.empty()) {
        return CheckAvailability::NoWholePassage;
    }
    if (!wordsPerMinute_) {
        return CheckAvailability::NoSpeed;
    }
    return CheckAvailability::Ready;
}

void TrainerState::activate()
{
    putUpPassage(0);
    addPageToTotal();
    deselectSpeedsUpTo(kLastSpeedClearedByActivation);
    assign(Field::BoxTop, boxTop_, kHomePosition);
}

void TrainerState::startRun(std::size_t speedIndex)
{
    runSpeed_ = speedIndex;
    runSource_ = source_;
    runFirstPage_ = firstPage_;
    ownText_.reset();
    ownTextEdited_ = false;
    finishedRun_.reset();
    assign(Field::SelectedSpeed, selectedSpeed_, std::optional<std::size_t>{speedIndex});
    wholePassagesShown_.clear();
    wordsPerMinute_.reset();
    runStarted_ = true;
    checkAnswered_ = false;
    finishedCheck_.reset();
    assign(Field::BlinkInterval, blinkInterval_, 0);
    assign(Field::SpeedText, speedText_, std::u16string(u"0"));
    assign(Field::TotalWords, totalWords_, std::int64_t{0});
    assign(Field::PageSlot, pageSlot_, 1);
    putUpPassage(runFirstPage_);
    assign(Field::ClockInterval, clockInterval_, kClockPeriod);
    assign(Field::PageNumber, pageNumber_, 1.0);
    assign(Field::ClockSeconds, clockSeconds_, 0);
    assign(Field::ClockMinutes, clockMinutes_, 0);
    assign(Field::ClockHours, clockHours_, std::int64_t{0});
    assign(Field::BoxTop, boxTop_, kHomePosition);
    assign(Field::ScrollInterval, scrollInterval_, kSpeedIntervals.at(speedIndex));
    addPageToTotal();
    assign(Field::CheckAvailability, checkAvailability_, availabilityNow());
}

void TrainerState::chooseDisplayMode(DisplayMode mode)
{
    assign(Field::DisplayMode, displayMode_, mode);
}

void TrainerState::editText(TextEdit edit)
{
    const std::int32_t words = applyEdit(readingText_, pageWords_, std::move(edit));
    if (readingText_.capacity() > kCapacityKeptAnyway + kMostCapacityPerUnit * readingText_.size()) {
        readingText_.shrink_to_fit();
    }
    changed_.insert(Field::ReadingText);
    written_.insert(Field::ReadingText);
    assign(Field::PageWords, pageWords_, words);
    // What the record keeps of the user's text is read when the text goes (a new page, or
    // Stop), not at every key: a key in a long text costs what the edit costs.
    ownTextEdited_ = runSpeed_.has_value();
}

void TrainerState::scrollTick()
{
    assign(Field::BoxTop, boxTop_, boxTop_ - kStep);
    if (boxTop_ != kEndPosition) {
        return;
    }
    notePageGoneBy();
    assign(Field::BoxTop, boxTop_, kHomePosition);
    assign(Field::PageNumber, pageNumber_, pageNumber_ + 1);
    assign(Field::PageSlot, pageSlot_, pageSlot_ + 1);
    // An equality on purpose: a continuous run switched to six pages after page 7 goes on.
    const bool sixPagesRead = displayMode_ == DisplayMode::SixPages && pageNumber_ == kAutoStopPage;
    const std::size_t pages = runSource_->pageCount();
    const bool textRead = runSource_->pageOrder() == PageOrder::ReadOnce && shownPage_ + 1 == pages;
    if (sixPagesRead || textRead) {
        if (stopRequest_) {
            stopping_ = sixPagesRead ? RunEnding::StoppedAfterSixPages : RunEnding::ReachedTextEnd;
            stopRequest_();
            stopping_ = RunEnding::StopPressed;
        }
        return;
    }
    putUpPassage((runFirstPage_ + static_cast<std::size_t>(pageSlot_ - 1)) % pages);
    if (pageSlot_ == static_cast<int>(pages)) {
        assign(Field::PageSlot, pageSlot_, 0);
    }
    addPageToTotal();
}

void TrainerState::clockTick()
{
    assign(Field::ClockSeconds, clockSeconds_, clockSeconds_ + 1);
    if (clockSeconds_ != kClockWrap) {
        return;
    }
    assign(Field::ClockSeconds, clockSeconds_, 0);
    assign(Field::ClockMinutes, clockMinutes_, clockMinutes_ + 1);
    if (clockMinutes_ != kClockWrap) {
        return;
    }
    assign(Field::ClockMinutes, clockMinutes_, 0);
    assign(Field::ClockHours, clockHours_, clockHours_ + 1);
}

void TrainerState::stopRun()
{
    assign(Field::ScrollInterval, scrollInterval_, 0);
    assign(Field::BoxTop, boxTop_, kHomePosition);
    deselectSpeedsUpTo(kLastSpeedClearedByStop);
    assign(Field::ClockInterval, clockInterval_, 0);

    // The minutes are 64-bit: hours times 60 would pass 16 bits after 546 hours of stopwatch.
    const auto seconds = static_cast<float>(clockSeconds_);
    std::int64_t minutes = clockMinutes_;
    if (clockHours_ > 0) {
        minutes += clockHours_ * kClockWrap;
    }
    const float secondsAsMinutes = seconds / static_cast<float>(kClockWrap);
    const std::int64_t total = totalWords_;
    const float elapsed = static_cast<float>(minutes) + secondsAsMinutes;
    assign(Field::ElapsedMinutesText, elapsedMinutesText_, formatNumber(elapsed));

    // The divisor is the number read back from the 7-digit text, not the float itself. With
    // no time elapsed there is no quotient, and the result shows the suffix alone.
    std::u16string speed;
    const std::optional<double> divisor = parseNumber(elapsedMinutesText_);
    wordsPerMinute_.reset();
    if (divisor && *divisor != 0.0) {
        wordsPerMinute_ = static_cast<double>(total) / *divisor;
        speed = formatNumber(*wordsPerMinute_);
        if (runSpeed_) {
            finishedRun_ = recordOfRun(*runSpeed_, speed, *wordsPerMinute_);
            runSpeed_.reset();
            // The record has what it keeps of the user's text.
            ownText_.reset();
            ownTextEdited_ = false;
        }
    }
    speed += kSpeedSuffix;
    assign(Field::SpeedText, speedText_, std::move(speed));

    // The blink starts from a shown result, so that its even number of toggles ends with the
    // result shown. A Stop pressed again in mid-blink, or a run started in mid-blink and
    // stopped, would otherwise toggle a hidden result ten times and leave it hidden for good.
    assign(Field::SpeedVisible, speedVisible_, true);
    assign(Field::BlinkCount, blinkCount_, 0);
    assign(Field::BlinkInterval, blinkInterval_, kBlinkPeriod);
    assign(Field::CheckAvailability, checkAvailability_, availabilityNow());
}

void TrainerState::noteOwnText(std::u16string text)
{
    ownText_ = OwnTextNote{.words = pageWords_, .text = std::move(text)};
    ownTextEdited_ = false;
}

auto TrainerState::recordOfRun(std::size_t speedIndex, std::u16string wordsPerMinuteText, double wordsPerMinute) const
    -> RunRecord
{
    // The user's last text: still in the box when it was edited on this page, else the one a
    // page's end took from it. Named once the run has stopped, not while a page turns: the
    // fingerprint reads the whole text, which may be a paste of millions of characters.
    const bool own = ownTextEdited_ || ownText_.has_value();
    const std::int32_t ownWords = ownTextEdited_ ? pageWords_ : own ? ownText_->words : 0;
    const std::optional<TextIdentity> ownText = own
        ? std::optional<TextIdentity>(OwnText::identityOf(ownTextEdited_ ? readingText_ : ownText_->text))
        : std::nullopt;
    return {
        .speedOption = speedIndex,
        .scrollInterval = kSpeedIntervals.at(speedIndex),
        .displayMode = displayMode_,
        .ending = stopping_,
        .pagesFinished = static_cast<std::int64_t>(pageNumber_) - 1,
        .totalWords = totalWords_,
        .clockHours = clockHours_,
        .clockMinutes = clockMinutes_,
        .clockSeconds = clockSeconds_,
        .wordsPerMinuteText = std::move(wordsPerMinuteText),
        .wordsPerMinute = wordsPerMinute,
        .source = own ? TextSource::OwnText : runSource_->identity().kind,
        .ownTextWords = ownWords,
        .ownTextOpening = ownText ? ownText->title : std::u16string(),
        .textTitle = ownText ? ownText->title : runSource_->identity().title,
        .textFingerprint = ownText ? ownText->fingerprint : runSource_->identity().fingerprint,
        .firstPage = own ? 1 : static_cast<std::int64_t>(runFirstPage_) + 1,
        .lastPage = own ? 1 : static_cast<std::int64_t>(shownPage_) + 1,
    };
}

auto TrainerState::takeFinishedRun() -> std::optional<RunRecord>
{
    return std::exchange(finishedRun_, std::nullopt);
}

void TrainerState::finishCheck(const ComprehensionCheck& check)
{
    if (checkAvailability_ != CheckAvailability::Ready || !check.finished()) {
        return;
    }
    finishedCheck_ = CheckRecord{
        .rightAnswers = static_cast<std::int64_t>(check.rightCount()),
        .questions = static_cast<std::int64_t>(check.questionCount()),
        .comprehensionPercent = check.comprehensionPercent(),
        .effectiveWordsPerMinute = check.effectiveSpeed(wordsPerMinute_.value()),
        .asked = check.asked(),
    };
    checkAnswered_ = true;
    assign(Field::LastCheck, lastCheck_, finishedCheck_);
    assign(Field::CheckAvailability, checkAvailability_, availabilityNow());
}

auto TrainerState::takeFinishedCheck() -> std::optional<CheckRecord>
{
    return std::exchange(finishedCheck_, std::nullopt);
}

void TrainerState::blinkTick()
{
    assign(Field::SpeedVisible, speedVisible_, !speedVisible_);
    assign(Field::BlinkCount, blinkCount_, blinkCount_ + 1);
    if (blinkCount_ == kBlinkToggles) {
        assign(Field::BlinkInterval, blinkInterval_, 0);
    }
}

auto TrainerState::takeChanges() -> FieldSet
{
    return std::exchange(changed_, FieldSet{});
}

auto TrainerState::shownText(Field field) const -> std::u16string
{
    const auto count = [this, field](std::int64_t value) {
        return written_.contains(field) ? formatNumber(value) : std::u16string(kDesignTimeCount);
    };
    switch (field) {
    case Field::ReadingText: return readingText_;
    case Field::PageWords: return count(pageWords_);
    case Field::TotalWords: return count(totalWords_);
    case Field::PageNumber: return formatNumber(pageNumber_);
    case Field::ClockSeconds: return count(clockSeconds_);
    case Field::ClockMinutes: return count(clockMinutes_);
    case Field::ClockHours: return count(clockHours_);
    case Field::ElapsedMinutesText: return elapsedMinutesText_;
    case Field::SpeedText: return speedText_;
    default: return {};
    }
}

} // namespace lamha
