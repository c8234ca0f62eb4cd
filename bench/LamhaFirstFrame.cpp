// The program's own start, as its main does it, ended at the window's first frame.
#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "Form1.h"
#include "QuitAfterFirstFrame.h"

#include <QApplication>

auto main(int argc, char** argv) -> int
{
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    lamha::setUpApplication(application);

    lamha::Form1 window(lamha::builtInAuthor());
    const lamha::bench::QuitAfterFirstFrame quit(window);
    window.showMaximized();
    window.activateWindow();
    return QApplication::exec();
}
