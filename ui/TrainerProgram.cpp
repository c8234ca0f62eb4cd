#include "TrainerProgram.h"

#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "DisplayGuard.h"
#include "Form1.h"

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

    Form1 window(builtInAuthor());
    if (beforeShowing) {
        beforeShowing(window);
    }
    window.showMaximized();
    window.activateWindow();
    return QApplication::exec();
}

} // namespace lamha
