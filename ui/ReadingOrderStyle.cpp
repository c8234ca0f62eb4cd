#include "ReadingOrderStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>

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

void ReadingOrderStyle::drawItemText(QPainter* painter, const QRect& rectangle, int flags, const QPalette& palette,
    bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    const int order
        = painter->layoutDirection() == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    QProxyStyle::drawItemText(painter, rectangle, flags | order, palette, enabled, text, textRole);
}

} // namespace lamha
