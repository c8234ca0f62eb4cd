#pragma once

#include <QFontDatabase>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace lamha::testing {

// The faces the program names, installed or not: the screen tests run once with all of them
// and once with each set of them hidden (LAMHA_HIDDEN_FACES, the starts of the hidden faces'
// names, separated by ","), so that every face the program may fall back to is seen in
// every place.
inline void verifyFaces()
{
    const QStringList named = {QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic"),
        QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")};
    const QStringList hidden = qEnvironmentVariable("LAMHA_HIDDEN_FACES").split(u',', Qt::SkipEmptyParts);
    QStringList installed;
    for (const QString& family : QFontDatabase::families()) {
        installed << family.section(QStringLiteral(" ["), 0, 0);
    }
    for (const QString& face : named) {
        const bool hide = std::any_of(hidden.begin(), hidden.end(),
            [&face](const QString& start) { return face.startsWith(start, Qt::CaseInsensitive); });
        QVERIFY2(installed.contains(face, Qt::CaseInsensitive) != hide,
            qPrintable(face + (hide ? QStringLiteral(" should be hidden") : QStringLiteral(" is not installed"))));
    }
}

} // namespace lamha::testing
