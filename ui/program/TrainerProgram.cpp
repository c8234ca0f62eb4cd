#include "TrainerProgram.h"

#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "BoundCompanionWindows.h"
#include "DisplayGuard.h"
#include "TrainerWindow.h"

#include <QApplication>

namespace lamha {

auto runTrainer(int argc, char** argv, const std::function<void(QWidget& window)>& beforeShowing) -> int
{
    // The program takes no command line: Qt sees only the program's name.
    int qtArgumentCount = argc > 0 ? 1 : 0;
    DisplayGuard display;
    QApplication application(qtArgumentCount, argv);
    display.release();
    setUpApplication(application);

    TrainerWindow window(builtInAuthor(), boundCompanionWindows());
    if (beforeShowing) {
        beforeShowing(window);
    }
    window.showMaximized();
    window.activateWindow();
    return QApplication::exec();
}

} // namespace lamha
