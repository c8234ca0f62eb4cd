/*
 * Fills the CompanionWindows table with functions that create or drive the concrete windows, so
 * that its user handles them as plain QWidgets and callbacks. The functions capture nothing: the
 * journal, owner and callbacks arrive with each call.
 */
#include "BoundCompanionWindows.h"

#include "ChosenFileText.h"
#include "ComprehensionDialog.h"
#include "ProgressWindow.h"
#include "TextsWindow.h"

#include <QWidget>

#include <utility>

namespace lamha {

auto boundCompanionWindows() -> CompanionWindows
{
    return {
        .openCheck =
            [](ComprehensionCheck check, CheckedRun run, QWidget& owner,
                std::function<void(const ComprehensionCheck& answeredCheck)> answered) {
                auto* dialog = new ComprehensionDialog(std::move(check), std::move(run), &owner);
                // open() returns at once, so the dialog outlives this function and has to delete
                // itself when closed.
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                // The check was moved into the dialog, so the answered one is read back from
                // there. With owner as the context, the callback is dropped if owner is destroyed
                // first.
                QObject::connect(dialog, &ComprehensionDialog::allAnswered, &owner,
                    [dialog, answered = std::move(answered)] { answered(dialog->check()); });
                dialog->open();
            },
        .makeProgressWindow
        = [](JournalKeeper& keeper, QWidget& owner) -> QWidget* { return new ProgressWindow(keeper, &owner); },
        .makeTextsWindow
        = [](JournalKeeper& keeper, const ChosenText& current, TextChoice choose, QWidget& owner) -> QWidget* {
            return new TextsWindow(keeper, current, std::move(choose), BookReader::fromFiles(), &owner);
        },
        .openFiles =
            [](QWidget& textsWindow, const std::vector<std::filesystem::path>& files) {
                // The cast gives null for a widget of another class, and the files are then
                // ignored.
                if (auto* texts = qobject_cast<TextsWindow*>(&textsWindow)) {
                    texts->openFiles(files);
                }
            },
        .showNextText =
            [](QWidget& textsWindow, const ChosenText& next) {
                if (auto* texts = qobject_cast<TextsWindow*>(&textsWindow)) {
                    texts->showNextText(next);
                }
            },
        .restoreText
        = [](JournalKeeper& keeper,
              TextChoice choose) { restoreChosenText(keeper, BookReader::fromFiles(), std::move(choose)); },
    };
}

} // namespace lamha
