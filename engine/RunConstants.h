#pragma once

#include <string_view>

namespace lamha {

// Positions are in twips, 15 to a pixel at 96 dots per inch.
constexpr int kHomePosition = 240; // top of the reading box at the start of every page
constexpr int kStep = 15; // upward move per scroll tick: one pixel
constexpr int kEndPosition = -3360; // 240 steps up: the page is finished
constexpr int kBoxHeight = 3495; // so that 135 twips of the box still show at the end
constexpr double kAutoStopPage = 7; // in six-page mode, Stop is pressed when this page comes

constexpr int kClockPeriod = 800; // one stopwatch second every 800 ms, not every 1000
constexpr int kClockWrap = 60; // seconds and minutes carry at 60
constexpr int kBlinkPeriod = 300;
constexpr int kBlinkToggles = 10; // even: the result, shown as the blink begins, ends shown

// Stop deselects speed options 0 to this one; the two fastest keep their selection.
constexpr int kLastSpeedClearedByStop = 6;
// Activation deselects options 0 to this one (only option 0 is selected before it).
constexpr int kLastSpeedClearedByActivation = 2;

// Put under the number of the result: CR, then "words per minute, approximately".
constexpr std::u16string_view kSpeedSuffix = u"\r  كلمة بالدقيقة تقريبا";

} // namespace lamha
