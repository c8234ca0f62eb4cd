/*
 * Hands the application a translator only once its catalogue has loaded.
 */
#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lamha {

void installArabicTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    const QLocale arabic(QLocale::Arabic);
    if (translator->load(arabic, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        // The application, its parent, would otherwise keep the empty translator until it ends.
        delete translator;
    }
}

} // namespace lamha
