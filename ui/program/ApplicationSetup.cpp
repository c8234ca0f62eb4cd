#include "ApplicationSetup.h"

#include "Fonts.h"
#include "InterfaceColours.h"
#include "ReadingOrderStyle.h"
#include "Translation.h"

#include <QApplication>
#include <QStyle>
#include <QToolTip>

namespace lamha {

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("lamha"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lamha.Lamha"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ReadingOrderStyle::install();
    QApplication::setPalette(colours::interfacePalette(QApplication::style()->standardPalette()));
    QToolTip::setFont(messageFont());
    installArabicTranslation(application);
}

} // namespace lamha
