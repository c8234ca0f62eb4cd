#include "ApplicationSetup.h"

#include "Translation.h"

#include <QApplication>

namespace lamha {

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("lamha"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lamha.Lamha"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    installArabicTranslation(application);
}

} // namespace lamha
