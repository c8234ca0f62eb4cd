#pragma once

#include "CheckedRun.h"
#include "ChosenText.h"
#include "ComprehensionCheck.h"

#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace lamha {

class JournalKeeper;

// The windows the trainer's window opens beside itself: the comprehension check, the progress
// window and the texts window. They live in libraries of their own, which the trainer's window does not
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
    // Makes the texts window over the keeper's journal, owned by owner and deleted when closed;
    // current is the text the next run reads, and choose is called with each text the user
    // chooses there. The caller shows it. Empty when the program has no texts window.
    std::function<QWidget*(JournalKeeper& keeper, const ChosenText& current, TextChoice choose, QWidget& owner)>
        makeTextsWindow;
    // Opens files in a texts window that makeTextsWindow made, one after another.
    std::function<void(QWidget& textsWindow, const std::vector<std::filesystem::path>& files)> openFiles;
    // Tells a texts window that makeTextsWindow made which text the next run reads now, when the
    // trainer's window has changed it itself (a run moved the place, or picked the set read
    // longest ago again).
    std::function<void(QWidget& textsWindow, const ChosenText& next)> showNextText;
    // Reads again, off the window's thread, the text the user chose for the next start, and
    // gives it to choose when its file is as it was kept. Empty when nothing is kept.
    std::function<void(JournalKeeper& keeper, TextChoice choose)> restoreText;
};

} // namespace lamha
