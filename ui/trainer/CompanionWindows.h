#pragma once

#include "CheckedRun.h"
#include "ComprehensionCheck.h"

#include <functional>

class QWidget;

namespace lamha {

class JournalKeeper;

// The windows the trainer's window opens beside itself: the comprehension check and the
// progress window. They live in libraries of their own, which the trainer's window does not
// know; the program gives it, when it makes it, what opening each of them does.
struct CompanionWindows {
    // Opens the check of run over owner, modal, and returns without waiting for it to close. Once
    // every question is answered it calls answered with the check, answers and all; closed
    // before that, it calls nothing.
    std::function<void(ComprehensionCheck check, CheckedRun run, QWidget& owner,
        std::function<void(const ComprehensionCheck& answeredCheck)> answered)>
        openCheck;
    // Makes the progress window over the keeper's journal, a window of its own owned by owner
    // that deletes itself when closed; the caller shows it.
    std::function<QWidget*(JournalKeeper& keeper, QWidget& owner)> makeProgressWindow;
};

} // namespace lamha
