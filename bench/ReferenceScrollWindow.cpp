#include "ReferenceScrollWindow.h"

#include "Passages.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTextEdit>

namespace lamha::bench {
namespace {

constexpr QRect kBoxPlace(112, ReferenceScrollWindow::kHomeTop, 600, 233);
constexpr QSize kPictureSize(800, 600);

} // namespace

ReferenceScrollWindow::ReferenceScrollWindow(QSize size, ReferenceBox kind)
    : box_(new QTextEdit(this)), picture_(kPictureSize)
{
    resize(size);
    setLayoutDirection(Qt::RightToLeft);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    QSvgRenderer(QStringLiteral(":/lamha/background.svg")).render(&painter);
    painter.end();
    const std::u16string_view passage = kPassages.front();
    box_->setPlainText(QString::fromUtf16(passage.data(), static_cast<qsizetype>(passage.size())));
    box_->setFont(QFont(QStringLiteral("Amiri"), 14, QFont::Bold));
    box_->setAlignment(Qt::AlignHCenter);
    box_->setGeometry(kBoxPlace);
    box_->setAutoFillBackground(kind == ReferenceBox::Opaque);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        ++ticks_;
        const int step = static_cast<int>(ticks_ % kSteps);
        box_->move(box_->x(), kHomeTop - step);
    });
}

void ReferenceScrollWindow::startScrolling(int intervalMilliseconds)
{
    timer_.start(intervalMilliseconds);
}

void ReferenceScrollWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace lamha::bench
