#include "ReadingOrderStyle.h"

#include <QPainter>
#include <QStyleFactory>

namespace lamha {

ReadingOrderStyle::ReadingOrderStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void ReadingOrderStyle::drawItemText(QPainter* painter, const QRect& rectangle, int flags, const QPalette& palette,
    bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    const int order
        = painter->layoutDirection() == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    QProxyStyle::drawItemText(painter, rectangle, flags | order, palette, enabled, text, textRole);
}

} // namespace lamha
