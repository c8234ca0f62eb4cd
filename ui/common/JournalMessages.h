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

// A file's path as it reads in a right-to-left line: embedded left to right, its folders in
// their order and each name in its own direction. In "/home/سلمى/كتب/الأيام.txt" a slash
// between two Arabic names would join them in one right-to-left run, "كتب" shown before "سلمى";
// a left-to-right mark after such a slash keeps each name in its place. (A label that lays the
// line out right to left whatever the embedding still shows the names in their order, read
// from the right.)
auto pathLeftToRight(const QString& path) -> QString;

} // namespace lamha
