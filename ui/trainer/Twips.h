#pragma once

#include <QRect>

namespace lamha {

// The window is laid out in twips, 1440 to the inch: 15 to a pixel at 96 dots per inch. Qt
// scales pixels to the screen's density itself, so a twip is always a fifteenth of a pixel
// here; the reading box's step of 15 twips is one pixel at every density.
constexpr int kTwipsPerPixel = 15;

// A place in twips: left, top, width, height.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr auto pixels(int twips) -> int
{
    return twips / kTwipsPerPixel;
}

constexpr auto pixels(TwipRect place) -> QRect
{
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

} // namespace lamha
