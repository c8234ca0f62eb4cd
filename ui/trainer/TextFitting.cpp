#include "TextFitting.h"

#include "InkPlacement.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <cmath>

namespace lamha {
namespace {

// The room Qt keeps between a line edit's text and its frame, on either side.
constexpr int kLineEditMargin = 2;
// Qt's frames keep eight pixels between the title and each end of the frame.
constexpr int kFrameTitleMargins = 16;
// Between a button's picture and its caption, and under the caption.
constexpr int kButtonCaptionPadding = 4;

auto advance(const QFont& font, const QString& text) -> int
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// Whether text, in font, stands whole in room: its advances and its ink across, its ink down.
auto inRoom(const QFont& font, const QString& text, QSize room) -> bool
{
    return inkWidth(font, text) <= room.width() && inkHeight(font, text) <= room.height();
}

auto labelFits(const QLabel& label) -> bool
{
    return label.sizeHint().width() <= label.width() && inRoom(label.font(), label.text(), label.contentsRect().size());
}

auto optionFits(const QRadioButton& option) -> bool
{
    QStyleOptionButton style;
    style.initFrom(&option);
    style.text = option.text();
    const QRect room = option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option);
    return inRoom(option.font(), option.text(), room.size());
}

// A frame's title keeps Qt's margin from either end of the frame's line, and its letters stand
// above the controls the frame holds (the style ends its place there).
auto frameFits(const QGroupBox& frame) -> bool
{
    QStyleOptionGroupBox style;
    style.initFrom(&frame);
    style.text = frame.title();
    style.textAlignment = frame.alignment();
    style.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = frame.style()->subControlRect(QStyle::CC_GroupBox, &style, QStyle::SC_GroupBoxLabel, &frame);
    const QRect held = frame.childrenRect();
    const int room = frame.width() - kFrameTitleMargins;
    const bool across = advance(frame.font(), frame.title()) <= room && inkWidth(frame.font(), frame.title()) <= room;
    return across
        && (!held.isValid()
            || QFontMetricsF(frame.font()).tightBoundingRect(frame.title()).height() <= held.top() - title.top());
}

auto buttonFits(const QToolButton& button) -> bool
{
    if (button.text().isEmpty()) {
        return true;
    }
    const int picture = button.toolButtonStyle() == Qt::ToolButtonTextOnly ? 0 : button.iconSize().height();
    const int room = button.height() - picture - kButtonCaptionPadding;
    return button.sizeHint().width() <= button.width() && inkHeight(button.font(), button.text()) <= room;
}

// The line edit draws its text unscrolled only where it has a pixel to spare beyond it.
auto countBoxFits(const QLineEdit& box) -> bool
{
    QStyleOptionFrame style;
    style.initFrom(&box);
    style.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &style, &box) : 0;
    const QRect contents
        = box.style()->subElementRect(QStyle::SE_LineEditContents, &style, &box).marginsRemoved(box.textMargins());
    const int line = contents.width() - 2 * kLineEditMargin;
    return advance(box.font(), box.text()) + 1 <= line && inRoom(box.font(), box.text(), contents.size());
}

auto textFits(const QWidget& control) -> bool
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return labelFits(*label);
    }
    if (const auto* option = qobject_cast<const QRadioButton*>(&control)) {
        return optionFits(*option);
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        return frameFits(*frame);
    }
    if (const auto* button = qobject_cast<const QToolButton*>(&control)) {
        return buttonFits(*button);
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        return countBoxFits(*box);
    }
    return true;
}

void setFontOf(QWidget& control, const QFont& font)
{
    if (control.font() != font) {
        control.setFont(font);
    }
}

} // namespace

void fitTextToPlace(QWidget& control, const QFont& tableFont)
{
    setFontOf(control, fontToFit(tableFont, [&control](const QFont& font) {
        setFontOf(control, font);
        return textFits(control);
    }));
}

} // namespace lamha
