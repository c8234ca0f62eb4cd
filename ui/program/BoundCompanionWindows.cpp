#include "BoundCompanionWindows.h"

#include "ComprehensionDialog.h"
#include "ProgressWindow.h"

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
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                QObject::connect(dialog, &ComprehensionDialog::allAnswered, &owner,
                    [dialog, answered = std::move(answered)] { answered(dialog->check()); });
                dialog->open();
            },
        .makeProgressWindow
        = [](JournalKeeper& keeper, QWidget& owner) -> QWidget* { return new ProgressWindow(keeper, &owner); },
    };
}

} // namespace lamha
