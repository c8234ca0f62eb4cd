#include "Form1.h"

#include "Fonts.h"
#include "FormLayout.h"
#include "FramedLabel.h"
#include "InkPlacement.h"
#include "MessageDialog.h"
#include "ReadingOrderStyle.h"
#include "ResultAnnouncer.h"
#include "SteadyTimer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTextOption>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace lamha {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kBackgroundWidth = 800;
constexpr int kBackgroundHeight = 600;
constexpr QSize kButtonPicture(32, 32);
constexpr QSize kExitPicture(48, 48);

// The order in which changed fields are shown: the timers first, so that a run's ticks count
// from the moment it started rather than from when its first page had been laid out and drawn.
constexpr std::array<Field, kFieldCount> kShowingOrder = [] {
    std::array<Field, kFieldCount> order{};
    std::size_t next = 0;
    for (const Field timer : kTimerIntervals) {
        order.at(next++) = timer;
    }
    for (int field = 0; field < kFieldCount; ++field) {
        const auto which = static_cast<Field>(field);
        if (!isTimerInterval(which)) {
            order.at(next++) = which;
        }
    }
    return order;
}();

constexpr auto showsEveryFieldOnce(const std::array<Field, kFieldCount>& order) -> bool
{
    for (int field = 0; field < kFieldCount; ++field) {
        if (std::count(order.begin(), order.end(), static_cast<Field>(field)) != 1) {
            return false;
        }
    }
    return true;
}
static_assert(showsEveryFieldOnce(kShowingOrder), "every field is shown, once");

auto pixels(int twips) -> int
{
    return twips / kTwipsPerPixel;
}

auto toQString(const std::u16string& text) -> QString
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Labels and message boxes break their lines at a CR, which Qt would draw as nothing.
auto withLineBreaks(QString text) -> QString
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The reading box hands its text over with Windows line breaks, CR LF, whatever it holds
// inside: a paragraph end, a line separator, or a CR or LF that a paste turned into either.
auto readingBoxText(const QPlainTextEdit& box) -> std::u16string
{
    const QString raw = box.document()->toRawText();
    const char16_t* const begin = QStringView(raw).utf16();
    const auto* const end = begin + raw.size();
    const auto isBreak
        = [](char16_t unit) { return unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator; };
    std::u16string text;
    text.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(std::count_if(begin, end, isBreak)));
    // A line at a time, not a unit at a time: a keystroke in a 1 MiB text takes a third as long.
    for (const auto* line = begin; line != end;) {
        const auto* const lineEnd = std::find_if(line, end, isBreak);
        text.append(line, lineEnd);
        if (lineEnd == end) {
            break;
        }
        text += u"\r\n";
        line = lineEnd + 1;
    }
    return text;
}

