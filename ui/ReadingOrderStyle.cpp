#include "ReadingOrderStyle.h"

#include "InkPlacement.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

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
}

void ReadingOrderStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const Qt::LayoutDirection painterOrder = painter->layoutDirection();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    painter->setLayoutDirection(painterOrder);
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
