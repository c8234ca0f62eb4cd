/*
 * Renders the picture once into a pixmap, which the palette brush then paints behind the text box.
 * The constructor sets everything up, but the box rests until startScrolling starts the timer;
 * each timeout then counts a tick and derives the box's place from that count.
 */
#include "NaiveScrollWindow.h"

#include "Passages.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTextEdit>

namespace lamha::bench {
namespace {

constexpr QRect kBoxPlace(112, NaiveScrollWindow::kHomeTop, 600, 233);
constexpr QSize kPictureSize(800, 600);

} // namespace

NaiveScrollWindow::NaiveScrollWindow(QSize size) : box_(new QTextEdit(this))
{
    resize(size);
    setLayoutDirection(Qt::RightToLeft);
    QPixmap picture(kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSvgRenderer(QStringLiteral(":/lamha/background.svg")).render(&painter);
    // The painter has to let go of the pixmap before the brush takes its copy.
    painter.end();
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    setPalette(palette);
    setAutoFillBackground(true);
    const std::u16string_view passage = kPassages.front();
    box_->setPlainText(QString::fromUtf16(passage.data(), static_cast<qsizetype>(passage.size())));
    box_->setFont(QFont(QStringLiteral("Amiri"), 14, QFont::Bold));
    box_->setAlignment(Qt::AlignHCenter);
    box_->setGeometry(kBoxPlace);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        ++ticks_;
        // Tick 239 puts the box at 16 - 239 = -223; tick 240 has step 0 and jumps back to 16.
        const int step = static_cast<int>(ticks_ % kSteps);
        box_->move(box_->x(), kHomeTop - step);
    });
}

void NaiveScrollWindow::startScrolling(int intervalMilliseconds)
{
    timer_.start(intervalMilliseconds);
}

} // namespace lamha::bench