auto readingBoxContent(const std::u16string& text) -> QString
{
    return toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A control that sizes itself to its text takes the width of its text and one table height
// for each line. It keeps the edge its text is aligned to: a right-aligned one its right edge,
// a centred one its centre, any other its left edge. So a face a little wider than the one the
// layout was drawn with grows a right-to-left caption away from its neighbour, and a long
// result grows both ways from where its "0" stood.
void fitToText(QWidget& widget, const ControlRow& entry, const QString& text)
{
    const int right = pixels(entry.left + entry.width);
    const auto lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    if ((entry.alignment & Qt::AlignRight) != 0) {
        widget.setFont(fontToFit(fontFor(entry.face, entry.pointSize), text, right - 1));
    }
    widget.resize(std::max(widget.sizeHint().width(), inkWidth(widget.font(), text)), pixels(entry.height) * lines);
    if ((entry.alignment & Qt::AlignRight) != 0) {
        widget.move(right - widget.width(), widget.y());
    } else if ((entry.alignment & Qt::AlignHCenter) != 0) {
        widget.move(pixels(2 * entry.left + entry.width) / 2 - widget.width() / 2, widget.y());
    }
}

void setColours(QWidget& widget, const ControlRow& entry, QPalette::ColorRole textRole)
{
    QPalette palette = widget.palette();
    if (entry.textColour) {
        palette.setColor(textRole, *entry.textColour);
        palette.setColor(QPalette::WindowText, *entry.textColour);
    }
    if (entry.backColour) {
        palette.setColor(QPalette::Window, *entry.backColour);
        palette.setColor(QPalette::Button, *entry.backColour);
        widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
}

} // namespace

Form1::Form1(AuthorDetails author, QWidget* parent) : QWidget(parent), author_(std::move(author))
{
    setObjectName(QStringLiteral("Form1"));
    ReadingOrderStyle::install();
    const FormLook look = formLook();
    setWindowTitle(look.caption);
    setWindowIcon(QIcon(look.icon));
    setLayoutDirection(Qt::RightToLeft);
    resize(pixels(look.width), pixels(look.height));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    backgroundPicture_ = look.background;

    QToolTip::setFont(messageFont());
    state_.bindStopRequest([this] { stop(); });

    entries_ = formLayout({
        .chooseSpeed = [this](std::size_t index) { chooseSpeed(index); },
        .chooseDisplayMode =
            [this](DisplayMode mode) {
                state_.chooseDisplayMode(mode);
                showChanges(state_.takeChanges());
            },
        .stop = [this] { stop(); },
        .exit = [this] { close(); },
        .showMethodHelp = [this] { showMessage(MessageText::methodHelp()); },
        .showAbout = [this] { showMessage(MessageText::about(author_)); },
        .scrollTick = [this] { perform(&TrainerState::scrollTick); },
        .clockTick = [this] { perform(&TrainerState::clockTick); },
        .blinkTick = [this] { perform(&TrainerState::blinkTick); },
    });
    controls_.reserve(entries_.size());
    for (const ControlRow& entry : entries_) {
        createControl(entry);
    }
    // A label that sizes itself to its text may reach over a neighbour; it has no background, so
    // drawn above the neighbour it hides nothing of it but the pixels of its own letters.
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        if (entries_[row].sizing == Sizing::FitText) {
            qobject_cast<QWidget*>(controls_[row])->raise();
        }
    }

    announcer_ = new ResultAnnouncer(this);

    // Esc closes the window from anywhere in it, the reading box included.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    showChanges(state_.takeChanges());
}

auto Form1::control(const char* name) const -> QObject*
{
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (qstrcmp(entries_[index].name, name) == 0) {
            return controls_[index];
        }
    }
    return nullptr;
}

