#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <array>

namespace lamha {
namespace {

// Controls the table gives no font take the toolkit's usual 8.25 points (11 pixels), in Noto
// Naskh Arabic: at that size Amiri's letters are small and its marks run together, and its
// lines stand taller than the speed options' 17 pixels. Noto Sans Arabic UI reads better
// still but is a sixth wider and overflows its places: the first frame's title takes 153 of
// its 153 pixels, the method button's caption 131 of 129.
constexpr double kDefaultPoints = 8.25;

constexpr QStringView kOriginalNaskh = u"Simplified Arabic";

// The passages were laid out for Simplified Arabic at 14.25 points, seven lines to a page of the
// reading box; each face that stands in for it has the size at which every built-in passage
// stands whole in the box, its marks clear of the box's edges, at one and two times the pixels.
// Noto Naskh Arabic, the nearest installed Naskh, is wider: at 14.25 points it needs eight lines
// of 32 to 34 pixels, 268 in all against the box's 231. At 12.75 points (17 pixels) each passage
// takes seven lines of 29 or 30 pixels, 215 with the box's margins, and the marks of the verse
// that opens the first stay clear of the lines around them. Amiri sets the same text narrower
// but its lines further apart: at 13.5 points no passage stands whole. DejaVu Sans, wider and
// with marks that reach past its lines, sets them in nine lines at 10.5 points; at 9.75,
// 11.25 and above the verse's marks touch the top of the box.
struct ReadingSubstitute {
    QStringView family;
    double points = 0;
};
constexpr std::array<ReadingSubstitute, 3> kReadingSubstitutes = {{
    {u"Noto Naskh Arabic", 12.75},
    {u"Amiri", 12.75},
    {u"DejaVu Sans", 10.5},
}};

auto readingPoints(const QString& family, double tablePoints) -> double
{
    for (const ReadingSubstitute& substitute : kReadingSubstitutes) {
        if (substitute.family.compare(family, Qt::CaseInsensitive) == 0) {
            return std::min(tablePoints, substitute.points);
        }
    }
    return tablePoints;
}

auto familiesFor(FontFace face) -> QStringList
{
    switch (face) {
    case FontFace::Reading: {
        QStringList families{kOriginalNaskh.toString()};
        for (const ReadingSubstitute& substitute : kReadingSubstitutes) {
            families.append(substitute.family.toString());
        }
        return families;
    }
    case FontFace::Naskh:
        // Amiri sets Arabic as narrow as the face it stands in for, so the table's widths hold.
        return {kOriginalNaskh.toString(), QStringLiteral("Amiri"), QStringLiteral("Noto Naskh Arabic"),
            QStringLiteral("DejaVu Sans")};
    case FontFace::Sans:
        return {QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")};
    case FontFace::Default: break;
    }
    return {QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Amiri"), QStringLiteral("DejaVu Sans")};
}

// The font families installed, by name alone: Qt names a family it has from more than one
// foundry "Family [Foundry]". Read once; fonts are not installed while the window opens.
auto installedFamilies() -> const QStringList&
{
    static const QStringList families = [] {
        QStringList names;
        for (QString family : QFontDatabase::families()) {
            const auto foundry = family.indexOf(QStringLiteral(" ["));
            if (foundry > 0) {
                family.truncate(foundry);
            }
            names.append(family);
        }
        return names;
    }();
    return families;
}

// The families of the list that are installed, in the list's order; the whole list when none is.
// Qt answers a missing family by asking fontconfig for substitutes, a slow query made again for
// each face, style and script, and then takes the next family of the list all the same; naming
// only installed ones opens the window sooner with the same faces.
auto installed(const QStringList& families) -> QStringList
{
    QStringList found;
    for (const QString& family : families) {
        if (installedFamilies().contains(family, Qt::CaseInsensitive)) {
            found.append(family);
        }
    }
    return found.isEmpty() ? families : found;
}

} // namespace

auto fontFor(FontFace face, double pointSize) -> QFont
{
    QFont font;
    const QStringList families = installed(familiesFor(face));
    font.setFamilies(families);
    double points = pointSize > 0 ? pointSize : kDefaultPoints;
    if (face == FontFace::Reading) {
        points = readingPoints(families.first(), points);
    }
    font.setPointSizeF(points);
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
