#include "InkPlacement.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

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

// The lines Qt draws text in: one a line break, and where flags ask for word wrapping, as many
// more as the rectangle's width makes, broken where QPainter::drawText breaks them.
auto shownLines(const QFont& font, const QRectF& area, int flags, Qt::LayoutDirection order, const QString& text)
    -> QStringList
{
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    const bool wrapped = (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) != 0;
    if (!wrapped) {
        return paragraphs;
    }
    QTextOption option;
    option.setTextDirection(order);
    option.setWrapMode((flags & Qt::TextWrapAnywhere) != 0 ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            lines.append(QString());
        }
    }
    return lines;
}

} // namespace

auto inkInside(const QFont& font, const QRect& rectangle, int flags, Qt::LayoutDirection order, const QString& text)
    -> QPoint
{
    if (text.isEmpty()) {
        return {};
    }
    const QFontMetricsF metrics(font);
    const QRectF area(rectangle);
    const QStringList lines = shownLines(font, area, flags, order, text);
    const auto lineCount = static_cast<double>(lines.size());
    const double blockHeight = lineCount * metrics.height() + (lineCount - 1) * metrics.leading();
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

auto inkHeight(const QFont& font, const QString& text) -> int
{
    const QFontMetricsF metrics(font);
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();
    double baseline = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRectF ink = metrics.tightBoundingRect(line);
        if (!ink.isEmpty()) {
            top = std::min(top, baseline + ink.top());
            bottom = std::max(bottom, baseline + ink.bottom());
        }
        baseline += metrics.lineSpacing();
    }
    return top > bottom ? 0 : static_cast<int>(std::ceil(bottom - top + 2 * kFringe));
}

auto fontToFit(QFont font, const std::function<bool(const QFont&)>& fits) -> QFont
{
    constexpr int kQuartersPerPoint = 4;
    constexpr int kSmallest = kQuartersPerPoint; // a point
    const auto sized = [&font](int quarters) {
        QFont smaller = font;
        smaller.setPointSizeF(static_cast<double>(quarters) / kQuartersPerPoint);
        return smaller;
    };
    if (fits(font)) {
        return font;
    }
    // The size that fits lies between the smallest, taken as fitting, and the table's, which
    // does not: halved until they are a quarter of a point apart.
    int fitting = kSmallest;
    auto tooLarge = static_cast<int>(std::ceil(font.pointSizeF() * kQuartersPerPoint));
    while (tooLarge - fitting > 1) {
        const int middle = (fitting + tooLarge) / 2;
        if (fits(sized(middle))) {
            fitting = middle;
        } else {
            tooLarge = middle;
        }
    }
    return sized(fitting);
}

} // namespace lamha