void Form1::createControl(const ControlRow& entry)
{
    auto* parentWidget = entry.parent != nullptr ? qobject_cast<QWidget*>(control(entry.parent)) : this;
    const QRect geometry(pixels(entry.left), pixels(entry.top), pixels(entry.width), pixels(entry.height));
    QObject* created = nullptr;
    QWidget* widget = nullptr;

    switch (entry.kind) {
    case ControlKind::Label: {
        auto* label = entry.border == Border::Single ? new FramedLabel(withLineBreaks(entry.text), parentWidget)
                                                     : new QLabel(withLineBreaks(entry.text), parentWidget);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(entry.alignment);
        setColours(*label, entry, QPalette::WindowText);
        widget = label;
        break;
    }
    case ControlKind::ReadingBox: {
        auto* box = new QPlainTextEdit(parentWidget);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setToolTip(entry.toolTip);
        QTextOption option = box->document()->defaultTextOption();
        option.setAlignment(entry.alignment);
        option.setTextDirection(Qt::RightToLeft);
        box->document()->setDefaultTextOption(option);
        // Tab leaves the box, as in the platform's multi-line text boxes; Ctrl+Tab types a tab.
        box->setTabChangesFocus(true);
        box->setAutoFillBackground(true);
        box->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, &Form1::readingBoxEdited);
        readingBox_ = box;
        widget = box;
        break;
    }
    case ControlKind::CountBox: {
        auto* box = new QLineEdit(entry.text, parentWidget);
        box->setReadOnly(true);
        box->setAlignment(entry.alignment);
        setColours(*box, entry, QPalette::Text);
        widget = box;
        break;
    }
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(entry.text, parentWidget);
        setColours(*frame, entry, QPalette::WindowText);
        widget = frame;
        break;
    }
    case ControlKind::OptionButton: {
        auto* option = new QRadioButton(entry.text, parentWidget);
        setColours(*option, entry, QPalette::ButtonText);
        // An option acts when it becomes selected, by a click, an arrow key or assistive
        // technology's toggle; a click on the selected option changes nothing and raises nothing.
        connect(option, &QRadioButton::toggled, this, [action = entry.onClick](bool selected) {
            if (selected) {
                action();
            }
        });
        widget = option;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QToolButton(parentWidget);
        button->setText(entry.text);
        if (!entry.picture.isEmpty()) {
            button->setIcon(QIcon(entry.picture));
            button->setIconSize(entry.text.isEmpty() ? kExitPicture : kButtonPicture);
        }
        button->setToolButtonStyle(entry.picture.isEmpty() ? Qt::ToolButtonTextOnly
                : entry.text.isEmpty()                     ? Qt::ToolButtonIconOnly
                                                           : Qt::ToolButtonTextUnderIcon);
        button->setFocusPolicy(Qt::StrongFocus);
        setColours(*button, entry, QPalette::ButtonText);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [action = entry.onClick] { action(); });
        widget = button;
        break;
    }
    case ControlKind::Timer: {
        auto* timer = new SteadyTimer(this);
        connect(timer, &SteadyTimer::timeout, this, [action = entry.onClick] { action(); });
        created = timer;
        break;
    }
    }

    if (widget != nullptr) {
        widget->setGeometry(geometry);
        widget->setLayoutDirection(entry.reading == Reading::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        widget->setFont(fontFor(entry.face, entry.pointSize));
        if (entry.sizing == Sizing::FitText) {
            fitToText(*widget, entry, withLineBreaks(entry.text));
        }
        if (!entry.accessibleName.isEmpty()) {
            widget->setAccessibleName(entry.accessibleName);
        }
        widget->setAccessibleDescription(entry.accessibleDescription);
        widget->setVisible(!entry.hidden);
        created = widget;
    }
    created->setObjectName(QString::fromLatin1(entry.name));
    for (const std::optional<Field>& field : {entry.shows, entry.topFrom, entry.visibleWhen}) {
        if (field) {
            viewers_.at(static_cast<std::size_t>(*field)).push_back(controls_.size());
        }
    }
    controls_.push_back(created);
}

