#include "AuthorSettings.h"
#include "Form1.h"
#include "Translation.h"

#include <QApplication>

auto main(int argc, char** argv) -> int
{
    // The program takes no command line: Qt sees only the program's name.
    int qtArgumentCount = argc > 0 ? 1 : 0;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("lamha"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lamha.Lamha"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    lamha::installArabicTranslation(application);

    lamha::Form1 window(lamha::builtInAuthor());
    window.showMaximized();
    window.activateWindow();
    return QApplication::exec();
}
