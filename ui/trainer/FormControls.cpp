#include "FormControls.h"

#include "Fonts.h"
#include "FramedLabel.h"
#include "InkPlacement.h"
#include "PictureButton.h"
#include "ReadingBox.h"
#include "SteadyTimer.h"
#include "TextFitting.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cstring>
#include <utility>

namespace lamha {
namespace {

constexpr QSize kButtonPicture(32, 32);
constexpr QSize kExitPicture(48, 48);

void setColours(QWidget& widget, const ControlRow& row, QPalette::ColorRole textRole)
{
    QPalette palette = widget.palette();
    if (row.textColour) {
        palette.setColor(textRole, *row.textColour);
        palette.setColor(QPalette::WindowText, *row.textColour);
    }
    if (row.backColour) {
        palette.setColor(QPalette::Window, *row.backColour);
        palette.setColor(QPalette::Button, *row.backColour);
        widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
}

auto makeLabel(QWidget& parent, const ControlRow& row) -> QLabel*
{
    auto* label = row.border == Border::Single ? new FramedLabel(row.text, &parent) : new QLabel(row.text, &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(row.alignment);
    setColours(*label, row, QPalette::WindowText);
    return label;
}

auto makeReadingBox(QWidget& parent, const ControlRow& row) -> ReadingBox*
{
    auto* box = new ReadingBox(&parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setToolTip(row.toolTip);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(row.alignment);
    option.setTextDirection(Qt::RightToLeft);
    box->document()->setDefaultTextOption(option);
    box->setAutoFillBackground(true);
    return box;
}

auto makeCountBox(QWidget& parent, const ControlRow& row) -> QLineEdit*
{
    auto* box = new QLineEdit(row.text, &parent);
    box->setReadOnly(true);
    box->setAlignment(row.alignment);
    setColours(*box, row, QPalette::Text);
    return box;
}

auto makeFrame(QWidget& parent, const ControlRow& row) -> QGroupBox*
{
    auto* frame = new QGroupBox(row.text, &parent);
    setColours(*frame, row, QPalette::WindowText);
    return frame;
}

auto makeButton(QWidget& parent, const ControlRow& row) -> PictureButton*
{
    auto* button = new PictureButton(&parent);
    button->setText(row.text);
    if (!row.picture.isEmpty()) {
        button->setIcon(QIcon(row.picture));
        button->setIconSize(row.text.isEmpty() ? kExitPicture : kButtonPicture);
    }
    button->setToolButtonStyle(row.picture.isEmpty() ? Qt::ToolButtonTextOnly
            : row.text.isEmpty()                     ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextUnderIcon);
    setColours(*button, row, QPalette::ButtonText);
    return button;
}

// The leftmost column a right-aligned caption may reach as it grows leftward: the window's or
// frame's second, or the first past the nearest control beside it that the table keeps clear of
// it ("دقيقة" in a wide face would otherwise run into the hours' box).
auto leftLimit(const QLabel& label, const QRect& place, int height) -> int
{
    int limit = 1;
    for (QObject* child : label.parentWidget()->children()) {
        const auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling == nullptr || sibling == &label || sibling->isHidden() || sibling->geometry().isEmpty()) {
            continue;
        }
        const QRect other = sibling->geometry();
        if (other.right() < place.left() && other.top() < place.top() + height && other.bottom() >= place.top()) {
            limit = std::max(limit, other.right() + 1);
        }
    }
    return limit;
}

} // namespace

FormControls::FormControls(QWidget& window, const std::vector<ControlRow>& rows, EventHandler onEvent)
    : rows_(rows), onEvent_(std::move(onEvent))
{
    controls_.reserve(rows_.size());
    for (const ControlRow& row : rows_) {
        controls_.push_back(build(window, row));
    }
    // Once every control stands in its place, each text is fitted to it: a frame's title to the
    // room above the controls it holds.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (auto* widget = qobject_cast<QWidget*>(controls_[row])) {
            fitShownText(*widget, rows_[row]);
        }
    }
    // A label that sizes itself to its text may reach over a neighbour; it has no background, so
    // drawn above the neighbour it hides nothing of it but the pixels of its own letters.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].sizing == Sizing::FitText) {
            qobject_cast<QWidget*>(controls_[row])->raise();
        }
    }
}