void Form1::showChanges(FieldSet changes)
{
    for (const Field field : kShowingOrder) {
        if (!changes.contains(field)) {
            continue;
        }
        for (const std::size_t row : viewers_.at(static_cast<std::size_t>(field))) {
            showField(entries_[row], controls_[row], field);
        }
    }
    // The result blinks when it appears; a screen reader hears it then, once.
    if (changes.contains(Field::BlinkInterval) && state_.blinkInterval() != 0) {
        announcer_->announce(
            toQString(state_.shownText(Field::SpeedText)).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    }
}

void Form1::showField(const ControlRow& entry, QObject* control, Field field)
{
    switch (field) {
    case Field::BoxTop: {
        auto* widget = qobject_cast<QWidget*>(control);
        widget->move(widget->x(), pixels(state_.boxTop()));
        return;
    }
    case Field::SelectedSpeed:
    case Field::DisplayMode: {
        auto* option = qobject_cast<QRadioButton*>(control);
        const bool selected = field == Field::SelectedSpeed
            ? state_.selectedSpeed() == static_cast<std::size_t>(entry.option)
            : static_cast<int>(state_.displayMode()) == entry.option;
        // An exclusive option cannot be cleared on its own, and what the trainer selects or
        // clears raises no event.
        const QSignalBlocker quiet(option);
        option->setAutoExclusive(false);
        option->setChecked(selected);
        option->setAutoExclusive(true);
        return;
    }
    case Field::SpeedVisible: qobject_cast<QWidget*>(control)->setVisible(state_.speedVisible()); return;
    case Field::ScrollInterval:
    case Field::ClockInterval:
    case Field::BlinkInterval: {
        auto* timer = qobject_cast<SteadyTimer*>(control);
        const int interval = field == Field::ScrollInterval ? state_.scrollInterval()
            : field == Field::ClockInterval                 ? state_.clockInterval()
                                                            : state_.blinkInterval();
        if (interval == 0) {
            timer->stop();
        } else {
            timer->start(interval);
        }
        return;
    }
    case Field::ReadingText: {
        const QSignalBlocker quiet(readingBox_);
        readingBox_->setPlainText(readingBoxContent(state_.readingText()));
        return;
    }
    default: break;
    }

    const QString text = toQString(state_.shownText(field));
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(withLineBreaks(text));
        if (entry.sizing == Sizing::FitText) {
            fitToText(*label, entry, label->text());
        }
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(text);
    }
}

void Form1::readingBoxEdited()
{
    state_.editText(readingBoxText(*readingBox_));
    FieldSet changes = state_.takeChanges();
    // The box already shows what was typed; putting it back would lose the cursor and the undo.
    changes.erase(Field::ReadingText);
    showChanges(changes);
}

void Form1::chooseSpeed(std::size_t speedIndex)
{
    const SpeedChoice choice = state_.chooseSpeed(speedIndex);
    showChanges(state_.takeChanges());
    if (choice == SpeedChoice::RunStarted) {
        qobject_cast<QWidget*>(control("Command1"))->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::stop()
{
    perform(&TrainerState::stopRun);
}

void Form1::perform(void (TrainerState::*operation)())
{
    (state_.*operation)();
    showChanges(state_.takeChanges());
}

void Form1::showMessage(const MessageText& message)
{
    MessageDialog box(message, this);
    box.exec();
}

auto Form1::event(QEvent* event) -> bool
{
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        state_.activate();
        showChanges(state_.takeChanges());
        auto* hint = qobject_cast<QLabel*>(control("Label12"));
        hint->setText(withLineBreaks(resolutionHint()));
    }
    return QWidget::event(event);
}

auto Form1::eventFilter(QObject* watched, QEvent* event) -> bool
{
    if (event->type() == QEvent::KeyPress && watched == readingBox_) {
        const auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_Tab && press->modifiers() == Qt::ControlModifier) {
            readingBox_->insertPlainText(QStringLiteral("\t"));
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // Enter presses a focused button, as Space does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QToolButton*>(watched)) {
                button->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::paintEvent(QPaintEvent* /*event*/)
{
    // The picture is drawn once for each pixel density, so it stays sharp on any screen and
    // costs a copy, not a rendering, when the reading box moves over it.
    const qreal density = devicePixelRatioF();
    if (background_.isNull() || !qFuzzyCompare(background_.devicePixelRatio(), density)) {
        background_ = QPixmap(QSizeF(QSizeF(kBackgroundWidth, kBackgroundHeight) * density).toSize());
        background_.setDevicePixelRatio(density);
        background_.fill(Qt::transparent);
        QPainter picturePainter(&background_);
        QSvgRenderer(backgroundPicture_).render(&picturePainter, QRectF(0, 0, kBackgroundWidth, kBackgroundHeight));
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Every way of closing says goodbye once, and none is cancelled.
    if (!closing_) {
        closing_ = true;
        showMessage(MessageText::farewell());
    }
    event->accept();
}

} // namespace lamha
