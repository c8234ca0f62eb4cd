#pragma once

#include "JournalKeeper.h"
#include "MessageText.h"

#include <QString>

namespace lamha {

// What the user reads of a journal problem, in Arabic: what happened, where, and the name a
// damaged file was set aside under. "سجل نتائجك تالف: … نُقل جانبًا باسم …".
auto journalProblemText(const JournalProblem& problem) -> QString;

// The one message of a session about a run's result, or its check's, the journal met a problem
// with: the problem, whether the result was saved all the same, and that the trainer works on.
auto journalProblemMessage(const JournalReport& report) -> MessageText;

// A file's path as it reads in a right-to-left line: kept left to right, so that its slashes
// stay where they belong.
auto leftToRight(const QString& text) -> QString;

} // namespace lamha
