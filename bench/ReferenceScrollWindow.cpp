/*
 * Builds the window around one box whose kind decides how much Qt must repaint when it moves. The
 * constructor renders the picture once and places the box from the layout table; after
 * startScrolling, each timeout moves the box, and paintEvent restores the picture where Qt asks
 * for it.
 */
#include "ReferenceScrollWindow.h"

#include "ControlNames.h"
#include "Fonts.h"
#include "FormLayout.h"
#include "Passages.h"
#include "QtText.h"
#include "Twips.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTextEdit>

namespace lamha::bench {
namespace {

constexpr QSize kPictureSize(800, 600);

} // namespace

ReferenceScrollWindow::ReferenceScrollWindow(QSize size, ReferenceBox kind)
    : homeTop_(pixels(layoutRow(control::kReadingBox).place.top)), picture_(kPictureSize)
{
    resize(size);
    setLayoutDirection(Qt::RightToLeft);
    // A new pixmap's contents are undefined, so it is cleared before the picture is drawn over it.
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    QSvgRenderer(QStringLiteral(":/lamha/background.svg")).render(&painter);
    painter.end();
    // The trainer's own reading box: its place, face and alignment from the layout table.
    const ControlRow& reading = layoutRow(control::kReadingBox);
    if (kind == ReferenceBox::EmptyBox) {
        box_ = new QWidget(this);
        // This promises Qt that the widget covers its own rectangle, so Qt paints nothing behind
        // it.
        box_->setAttribute(Qt::WA_OpaquePaintEvent);
    } else if (kind == ReferenceBox::FilledBox) {
        box_ = new QWidget(this);
        box_->setAutoFillBackground(true);
    } else {
        auto* text = new QTextEdit(this);
        text->setPlainText(toQString(kPassages.front()));
        text->setFont(fontFor(reading.face, reading.pointSize));
        text->setAlignment(reading.alignment);
        text->setAutoFillBackground(kind == ReferenceBox::OpaqueText);
        box_ = text;
    }
    box_->setGeometry(pixels(reading.place));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        ++ticks_;
        // The place follows from the tick count: step 239 is the highest, and tick 240 returns the
        // box to homeTop_.
        const int step = static_cast<int>(ticks_ % kSteps);
        box_->move(box_->x(), homeTop_ - step);
    });
}

void ReferenceScrollWindow::startScrolling(int intervalMilliseconds)
{
    timer_.start(intervalMilliseconds);
}

void ReferenceScrollWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Drawn unscaled from the corner; Qt clips this to the region being repainted.
    painter.drawPixmap(0, 0, picture_);
}

} // namespace lamha::bench
