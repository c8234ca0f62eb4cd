#pragma once

#include "MessageText.h"
#include "OpenProblem.h"

#include <QString>

#include <filesystem>

namespace lamha {

// What the user reads when a file does not open: one message naming the file and saying what
// is wrong with it, in Arabic; a PDF's says which formats open and that its text can be copied
// from a PDF reader and pasted into the reading box.
auto openProblemMessage(OpenProblem problem, const std::filesystem::path& file) -> MessageText;

// The formats a file opens in, as the messages name them, on two lines: a message box does not
// fold its lines.
auto formatsThatOpen() -> QString;

// A path as the window shows it, and a path from what Qt gives: the system's bytes both ways.
auto shownPath(const std::filesystem::path& file) -> QString;
auto pathOf(const QString& file) -> std::filesystem::path;

} // namespace lamha
