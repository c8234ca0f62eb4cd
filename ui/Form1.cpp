#include "Form1.h"

#include "Fonts.h"
#include "FormLayout.h"
#include "FramedLabel.h"
#include "MessageDialog.h"
#include "ReadingOrderStyle.h"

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
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <utility>

namespace lamha {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kBackgroundWidth = 800;
constexpr int kBackgroundHeight = 600;
constexpr QSize kButtonPicture(32, 32);
constexpr QSize kExitPicture(48, 48);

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
    std::u16string text;
    text.reserve(static_cast<std::size_t>(raw.size()));
    for (const QChar character : raw) {
        if (character == QChar::ParagraphSeparator || character == QChar::LineSeparator) {
            text += u"\r\n";
        } else {
            text.push_back(character.unicode());
        }
    }
    return text;
}

auto readingBoxContent(const std::u16string& text) -> QString
{
    return toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A control that sizes itself to its text takes the width of its text and one table height
// for each line. It keeps the edge its text is aligned to: a right-aligned one its right edge,
// any other its left edge. So a face a little wider than the one the layout was drawn with
// grows a right-to-left caption away from its neighbour.
void fitToText(QWidget& widget, const ControlSpec& spec, const QString& text)
{
    const int right = pixels(spec.left + spec.width);
    const auto lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    widget.resize(widget.sizeHint().width(), pixels(spec.height) * lines);
    if ((spec.alignment & Qt::AlignRight) != 0) {
        widget.move(right - widget.width(), widget.y());
    }
}

void setColours(QWidget& widget, const ControlSpec& spec, QPalette::ColorRole textRole)
{
    QPalette palette = widget.palette();
    if (spec.textColour) {
        palette.setColor(textRole, *spec.textColour);
        palette.setColor(QPalette::WindowText, *spec.textColour);
    }
    if (spec.backColour) {
        palette.setColor(QPalette::Window, *spec.backColour);
        palette.setColor(QPalette::Button, *spec.backColour);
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

    specs_ = formLayout({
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
        .scrollTick =
            [this] {
                state_.scrollTick();
                showChanges(state_.takeChanges());
            },
        .clockTick =
            [this] {
                state_.clockTick();
                showChanges(state_.takeChanges());
            },
        .blinkTick =
            [this] {
                state_.blinkTick();
                showChanges(state_.takeChanges());
            },
    });
    controls_.reserve(specs_.size());
    for (const ControlSpec& spec : specs_) {
        createControl(spec);
    }

    // Esc closes the window from anywhere in it, the reading box included.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    showChanges(state_.takeChanges());
}

auto Form1::control(const char* name) const -> QObject*
{
    for (std::size_t index = 0; index < specs_.size(); ++index) {
        if (qstrcmp(specs_[index].name, name) == 0) {
            return controls_[index];
        }
    }
    return nullptr;
}

void Form1::createControl(const ControlSpec& spec)
{
    auto* parentWidget = spec.parent != nullptr ? qobject_cast<QWidget*>(control(spec.parent)) : this;
    const QRect geometry(pixels(spec.left), pixels(spec.top), pixels(spec.width), pixels(spec.height));
    QObject* created = nullptr;
    QWidget* widget = nullptr;

    switch (spec.kind) {
    case ControlKind::Label: {
        auto* label = spec.border == Border::Single ? new FramedLabel(withLineBreaks(spec.text), parentWidget)
                                                    : new QLabel(withLineBreaks(spec.text), parentWidget);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(spec.alignment);
        setColours(*label, spec, QPalette::WindowText);
        widget = label;
        break;
    }
    case ControlKind::ReadingBox: {
        auto* box = new QPlainTextEdit(parentWidget);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setToolTip(spec.toolTip);
        QTextOption option = box->document()->defaultTextOption();
        option.setAlignment(spec.alignment);
        option.setTextDirection(Qt::RightToLeft);
        box->document()->setDefaultTextOption(option);
        // Tab leaves the box, as in the platform's multi-line text boxes; Ctrl+Tab types a tab.
        box->setTabChangesFocus(true);
        box->installEventFilter(this);
        connect(box, &QPlainTextEdit::textChanged, this, &Form1::readingBoxEdited);
        readingBox_ = box;
        widget = box;
        break;
    }
    case ControlKind::CountBox: {
        auto* box = new QLineEdit(spec.text, parentWidget);
        box->setReadOnly(true);
        box->setAlignment(spec.alignment);
        setColours(*box, spec, QPalette::Text);
        widget = box;
        break;
    }
    case ControlKind::Frame: {
        auto* frame = new QGroupBox(spec.text, parentWidget);
        setColours(*frame, spec, QPalette::WindowText);
        widget = frame;
        break;
    }
    case ControlKind::OptionButton: {
        auto* option = new QRadioButton(spec.text, parentWidget);
        setColours(*option, spec, QPalette::ButtonText);
        // An option acts when it becomes selected, by a click, an arrow key or assistive
        // technology's toggle; a click on the selected option changes nothing and raises nothing.
        connect(option, &QRadioButton::toggled, this, [action = spec.onClick](bool selected) {
            if (selected) {
                action();
            }
        });
        widget = option;
        break;
    }
    case ControlKind::Button: {
        auto* button = new QToolButton(parentWidget);
        button->setText(spec.text);
        if (!spec.picture.isEmpty()) {
            button->setIcon(QIcon(spec.picture));
            button->setIconSize(spec.text.isEmpty() ? kExitPicture : kButtonPicture);
        }
        button->setToolButtonStyle(spec.picture.isEmpty() ? Qt::ToolButtonTextOnly
                : spec.text.isEmpty()                     ? Qt::ToolButtonIconOnly
                                                          : Qt::ToolButtonTextUnderIcon);
        button->setFocusPolicy(Qt::StrongFocus);
        setColours(*button, spec, QPalette::ButtonText);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [action = spec.onClick] { action(); });
        widget = button;
        break;
    }
    case ControlKind::Timer: {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [action = spec.onClick] { action(); });
        created = timer;
        break;
    }
    }

    if (widget != nullptr) {
        widget->setGeometry(geometry);
        widget->setLayoutDirection(spec.reading == Reading::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        widget->setFont(fontFor(spec.face, spec.pointSize));
        if (spec.sizing == Sizing::FitText) {
            fitToText(*widget, spec, withLineBreaks(spec.text));
        }
        if (!spec.accessibleName.isEmpty()) {
            widget->setAccessibleName(spec.accessibleName);
        }
        widget->setAccessibleDescription(spec.accessibleDescription);
        widget->setVisible(!spec.hidden);
        created = widget;
    }
    created->setObjectName(QString::fromLatin1(spec.name));
    for (const std::optional<Field>& field : {spec.shows, spec.topFrom, spec.visibleWhen}) {
        if (field) {
            viewers_.at(static_cast<std::size_t>(*field)).push_back(controls_.size());
        }
    }
    controls_.push_back(created);
}

void Form1::showChanges(FieldSet changes)
{
    for (int field = 0; field < kFieldCount; ++field) {
        const auto which = static_cast<Field>(field);
        if (!changes.contains(which)) {
            continue;
        }
        for (const std::size_t row : viewers_.at(static_cast<std::size_t>(field))) {
            showField(specs_[row], controls_[row], which);
        }
    }
}

void Form1::showField(const ControlSpec& spec, QObject* control, Field field)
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
            ? state_.selectedSpeed() == static_cast<std::size_t>(spec.option)
            : static_cast<int>(state_.displayMode()) == spec.option;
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
        auto* timer = qobject_cast<QTimer*>(control);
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
        if (spec.sizing == Sizing::FitText) {
            fitToText(*label, spec, label->text());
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
    FieldSet others;
    for (int field = 0; field < kFieldCount; ++field) {
        const auto which = static_cast<Field>(field);
        if (which != Field::ReadingText && changes.contains(which)) {
            others.insert(which);
        }
    }
    showChanges(others);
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
    state_.stopRun();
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
