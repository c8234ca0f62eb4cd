/*
 * Lays the program's own colours over a copy of the style's palette, the papers in every colour
 * group and the inks in two of them.
 */
#include "InterfaceColours.h"

#include <QColor>

#include <array>
#include <utility>

namespace lamha::colours {

auto interfacePalette(const QPalette& style) -> QPalette
{
    QPalette palette = style;
    const std::array<std::pair<QPalette::ColorRole, QRgb>, 4> papers = {{{QPalette::Window, kWindowPaper},
        {QPalette::Button, kWindowPaper}, {QPalette::Base, kPaper}, {QPalette::ToolTipBase, kToolTipPaper}}};
    // setColor without a group sets all three, so a disabled control stands on the same paper as
    // its neighbours.
    for (const auto& [role, colour] : papers) {
        palette.setColor(role, QColor::fromRgb(colour));
    }
    const std::array<std::pair<QPalette::ColorRole, QRgb>, 6> inks = {{{QPalette::WindowText, kInk},
        {QPalette::ButtonText, kInk}, {QPalette::Text, kInk}, {QPalette::ToolTipText, kInk},
        {QPalette::Highlight, kSelection}, {QPalette::HighlightedText, kSelectedInk}}};
    // Disabled is left out: kInk there would make disabled text look enabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& [role, colour] : inks) {
            palette.setColor(group, role, QColor::fromRgb(colour));
        }
    }
    return palette;
}

} // namespace lamha::colours
