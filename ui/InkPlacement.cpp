#include "InkPlacement.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lamha {
namespace {

// The pixel that antialiasing shades beyond a glyph's outline.
constexpr double kFringe = 2;

// Moves the span [low, high] into [start, end]: not at all when it is inside, by its overflow
// when it fits, onto the middle when it does not.
auto shiftInto(double low, double high, double start, double end) -> double
{
    if (high - low > end - start) {
        return (start + end - low - high) / 2;
    }
    if (low < start) {
        return start - low;
    }
    if (high > end) {
        return end - high;
    }
    return 0;
}

// A move of whole pixels that takes the text at least as far as shift asks.
auto wholePixels(double shift) -> int
{
    return static_cast<int>(shift > 0 ? std::ceil(shift) : std::floor(shift));
}

} // namespace

auto inkInside(const QFont& font, const QRect& rectangle, int flags, Qt::LayoutDirection order, const QString& text)
    -> QPoint
{
    if (text.isEmpty()) {
        return {};
    }
    const QFontMetricsF metrics(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto lineCount = static_cast<double>(lines.size());
    const double blockHeight = lineCount * metrics.height() + (lineCount - 1) * metrics.leading();
    const QRectF area(rectangle);
    double blockTop = area.top();
    if ((flags & Qt::AlignVCenter) != 0) {
        blockTop += (area.height() - blockHeight) / 2;
    } else if ((flags & Qt::AlignBottom) != 0) {
        blockTop = area.bottom() + 1 - blockHeight;
    }
    const auto horizontal = QStyle::visualAlignment(order, static_cast<Qt::Alignment>(flags));

    double inkTop = std::numeric_limits<double>::max();
    double inkBottom = std::numeric_limits<double>::lowest();
    double inkLeft = std::numeric_limits<double>::max();
    double inkRight = std::numeric_limits<double>::lowest();
    double baseline = blockTop + metrics.ascent();
    for (const QString& line : lines) {
        // Qt lays a line out with its leading spaces and lets its trailing ones hang past the
        // edge it is aligned to; the letters stand between, at the start in reading order.
        const QString letters = line.trimmed();
        const QRectF ink = metrics.tightBoundingRect(letters);
        if (!ink.isEmpty()) {
            const double leading = metrics.horizontalAdvance(line.left(line.indexOf(letters)));
            const double lettersAdvance = metrics.horizontalAdvance(letters);
            const double width = leading + lettersAdvance;
            double left = area.left();
            if ((horizontal & Qt::AlignRight) != 0) {
                left = area.right() + 1 - width;
            } else if ((horizontal & Qt::AlignHCenter) != 0) {
                left = area.left() + (area.width() - width) / 2;
            }
            const double lettersLeft = order == Qt::RightToLeft ? left : left + leading;
            inkTop = std::min(inkTop, baseline + ink.top());
            inkBottom = std::max(inkBottom, baseline + ink.bottom());
            inkLeft = std::min(inkLeft, lettersLeft + ink.left());
            inkRight = std::max(inkRight, lettersLeft + ink.right());
        }
        baseline += metrics.lineSpacing();
    }
    if (inkTop > inkBottom) {
        return {};
    }
    const double right = area.right() + 1;
    const double bottom = area.bottom() + 1;
    return {wholePixels(shiftInto(inkLeft - kFringe, inkRight + kFringe, area.left(), right)),
        wholePixels(shiftInto(inkTop - kFringe, inkBottom + kFringe, area.top(), bottom))};
}

auto inkWidth(const QFont& font, const QString& text) -> int
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRectF ink = metrics.tightBoundingRect(line);
        const double advance = metrics.horizontalAdvance(line);
        widest = std::max(widest, std::max(advance, ink.right() + kFringe) - std::min(0.0, ink.left() - kFringe));
    }
    return static_cast<int>(std::ceil(widest));
}

auto fontToFit(QFont font, const QString& text, int room) -> QFont
{
    // A pixel at a time at 96 dots per inch, down to a size still read.
    constexpr double kStep = 0.75;
    constexpr double kSmallest = 6;
    while (inkWidth(font, text) > room && font.pointSizeF() - kStep >= kSmallest) {
        font.setPointSizeF(font.pointSizeF() - kStep);
    }
    return font;
}

} // namespace lamha
