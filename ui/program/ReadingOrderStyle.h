#pragma once

#include <QProxyStyle>

namespace lamha {

// Draws every control's text in the reading order of the control itself. Qt otherwise guesses
// the order from the first letter, so "80      بطيء جدا " in a left-to-right option would
// come out with the number on the right. It keeps every text's ink inside the place it is
// drawn in, runs a frame's line through its title and keeps the title above what the frame
// holds. The focus it shows with a dark ring, seen at a glance on any control's face, where
// Fusion's is a pale line of one pixel. Everything else is Fusion's.
class ReadingOrderStyle : public QProxyStyle {
    Q_OBJECT

public:
    ReadingOrderStyle();

    // How thick the focus ring is, in logical pixels.
    static constexpr int kFocusRingWidth = 2;

    // Makes it the application's style, once; the application owns it and outlives every
    // window and control.
    static void install();

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    auto subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
        const QWidget* widget) const -> QRect override;
    void drawItemText(QPainter* painter, const QRect& rectangle, int flags, const QPalette& palette, bool enabled,
        const QString& text, QPalette::ColorRole textRole) const override;
};

} // namespace lamha
