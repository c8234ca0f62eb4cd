#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lamha::testing {

// A colour's relative luminance as WCAG reckons it: 0 for black, 1 for white.
inline auto relativeLuminance(QColor colour) -> double
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The WCAG contrast ratio of two colours, 1 to 21: the lighter's relative luminance plus 0.05
// over the darker's plus 0.05. Black on white gives 21, a colour on itself 1.
inline auto contrastRatio(QColor first, QColor second) -> double
{
    const double lighter = std::max(relativeLuminance(first), relativeLuminance(second));
    const double darker = std::min(relativeLuminance(first), relativeLuminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

// How far apart two colours are: the largest difference of their channels, 0 to 255.
inline auto colourDistance(QRgb first, QRgb second) -> int
{
    return std::max({std::abs(qRed(first) - qRed(second)), std::abs(qGreen(first) - qGreen(second)),
        std::abs(qBlue(first) - qBlue(second))});
}

// Where two drawings of the same thing, with the text in two colours, differ by more than
// threshold: the text's ink, as a mask of 1 (ink) and 0.
inline auto inkBetween(const QImage& first, const QImage& second, int threshold) -> QImage
{
    QImage ink(first.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            ink.scanLine(y)[x] = colourDistance(first.pixel(x, y), second.pixel(x, y)) > threshold ? 1 : 0;
        }
    }
    return ink;
}

} // namespace lamha::testing
