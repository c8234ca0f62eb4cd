#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace lamha::testing {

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
