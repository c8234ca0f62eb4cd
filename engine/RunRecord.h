#pragma once

#include "DisplayMode.h"
#include "ExerciseKind.h"
#include "TextIdentity.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lamha {

// How a run came to its stop: the user pressed Stop, six pages went by in six-page mode, or the
// last page of a text read once (a book) went by.
enum class RunEnding : std::uint8_t { StopPressed, StoppedAfterSixPages, ReachedTextEnd };

// What one run came to, in the figures the window showed when it stopped: the plain record a
// journal keeps. It carries no date or time, since the trainer has no clock; whoever keeps the
// record stamps it. It holds no more of the user's own text than its count and opening words.
//
// Example: speed option 8 (5 ms a step), six pages, 609 words, the stopwatch at 0:1:32, shown
// as "397.173999385652", from the built-in passages, pages 1 to 6 of "صحبة الكتاب".
struct RunRecord {
    ExerciseKind exercise = ExerciseKind::Scrolling;
    std::size_t speedOption = 0;
    int scrollInterval = 0; // milliseconds per step, as the option says
    DisplayMode displayMode = DisplayMode::SixPages; // the mode chosen when the run stopped
    RunEnding ending = RunEnding::StopPressed;
    std::int64_t pagesFinished = 0; // pages that scrolled all the way up
    std::int64_t totalWords = 0;
    std::int64_t clockHours = 0;
    int clockMinutes = 0;
    int clockSeconds = 0;
    std::u16string wordsPerMinuteText; // the number as the result shows it, without its words
    double wordsPerMinute = 0;
    TextSource source = TextSource::BuiltInPassages;
    std::int32_t ownTextWords = 0; // for OwnText: the word count of the user's text
    std::u16string ownTextOpening; // for OwnText: its first words, enough to tell runs apart
    // The text read, as it names itself (TextIdentity); for OwnText the user's last text.
    std::u16string textTitle;
    std::string textFingerprint;
    // The first page the run showed and the page it stopped on, counted in the text from 1:
    // a six-page run of the built-in passages reads pages 1 to 6, and a run stopped on its ninth
    // page ends on page 3 of them. An own text is its one page.
    std::int64_t firstPage = 1;
    std::int64_t lastPage = 1;

    auto operator==(const RunRecord&) const -> bool = default;
};

// The page (from 0) where the next run of the same text goes on: the first page this run did
// not finish, or the first of all once the run had finished the text's last page. It needs only
// what a journal keeps of the run. Example: a run from page 4 (firstPage 4) that finished two
// pages and was stopped on the third gives 5, page 6 counted from 1; a six-page run from page
// 1 gives 6; a run that read the last of 10 pages gives 0.
auto nextRunFirstPage(const RunRecord& run, std::size_t pageCount) -> std::size_t;

// How much of the user's text a record keeps: this many words, and no more than this many
// UTF-16 units of them (a text without spaces is one long word).
constexpr std::size_t kOpeningWords = 6;
constexpr std::size_t kOpeningLength = 60;

// The first words of a text, joined by single spaces; any space, tab or line break separates
// them here. "  صحبة\r\nالكتاب  خير " gives "صحبة الكتاب خير". A word cut at kOpeningLength
// ends with "…", and the cut never splits a surrogate pair.
auto openingWords(std::u16string_view text) -> std::u16string;

} // namespace lamha
