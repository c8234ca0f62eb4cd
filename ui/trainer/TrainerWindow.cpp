#include "TrainerWindow.h"

#include "BuiltInQuestions.h"
#include "CheckButtonHint.h"
#include "ControlNames.h"
#include "FormLayout.h"
#include "JournalMessages.h"
#include "MessageDialog.h"
#include "PassageHeading.h"
#include "QtText.h"
#include "ReadingBox.h"
#include "ResultAnnouncer.h"
#include "RunConstants.h"
#include "RunTexts.h"
#include "SteadyTimer.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSvgRenderer>
#include <QUrl>

#include <functional>
#include <random>
#include <set>
#include <utility>

namespace lamha {
namespace {

constexpr int kBackgroundWidth = 800;
// A title longer than this is cut with "…" in the line that names the text a run reads.
constexpr int kLongestShownTitle = 40;
constexpr int kBackgroundHeight = 600;

// The order in which changed fields are shown: the timers first, so that a run's ticks count
// from the moment it started rather than from when its first page had been laid out and drawn.
constexpr std::array<Field, kFieldCount> kShowingOrder = [] {
    std::array<Field, kFieldCount> order{};
    std::size_t next = 0;
    for (const Field timer : kTimerIntervals) {
        order.at(next++) = timer;
    }
    for (int field = 0; field < kFieldCount; ++field) {
        if (!isTimerInterval(static_cast<Field>(field))) {
            order.at(next++) = static_cast<Field>(field);
        }
    }
    return order;
}();

// The local files a drag carries; other addresses are not files to open.
auto droppedFiles(const QMimeData& data) -> std::vector<std::filesystem::path>
{
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            files.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return files;
}

} // namespace

TrainerWindow::TrainerWindow(AuthorDetails author, CompanionWindows companions, QWidget* parent)
    : TrainerWindow(std::move(author), JournalClock::system(), std::move(companions), parent)
{
}

TrainerWindow::TrainerWindow(AuthorDetails author, JournalClock clock, CompanionWindows companions, QWidget* parent)
    : QWidget(parent), author_(std::move(author)), companions_(std::move(companions)),
      controls_(*this, formLayout(), [this](const ControlRow& row) { act(row); }),
      readingBox_(controls_.named<ReadingBox>(control::kReadingBox)),
      stopButton_(controls_.named<QAbstractButton>(control::kStopButton)),
      hint_(controls_.named<QLabel>(control::kHint)), journal_(new JournalKeeper(std::move(clock), this)),
      chosenTextLabel_(controls_.named<QLabel>(control::kChosenText))
{
    setObjectName(QString::fromLatin1(control::kWindow));
    const FormLook look = formLook();
    setWindowTitle(look.caption);
    // The caption's spaces lay it out in the title bar; a screen reader reads its words.
    setAccessibleName(look.caption.simplified());
    setWindowIcon(QIcon(look.icon));
    setLayoutDirection(Qt::RightToLeft);
    resize(pixels(look.width), pixels(look.height));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    backgroundPicture_ = look.background;

    for (std::size_t row = 0; row < controls_.rows().size(); ++row) {
        const ControlRow& entry = controls_.rows()[row];
        for (const std::optional<Field>& field : {entry.shows, entry.topFrom, entry.visibleWhen}) {
            if (field) {
                viewers_.at(static_cast<std::size_t>(*field)).push_back(row);
            }
        }
    }
    announcer_ = new ResultAnnouncer(control::kResultAnnouncer, this);

    // Esc closes the window from anywhere in it, the reading box included.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(journal_, &JournalKeeper::problemFound, this, &TrainerWindow::tellOfJournalProblem);

    // A file dropped anywhere on the window opens, on the reading box too, which would take its
    // name for a text typed.
    setAcceptDrops(true);
    readingBox_.viewport()->installEventFilter(this);

    state_.bindStopRequest([this] { stop(); });
    showChanges(state_.takeChanges());
}

void TrainerWindow::act(const ControlRow& row)
{
    switch (row.action) {
    case Action::None: return;
    case Action::EditText:
        // The box already shows what was typed; putting it back would lose the cursor and the undo.
        perform(
            [this](TrainerState& state) { state.editText(readingBox_.takeEdit()); }, FieldSet::of(Field::ReadingText));
        return;
    case Action::ChooseSpeed:
        // The run reads the text the trainer has; another program's text still on its way to the
        // box would land in the run's page.
        readingBox_.abandonClipboardRead();
        perform([&row](TrainerState& state) { state.startRun(static_cast<std::size_t>(row.option)); });
        stopButton_.setFocus(Qt::OtherFocusReason);
        return;
    case Action::ChooseDisplayMode:
        perform([&row](TrainerState& state) { state.chooseDisplayMode(static_cast<DisplayMode>(row.option)); });
        return;
    case Action::Stop: stop(); return;
    case Action::ScrollTick: perform(&TrainerState::scrollTick); return;
    case Action::ClockTick: perform(&TrainerState::clockTick); return;
    case Action::BlinkTick: perform(&TrainerState::blinkTick); return;
    case Action::Exit: close(); return;
    case Action::ShowMethodHelp: showMessage(MessageText::methodHelp()); return;
    case Action::ShowAbout: showMessage(MessageText::about(author_)); return;
    case Action::ShowProgress: showProgress(); return;
    case Action::OpenCheck: openCheck(); return;
    case Action::ShowTexts: showTexts(); return;
    }
}

template <typename Operation> void TrainerWindow::perform(Operation operation, FieldSet alreadyShown)
{
    std::invoke(operation, state_);
    FieldSet changes = state_.takeChanges();
    changes.erase(alreadyShown);
    showChanges(changes);
}

void TrainerWindow::showChanges(FieldSet changes)
{
    for (const Field field : kShowingOrder) {
        if (!changes.contains(field)) {
            continue;
        }
        for (const std::size_t row : viewers_.at(static_cast<std::size_t>(field))) {
            showField(controls_.rows()[row], controls_.at(row), field);
        }
    }
    if (changes.contains(Field::PageNumber) || changes.contains(Field::ScrollInterval)) {
        showChosenText();
    }
    // The result blinks when it appears; a screen reader hears it then, once, in whole words a
    // minute. A problem of the journal waits for the blink's end, so as not to cut it short.
    if (changes.contains(Field::BlinkInterval)) {
        if (state_.blinkInterval() != 0) {
            announcer_->announce(spokenResult());
        } else {
            showWaitingProblem();
        }
    }
}

auto TrainerWindow::lastCheckText(const CheckRecord& check) -> QString
{
    // The comprehension too would make the line too small to read at 1x in its place; the
    // progress window and the check's outcome give it.
    return QStringLiteral("سرعتك الفعلية: %1 كلمة في الدقيقة").arg(wholeSpeedText(check.effectiveWordsPerMinute));
}

auto TrainerWindow::spokenResult() const -> QString
{
    if (const std::optional<double> speed = state_.wordsPerMinute()) {
        return wholeSpeedText(*speed) + u' ' + toQString(kSpeedSuffix).simplified();
    }
    return toQString(state_.speedText()).simplified();
}

void TrainerWindow::showField(const ControlRow& row, QObject* control, Field field)
{
    switch (field) {
    case Field::BoxTop:
        readingBox_.moveTop(pixels(state_.boxTop()), state_.scrollInterval() != 0 ? Motion::Scrolling : Motion::AtRest);
        return;
    case Field::SelectedSpeed:
    case Field::DisplayMode: {
        auto* option = qobject_cast<QRadioButton*>(control);
        const bool selected = field == Field::SelectedSpeed
            ? state_.selectedSpeed() == static_cast<std::size_t>(row.option)
            : static_cast<int>(state_.displayMode()) == row.option;
        // What the trainer selects or clears raises no event, as a user's choice does; and an
        // exclusive option cannot be cleared on its own.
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
    case Field::ReadingText: readingBox_.showReadingText(state_.readingText()); return;
    case Field::LastCheck: {
        auto* label = qobject_cast<QWidget*>(control);
        const std::optional<CheckRecord>& check = state_.lastCheck();
        showText(*label, row, check ? lastCheckText(*check) : QString());
        label->setVisible(check.has_value());
        return;
    }
    case Field::CheckAvailability: {
        // The button stays active whatever the check's state: pressed before the check can be
        // taken, it says why. It keeps the focus the check gives back when it closes, so the
        // focus never passes on to the exit button, where one more Enter ends the program.
        auto* button = qobject_cast<QWidget*>(control);
        const QString hint = checkButtonHint(state_.checkAvailability());
        button->setToolTip(hint);
        button->setAccessibleDescription(hint);
        return;
    }
    default: break;
    }

    showText(*qobject_cast<QWidget*>(control), row, toShownText(state_.shownText(field)));
    if (field == Field::SpeedText) {
        qobject_cast<QWidget*>(control)->setAccessibleName(spokenResult());
    }
}

void TrainerWindow::showMessage(const MessageText& message)
{
    MessageDialog box(message, this);
    box.exec();
}

void TrainerWindow::openCheck()
{
    if (state_.checkAvailability() != CheckAvailability::Ready) {
        openWithoutWaiting(checkRefusal(state_.checkAvailability()), "CheckRefusal");
        return;
    }
    // Each check shows the answers in an order of its own. It opens without waiting for its
    // close, so that whoever pressed the button, assistive technology included, hears back at once.
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32U) ^ device();
    // The run is the one asked about now: the check is modal, so no other starts meanwhile.
    const std::set<PassageId> passages = state_.passagesShownWhole();
    companions_.openCheck(ComprehensionCheck(passages, builtInQuestions(), seed),
        CheckedRun{.wordsPerMinute = state_.wordsPerMinute().value(),
            .speedOption = checkedSpeed_,
            .passages = passageHeadings(state_.runSource(), passages)},
        *this, [this, run = lastRun_](const ComprehensionCheck& check) { finishCheck(check, run); });
}

void TrainerWindow::finishCheck(const ComprehensionCheck& check, std::optional<RunToken> run)
{
    perform([&check](TrainerState& state) { state.finishCheck(check); });
    if (const std::optional<CheckRecord> record = state_.takeFinishedCheck(); record && run) {
        journal_->recordCheck(*run, *record);
    }
}

void TrainerWindow::stop()
{
    perform(&TrainerState::stopRun);
    if (const std::optional<RunRecord> run = state_.takeFinishedRun()) {
        lastRun_ = journal_->record(*run);
        checkedSpeed_ = run->speedOption;
        keepPlace(*run);
        // The set read longest ago is picked again now that this run is in the journal.
        if (chosen_.followRun && chosen_.source.get() == &state_.runSource()) {
            chosen_.followRun([this](ChosenText text) { chooseText(std::move(text)); });
        }
    }
    showChosenText();
}

void TrainerWindow::keepPlace(const RunRecord& run)
{
    if (run.source != TextSource::FileText) {
        return;
    }
    for (ChosenText* text : {&chosen_, &earlierChosen_}) {
        if (text->source.get() == &state_.runSource() && text->keepPlace) {
            const std::size_t next = text->keepPlace(run);
            text->firstPage = next;
            if (text == &chosen_) {
                perform([this, next](TrainerState& state) { state.chooseSource(chosen_.source, next); });
                showNextTextInTextsWindow();
            }
            return;
        }
    }
}

void TrainerWindow::chooseText(ChosenText text)
{
    textChosen_ = true;
    if (text.source.get() != chosen_.source.get()) {
        earlierChosen_ = std::move(chosen_);
    }
    chosen_ = std::move(text);
    perform([this](TrainerState& state) { state.chooseSource(chosen_.source, chosen_.firstPage); });
    showChosenText();
    showNextTextInTextsWindow();
}

void TrainerWindow::showNextTextInTextsWindow()
{
    if (texts_ != nullptr && companions_.showNextText) {
        companions_.showNextText(*texts_, chosen_);
    }
}

void TrainerWindow::showChosenText()
{
    // While a run goes on, its own text and the page in the box; between runs, the next one's.
    const bool running = state_.scrollInterval() != 0;
    const PageSource* source = running ? &state_.runSource() : chosen_.source.get();
    if (source == nullptr || source->identity().kind != TextSource::FileText) {
        chosenTextLabel_.hide();
        return;
    }
    const std::size_t page = running ? state_.shownPage() : chosen_.firstPage;
    QString title = toQString(source->identity().title).simplified();
    if (title.size() > kLongestShownTitle) {
        title = title.left(kLongestShownTitle - 1) + u'…';
    }
    const QString line = QStringLiteral("«%1»: الصفحة %2 من %3").arg(title).arg(page + 1).arg(source->pageCount());
    showText(chosenTextLabel_, layoutRow(control::kChosenText), line);
    chosenTextLabel_.setAccessibleName(line);
    chosenTextLabel_.show();
}

void TrainerWindow::showTexts()
{
    if (!companions_.makeTextsWindow) {
        return;
    }
    if (texts_ == nullptr) {
        texts_ = companions_.makeTextsWindow(
            *journal_, chosen_, [this](ChosenText text) { chooseText(std::move(text)); }, *this);
    }
    texts_->show();
    texts_->raise();
    texts_->activateWindow();
}

void TrainerWindow::openFiles(const std::vector<std::filesystem::path>& files)
{
    if (files.empty() || !companions_.openFiles) {
        return;
    }
    textChosen_ = true;
    showTexts();
    if (texts_ != nullptr) {
        companions_.openFiles(*texts_, files);
    }
}

void TrainerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(*event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void TrainerWindow::dropEvent(QDropEvent* event)
{
    const std::vector<std::filesystem::path> files = droppedFiles(*event->mimeData());
    if (!files.empty()) {
        event->acceptProposedAction();
        openFiles(files);
    }
}

auto TrainerWindow::eventFilter(QObject* watched, QEvent* event) -> bool
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!droppedFiles(*drag->mimeData()).empty()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::filesystem::path> files = droppedFiles(*drop->mimeData());
        if (!files.empty()) {
            drop->acceptProposedAction();
            openFiles(files);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TrainerWindow::showProgress()
{
    if (progress_ == nullptr) {
        progress_ = companions_.makeProgressWindow(*journal_, *this);
    }
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

void TrainerWindow::tellOfJournalProblem(const JournalReport& report)
{
    if ((report.task != JournalTask::Record && report.task != JournalTask::RecordCheck) || journalProblemTold_) {
        return;
    }
    journalProblemTold_ = true;
    waitingProblem_ = journalProblemMessage(report);
    if (state_.blinkInterval() == 0) {
        showWaitingProblem();
    }
}

void TrainerWindow::showWaitingProblem()
{
    if (!waitingProblem_) {
        return;
    }
    const MessageText problem = *waitingProblem_;
    waitingProblem_.reset();
    openWithoutWaiting(problem, "JournalProblem");
}

void TrainerWindow::openWithoutWaiting(const MessageText& message, const char* name)
{
    // Not exec(): the box must not hold up the caller, a timer's tick or an accessible action
    // among them.
    auto* box = new MessageDialog(message, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

auto TrainerWindow::event(QEvent* event) -> bool
{
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        perform(&TrainerState::activate);
        showText(hint_, layoutRow(control::kHint), resolutionHint());
        // The text chosen for the next start, once the window is up: it needs the journal. Files
        // given to the program at start are chosen already, and nothing is read for nothing.
        if (companions_.restoreText && !textChosen_) {
            companions_.restoreText(*journal_, [this](ChosenText text) {
                if (!textChosen_) {
                    chooseText(std::move(text));
                }
            });
        }
    }
    return QWidget::event(event);
}

void TrainerWindow::paintEvent(QPaintEvent* /*event*/)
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

void TrainerWindow::closeEvent(QCloseEvent* event)
{
    // Every way of closing says goodbye once, and none is cancelled.
    if (!closing_) {
        closing_ = true;
        showMessage(MessageText::farewell());
    }
    event->accept();
}

} // namespace lamha
