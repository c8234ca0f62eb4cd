#pragma once

#include "JournalEntry.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace lamha {

// How a run of the journal reads in the progress window: Arabic words, month names and
// separators, and the digits the trainer's window shows its numbers in.
//   date    "3 مايو 2024، 14:03", the local time the run was recorded at
//   speed   the option's number as its caption shows it: "50", "05"
//   words a minute  a whole number, see roundHalfUp: "397"
//   mode    the display mode option's caption: "6 صفحات فقط", "مستمر"
//   time    the stopwatch, hours:minutes:seconds: "0:01:32"
//   source  the program's set of passages or the book by its title, isolated in its own
//           direction: "نصوص البرنامج «مدن لها تاريخ»", "نص من ملف «…»"; or the user's text by
//           its opening, isolated too, and its count: "نصك «…»، عدد كلماته 41"
//   check   the comprehension as the check's window shows it, "78%", and the effective speed,
//           "309"; "—" for a run without one
auto progressLocale() -> QLocale;
auto recordedDateTime(RecordedAt when) -> QDateTime;
auto runDateText(RecordedAt when) -> QString;
auto runSpeedText(const RunRecord& run) -> QString;
// A speed option by its caption's number, "40", "05"; an option beyond the fastest is the fastest.
auto speedOptionText(std::size_t option) -> QString;
// Words a minute as a person reads them: "397", never "397.17" nor "1,200".
auto wholeSpeedText(double wordsPerMinute) -> QString;
// A text that keeps its own direction inside another: between U+2068 and U+2069.
auto isolated(const QString& text) -> QString;
auto runModeText(const RunRecord& run) -> QString;
auto runTimeText(const RunRecord& run) -> QString;
auto runSourceText(const RunRecord& run) -> QString;
auto runComprehensionText(const std::optional<CheckRecord>& check) -> QString;
auto runEffectiveSpeedText(const std::optional<CheckRecord>& check) -> QString;
// What stands for a figure of a check a run did not have.
auto notCheckedText() -> QString;
// A comprehension as the check's window and the progress window both write it: "78%".
auto comprehensionText(int percent) -> QString;
// The effective speed's name, the same in the check's outcome and on the progress chart.
auto effectiveSpeedName() -> QString;

} // namespace lamha
