#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace lamha {
namespace {

// Controls the table gives no font take the toolkit's usual 8.25 points, in the reading face.
constexpr double kDefaultPoints = 8.25;

auto familiesFor(FontFace face) -> QStringList
{
    switch (face) {
    case FontFace::Naskh:
        // Amiri sets Arabic as narrow as the face it stands in for, so the table's widths hold.
        return {QStringLiteral("Simplified Arabic"), QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic"),
            QStringLiteral("DejaVu Sans")};
    case FontFace::Sans:
        return {QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")};
    case FontFace::Default: break;
    }
    return {QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic UI"), QStringLiteral("DejaVu Sans")};
}

// The families of the list that are installed, in the list's order; the whole list when none is.
// Qt answers a missing family by asking fontconfig for substitutes, a slow query made again for
// each face, style and script, so naming only installed ones makes a window of many fonts open
// sooner and draws the same letters.
auto installed(const QStringList& families) -> QStringList
{
    const QStringList present = QFontDatabase::families();
    QStringList found;
    for (const QString& family : families) {
        if (present.contains(family, Qt::CaseInsensitive)) {
            found.append(family);
        }
    }
    return found.isEmpty() ? families : found;
}

} // namespace

auto fontFor(FontFace face, double pointSize) -> QFont
{
    QFont font;
    font.setFamilies(installed(familiesFor(face)));
    font.setPointSizeF(pointSize > 0 ? pointSize : kDefaultPoints);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

auto messageFont() -> QFont
{
    constexpr double kMessagePoints = 10;
    QFont font;
    font.setFamilies(installed({QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")}));
    font.setPointSizeF(kMessagePoints);
    return font;
}

} // namespace lamha
