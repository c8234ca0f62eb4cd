#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "Form1.h"

#include <QApplication>

auto main(int argc, char** argv) -> int
{
    // The program takes no command line: Qt sees only the program's name.
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    lamha::setUpApplication(application);

    lamha::Form1 window(lamha::builtInAuthor());
    window.showMaximized();
    window.activateWindow();
    return QApplication::exec();
}
