#pragma once

#include <QPalette>
#include <QRgb>

namespace lamha::colours {

// The colours of what stands beside the trainer's first design: the check, the progress
// window, the message boxes, the tool tips, the focus ring of the picture buttons and the
// chart. The first design's own colours are in its layout table (ui/trainer/FormLayout.cpp)
// and stay as they are. Each colour that text, a line or a ring is drawn in is tested against
// what it stands on for WCAG AA's contrast (tests/ui/ContrastTest.cpp; the table of pairs is
// in docs/accessibility.md).

// The windows' paper and ink: those of Qt's Fusion style, written here so that they are the
// program's own and not those of a desktop theme.
inline constexpr QRgb kWindowPaper = qRgb(0xEF, 0xEF, 0xEF);
inline constexpr QRgb kInk = qRgb(0x00, 0x00, 0x00);
// Under the table's text, the check's corrections and the chart.
inline constexpr QRgb kPaper = qRgb(0xFF, 0xFF, 0xFF);
// A selected row of the table, a selected passage of text: Fusion's own blue gave its white
// text 3.7:1, under the 4.5:1 that text needs.
inline constexpr QRgb kSelection = qRgb(0x24, 0x68, 0xA8);
inline constexpr QRgb kSelectedInk = qRgb(0xFF, 0xFF, 0xFF);
inline constexpr QRgb kToolTipPaper = qRgb(0xFF, 0xFF, 0xDC);

// The window's own lavender, under an answer's number and behind the picture buttons.
inline constexpr QRgb kLavender = qRgb(0xC0, 0xC0, 0xFF);
// The ring around the control that has the focus, drawn inside its edge: thick and dark enough
// to be seen at a glance against the control's face, where the style's own is a pale line of
// one pixel.
inline constexpr QRgb kFocusRing = qRgb(0x1A, 0x3C, 0x8C);
// The ring on a selected row, where the dark one would stand on the selection's blue.
inline constexpr QRgb kFocusRingOnSelection = qRgb(0xFF, 0xFF, 0xFF);

// The chart's lines and marks, on the chart's paper and, in the legend, on the window's.
inline constexpr QRgb kSpeedLine = qRgb(0x2B, 0x4C, 0xB8);
inline constexpr QRgb kAverageLine = qRgb(0x1B, 0x8A, 0x4F);
// Darker than the orange first chosen, which stood at 3.0:1 on the window's paper, on the
// very edge of what a mark needs.
inline constexpr QRgb kBestMark = qRgb(0xC8, 0x5A, 0x12);
inline constexpr QRgb kEffectiveLine = qRgb(0x9C, 0x27, 0xB0);
// The chart's axes, their numbers and titles.
inline constexpr QRgb kChartInk = qRgb(0x40, 0x40, 0x44);

// The application's palette: the style's, with the paper, ink, selection and tool tips above.
// A disabled control keeps the style's grey text.
auto interfacePalette(const QPalette& style) -> QPalette;

} // namespace lamha::colours
