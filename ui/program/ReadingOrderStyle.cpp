#include "ReadingOrderStyle.h"

#include "InkPlacement.h"
#include "InterfaceColours.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace lamha {

ReadingOrderStyle::ReadingOrderStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): the application owns its style
void ReadingOrderStyle::install()
{
    if (qobject_cast<ReadingOrderStyle*>(QApplication::style()) == nullptr) {
        auto* style = new ReadingOrderStyle;
        QApplication::setStyle(style);
    }
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

// A painter opened on a widget reads in the application's order, right to left, not in the
// widget's: every option of the window would be drawn right to left. A control's style option
// carries the control's own order; the painter takes it while the control is drawn, so that
// drawItemText sees it.
void ReadingOrderStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const Qt::LayoutDirection painterOrder = painter->layoutDirection();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->setLayoutDirection(painterOrder);
    // Fusion marks a focused push button with its outline alone, a line of one pixel; it wears
    // the ring of every other control.
    if (element == CE_PushButton && (option->state & State_HasFocus) != 0U) {
        QStyleOptionFocusRect focus;
        focus.state = option->state;
        focus.direction = option->direction;
        focus.rect = option->rect;
        focus.palette = option->palette;
        focus.backgroundColor = option->palette.button().color();
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

void ReadingOrderStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const Qt::LayoutDirection painterOrder = painter->layoutDirection();
    painter->setLayoutDirection(option->direction);
    const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control == CC_GroupBox && frame != nullptr && !frame->text.isEmpty()) {
        // The frame's line, then the title on the frame's own colour, which breaks the line.
        QStyleOptionGroupBox line(*frame);
        line.subControls = frame->subControls & SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &line, painter, widget);
        painter->fillRect(subControlRect(control, frame, SC_GroupBoxLabel, widget), frame->palette.window());
        QStyleOptionGroupBox title(*frame);
        title.subControls = frame->subControls & ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &title, painter, widget);
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    painter->setLayoutDirection(painterOrder);
}

// Fusion starts a frame's line under its title, where the options stand that the layout puts
// close under it: "6 صفحات فقط" and its circle would sit on the line. The frame's line runs
// through the middle of its title instead, above them.
void ReadingOrderStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // As Fusion's, only once the keyboard has moved the focus: a click shows none. On a selected
    // row of a table the ring is white: the dark one would hardly show on the selection's blue.
    if (element == PE_FrameFocusRect) {
        if ((option->state & State_KeyboardFocusChange) != 0U) {
            const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
            const bool onSelection = focus != nullptr && focus->backgroundColor == option->palette.highlight().color();
            QPainterPath ring;
            ring.addRect(option->rect);
            ring.addRect(option->rect.adjusted(kFocusRingWidth, kFocusRingWidth, -kFocusRingWidth, -kFocusRingWidth));
            painter->fillPath(
                ring, QColor::fromRgb(onSelection ? colours::kFocusRingOnSelection : colours::kFocusRing));
        }
        return;
    }
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_FrameGroupBox || frame == nullptr) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    constexpr int kFusionTitleGap = 3; // Fusion's room between a frame's title and its line
    const int titleHeight = option->fontMetrics.height();
    const int fusionTop = std::max(QProxyStyle::pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), titleHeight)
        + kFusionTitleGap;
    QStyleOptionFrame raised(*frame);
    raised.rect.adjust(0, titleHeight / 2 - fusionTop, 0, 0);
    QProxyStyle::drawPrimitive(element, &raised, painter, widget);
}

// A frame's title ends where the controls it holds begin: Fusion gives it its font's whole line,
// whose lowest letters would stand on the first of them (in Amiri, on the stopwatch's borders).
auto ReadingOrderStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
    const QWidget* widget) const -> QRect
{
    QRect rectangle = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_GroupBox && subControl == SC_GroupBoxLabel && widget != nullptr) {
        const QRect held = widget->childrenRect();
        if (held.isValid() && held.top() > rectangle.top()) {
            rectangle.setBottom(std::min(rectangle.bottom(), held.top() - 1));
        }
    }
    return rectangle;
}

void ReadingOrderStyle::drawItemText(QPainter* painter, const QRect& rectangle, int flags, const QPalette& palette,
    bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    const Qt::LayoutDirection reading
        = painter->layoutDirection() == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const int order = reading == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    const QRect placed = rectangle.translated(inkInside(painter->font(), rectangle, flags, reading, text));
    QProxyStyle::drawItemText(painter, placed, flags | order, palette, enabled, text, textRole);
}

} // namespace lamha