auto FormControls::find(const char* name) const -> QObject*
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (std::strcmp(rows_[index].name, name) == 0) {
            return controls_.at(index);
        }
    }
    return nullptr;
}

auto FormControls::build(QWidget& window, const ControlRow& row) -> QObject*
{
    QWidget& parent = row.parent != nullptr ? named<QWidget>(row.parent) : window;
    const auto raise = [this, &row] { onEvent_(row); };
    QWidget* widget = nullptr;

    switch (row.kind) {
    case ControlKind::Label: widget = makeLabel(parent, row); break;
    case ControlKind::ReadingBox: {
        auto* box = makeReadingBox(parent, row);
        QObject::connect(box, &ReadingBox::edited, box, raise);
        widget = box;
        break;
    }
    case ControlKind::CountBox: widget = makeCountBox(parent, row); break;
    case ControlKind::Frame: widget = makeFrame(parent, row); break;
    case ControlKind::OptionButton: {
        auto* option = new QRadioButton(row.text, &parent);
        setColours(*option, row, QPalette::ButtonText);
        // An option acts when it becomes selected, by a click, an arrow key or assistive
        // technology's toggle; a click on the option already selected changes nothing and so
        // raises nothing.
        QObject::connect(option, &QRadioButton::toggled, option, [raise](bool selected) {
            if (selected) {
                raise();
            }
        });
        widget = option;
        break;
    }
    case ControlKind::Button: {
        auto* button = makeButton(parent, row);
        QObject::connect(button, &QToolButton::clicked, button, raise);
        widget = button;
        break;
    }
    case ControlKind::Timer: {
        auto* timer = new SteadyTimer(&window);
        QObject::connect(timer, &SteadyTimer::timeout, timer, raise);
        timer->setObjectName(QString::fromLatin1(row.name));
        return timer;
    }
    }

    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setGeometry(pixels(row.place));
    widget->setLayoutDirection(row.reading);
    widget->setFont(fontFor(row.face, row.pointSize));
    // A caption's spaces lay it out; a screen reader reads its words. (A control whose text the
    // trainer writes has none here, and is named by what it says at the moment.)
    const QString words = row.text.simplified();
    if (!row.accessibleName.isEmpty()) {
        widget->setAccessibleName(row.accessibleName);
    } else if (words != row.text && !words.isEmpty()) {
        widget->setAccessibleName(words);
    }
    widget->setAccessibleDescription(row.accessibleDescription);
    widget->setVisible(row.visibility == Visibility::Shown);
    return widget;
}

void fitToText(QLabel& label, const ControlRow& row)
{
    const QRect place = pixels(row.place);
    const int right = place.left() + place.width();
    const QString text = label.text();
    const auto lines = static_cast<int>(text.count(u'\n')) + 1;
    const int height = place.height() * lines;
    if ((row.alignment & Qt::AlignRight) != 0) {
        const int room = right - leftLimit(label, place, height);
        label.setFont(fontToFit(fontFor(row.face, row.pointSize), [&text, room, height](const QFont& font) {
            return inkWidth(font, text) <= room && inkHeight(font, text) <= height;
        }));
    }
    label.resize(std::max(label.sizeHint().width(), inkWidth(label.font(), text)), height);
    if ((row.alignment & Qt::AlignRight) != 0) {
        label.move(right - label.width(), label.y());
    } else if ((row.alignment & Qt::AlignHCenter) != 0) {
        label.move(pixels(2 * row.place.left + row.place.width) / 2 - label.width() / 2, label.y());
    }
}

void fitShownText(QWidget& control, const ControlRow& row)
{
    if (row.kind == ControlKind::ReadingBox || row.kind == ControlKind::Timer) {
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(&control); label != nullptr && row.sizing == Sizing::FitText) {
        fitToText(*label, row);
    } else {
        fitTextToPlace(control, fontFor(row.face, row.pointSize));
    }
}

void showText(QWidget& control, const ControlRow& row, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* box = qobject_cast<QLineEdit*>(&control)) {
        box->setText(text);
    }
    fitShownText(control, row);
}

} // namespace lamha
