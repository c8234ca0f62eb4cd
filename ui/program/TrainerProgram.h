#pragma once

#include <functional>

class QWidget;

namespace lamha {

// The whole program: the application and its setup, the trainer's window shown maximised and
// made active, the files named on the command line opened in the texts window, and the event
// loop until the window closes. beforeShowing sees the window
// first (the start-up benchmark ends the program at its first frame from there). Returns the
// program's exit status.
auto runTrainer(int argc, char** argv, const std::function<void(QWidget& window)>& beforeShowing = {}) -> int;

} // namespace lamha
