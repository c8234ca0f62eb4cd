/*
 * A push button that shows a numbered disc at its right and a wrapped, right-to-left answer beside
 * it. One calculation, placesFor, gives both the height reported to the layout and the places used
 * for painting, so the two agree at a given width. Arrow and digit keys are passed on to the
 * parent instead of being handled here.
 */
#include "AnswerButton.h"

#include "InterfaceColours.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace lamha {
namespace {

constexpr int kPadding = 8;
constexpr int kDiscRoom = 6; // the disc is this much wider than a line of text is high
constexpr int kUnfoldedWidth = 480; // the width asked for where the layout gives none
// The ring around the answer that has the focus, in colours::kFocusRing.
constexpr int kFocusRingWidth = 3;
constexpr int kTextFlags
    = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextForceRightToLeft;

auto leftToTheCheck(const QKeyEvent& event) -> bool
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: return true;
    default: break;
    }
    // isDigit accepts decimal digits of any script, Arabic-Indic ones included.
    return event.text().size() == 1 && event.text().front().isDigit();
}

} // namespace

AnswerButton::AnswerButton(int number, QWidget* parent) : QPushButton(parent), number_(number)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QSizePolicy policy = sizePolicy();
    // A layout asks for heightForWidth only when the policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// With width 480 and a font 20 high, the disc is 26 and the text 480 - 24 - 26 = 430 wide. Text
// wrapped to 40 high gives a height of 56, with the disc at x 446, y 15, and the text from x 8,
// which leaves 8 between them.
auto AnswerButton::placesFor(int width) const -> Places
{
    const QFontMetrics metrics(font());
    const int disc = metrics.height() + kDiscRoom;
    // At least 1, so that a very narrow button still measures its text in a valid rectangle.
    const int textWidth = std::max(1, width - 3 * kPadding - disc);
    const int textHeight = metrics.boundingRect(QRect(0, 0, textWidth, QWIDGETSIZE_MAX), kTextFlags, text()).height();
    const int height = std::max(disc, textHeight) + 2 * kPadding;
    const QRect number(width - kPadding - disc, (height - disc) / 2, disc, disc);
    const QRect answer(kPadding, kPadding, textWidth, height - 2 * kPadding);
    return {.number = number, .text = answer, .height = height};
}

auto AnswerButton::heightForWidth(int width) const -> int
{
    return placesFor(width).height;
}

auto AnswerButton::sizeHint() const -> QSize
{
    const int width = minimumWidth() > 0 ? minimumWidth() : kUnfoldedWidth;
    return {width, heightForWidth(width)};
}

auto AnswerButton::minimumSizeHint() const -> QSize
{
    // Keeps a layout from squeezing the button below the height its wrapped text needs.
    return sizeHint();
}

void AnswerButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // Keeps the style from drawing its own focus mark besides the ring below.
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (hasFocus()) {
        QPainterPath ring;
        ring.addRect(rect());
        // The path's default odd-even rule leaves this inner rectangle unfilled, so only the
        // border is painted.
        ring.addRect(rect().adjusted(kFocusRingWidth, kFocusRingWidth, -kFocusRingWidth, -kFocusRingWidth));
        painter.fillPath(ring, QColor::fromRgb(colours::kFocusRing));
    }

    const Places places = placesFor(width());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The window's own lavender, under the number.
    painter.setBrush(QColor::fromRgb(colours::kLavender));
    painter.drawEllipse(places.number);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(places.number, Qt::AlignCenter, QString::number(number_));
    painter.drawText(places.text, kTextFlags, text());
}

void AnswerButton::keyPressEvent(QKeyEvent* event)
{
    if (leftToTheCheck(*event)) {
        // An ignored key event goes on to the parent; QPushButton would use the arrows to move the
        // focus between buttons.
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace lamha
