#include "ProgressWindow.h"

#include "AccessibleRole.h"
#include "ChartLegend.h"
#include "Fonts.h"
#include "JournalMessages.h"
#include "MessageDialog.h"
#include "NamedButton.h"
#include "NextStep.h"
#include "ProgressChart.h"
#include "ProgressTexts.h"
#include "ResultAnnouncer.h"
#include "RunTableModel.h"
#include "RunTexts.h"
#include "TrainingHabit.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace lamha {
namespace {

constexpr QSize kFirstSize(900, 640);
// Tall enough for the figures over the chart, a chart whose axes have room for their numbers,
// the legend and a few runs of the table.
constexpr QSize kLeastSize(520, 640);
constexpr int kLeastChartLines = 12;
// Room around the figures for what letters draw past their advances and above their line: a
// label sized to its text otherwise cuts the pixel or two of a first letter or a high mark.
constexpr int kInkRoom = 3; // the chart's least height, in lines of the window's text
constexpr int kChartStretch = 3;
constexpr int kTableStretch = 2;
constexpr int kRowsMeasured = 30;
constexpr int kLeastColumnLetters = 4;
constexpr double kSentencePoints = 12; // what stands in place of the chart, a little larger

enum Page : std::uint8_t { SentencePage, RunsPage };

// Where an export is offered first: the Documents folder, or home when there is none; a folder
// that does not exist would leave the dialog in whatever folder the program was started from.
auto exportFolder() -> QString
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// Why a file could not be written, in the window's words rather than the system's.
auto exportFailureText(QFileDevice::FileError error) -> QString
{
    switch (error) {
    case QFileDevice::PermissionsError: return QStringLiteral("لا يسمح النظام بالكتابة في هذا المكان.");
    case QFileDevice::ResourceError: return QStringLiteral("لم يبق على القرص مكان يتسع للملف.");
    case QFileDevice::OpenError:
        return QStringLiteral("تعذر فتح الملف للكتابة: لعل مجلده غير موجود أو لا يُسمح بالكتابة فيه.");
    default: break;
    }
    return QStringLiteral("تعذرت الكتابة في الملف.");
}

} // namespace

ProgressWindow::ProgressWindow(JournalKeeper& keeper, QWidget* owner)
    : QWidget(owner, Qt::Window), keeper_(keeper), pages_(new QStackedWidget(this)), sentence_(new QLabel(this)),
      summary_(new QLabel(this)), nextStep_(new QLabel(this)), legend_(new ChartLegend(this)),
      chart_(new ProgressChart(legend_, this)), table_(new QTableView(this)),
      model_(new RunTableModel(
          [this](RecordedAt from, std::int64_t id, std::int64_t count) { keeper_.readPage(from, id, count); }, this)),
      status_(new QLabel(this)), announcer_(new ResultAnnouncer("ProgressAnnouncer", this)),
      export_(namedButton(QStringLiteral("&تصدير السجل إلى ملف CSV…"), "ExportButton",
          QStringLiteral("يحفظ تجاربك كلها في ملف تفتحه برامج الجداول"), this)),
      delete_(namedButton(QStringLiteral("&حذف التجربة المحددة"), "DeleteRunButton",
          QStringLiteral("يحذف من سجلك التجربة المحددة في الجدول، بعد أن يسألك"), this)),
      clear_(namedButton(QStringLiteral("&مسح السجل كله"), "ClearJournalButton",
          QStringLiteral("يحذف تجاربك كلها من سجلك، بعد أن يسألك"), this))
{
    // A window of its own to a screen reader, as the trainer's is, not a pane.
    giveAccessibleRole(staticMetaObject, QAccessible::Window);
    setObjectName(QStringLiteral("ProgressWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("تقدمك"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(messageFont());
    resize(kFirstSize);
    setMinimumSize(kLeastSize);

    sentence_->setObjectName(QStringLiteral("ProgressSentence"));
    QFont sentenceFont = font();
    sentenceFont.setPointSizeF(kSentencePoints);
    sentence_->setFont(sentenceFont);
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignCenter);
    sentence_->setTextFormat(Qt::PlainText);
    summary_->setObjectName(QStringLiteral("ProgressSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    nextStep_->setObjectName(QStringLiteral("ProgressNextStep"));
    nextStep_->setWordWrap(true);
    nextStep_->setTextFormat(Qt::PlainText);
    for (QLabel* figures : {summary_, nextStep_}) {
        figures->setContentsMargins(kInkRoom, kInkRoom, kInkRoom, kInkRoom);
    }
    status_->setObjectName(QStringLiteral("ProgressStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);

    table_->setObjectName(QStringLiteral("RunTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons; the arrows move between the runs.
    table_->setTabKeyNavigation(false);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->setVisible(false);
    // Columns as wide as the texts of the rows in view and a few more, not of every run: with
    // thousands of runs, measuring each would hold the window up for a good part of a second.
    table_->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
    // The header's own least width is the widest glyph of its font and the fallbacks', which for
    // Arabic faces is several letters wide: columns of a figure or two would take it all.
    table_->horizontalHeader()->setMinimumSectionSize(fontMetrics().averageCharWidth() * kLeastColumnLetters);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(RunTableModel::Source, QHeaderView::Stretch);
    table_->setAccessibleName(QStringLiteral("تجاربك المسجلة"));
    chart_->setAccessibleName(QStringLiteral("رسم سرعة قراءتك عبر الأيام"));
    // Reached with Tab for its description, never by a click: the window's first focus is the table.
    chart_->setFocusPolicy(Qt::TabFocus);
    chart_->setMinimumHeight(fontMetrics().lineSpacing() * kLeastChartLines);

    auto* runs = new QWidget(this);
    auto* runsLayout = new QVBoxLayout(runs);
    runsLayout->setContentsMargins(0, 0, 0, 0);
    runsLayout->addWidget(summary_);
    runsLayout->addWidget(nextStep_);
    runsLayout->addWidget(chart_, kChartStretch);
    runsLayout->addWidget(legend_);
    runsLayout->addWidget(table_, kTableStretch);
    pages_->insertWidget(SentencePage, sentence_);
    pages_->insertWidget(RunsPage, runs);

    auto* close = namedButton(QStringLiteral("إ&غلاق"), "CloseButton", QStringLiteral("يغلق نافذة تقدمك"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(export_);
    buttons->addWidget(delete_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    connect(export_, &QPushButton::clicked, this, &ProgressWindow::askWhereToExport);
    connect(delete_, &QPushButton::clicked, this, &ProgressWindow::askToDeleteSelectedRun);
    connect(clear_, &QPushButton::clicked, this, &ProgressWindow::askToClear);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ProgressWindow::updateButtons);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Ctrl+Tab leaves the table too, as it leaves any control that keeps Tab for itself.
    for (const bool forward : {true, false}) {
        auto* leave = new QShortcut(
            QKeySequence(forward ? Qt::CTRL | Qt::Key_Tab : Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), table_);
        leave->setContext(Qt::WidgetShortcut);
        connect(leave, &QShortcut::activated, this, [this, forward] { focusNextPrevChild(forward); });
    }
    auto* deleteKey = new QShortcut(QKeySequence(QKeySequence::Delete), table_);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &ProgressWindow::askToDeleteSelectedRun);

    connect(&keeper_, &JournalKeeper::loaded, this, &ProgressWindow::showRuns);
    connect(&keeper_, &JournalKeeper::pageRead, model_, &RunTableModel::takePage);
    connect(&keeper_, &JournalKeeper::exported, this, &ProgressWindow::tellExport);
    connect(&keeper_, &JournalKeeper::recorded, this, &ProgressWindow::addRun);
    connect(&keeper_, &JournalKeeper::checkRecorded, this, &ProgressWindow::addCheck);
    connect(&keeper_, &JournalKeeper::removed, this, [this] {
        removalDone_ = true;
        keeper_.load(RunTableModel::kPageRuns);
    });
    connect(&keeper_, &JournalKeeper::problemFound, this, &ProgressWindow::showProblem);

    sentence_->setText(QStringLiteral("يقرأ البرنامج سجل نتائجك…"));
    pages_->setCurrentIndex(SentencePage);
    updateButtons();
    keeper_.load(RunTableModel::kPageRuns);
}

void ProgressWindow::showRuns(const RunsRead& runs)
{
    const bool first = !loaded_;
    loaded_ = true;
    figures_ = runs.summary;
    model_->setRuns(runs);
    showTheRuns();
    if (first && !model_->history().empty()) {
        table_->setFocus(Qt::OtherFocusReason);
    }
    if (removalDone_) {
        removalDone_ = false;
        tellRemoval();
    }
}

void ProgressWindow::tellRemoval()
{
    const std::optional<Removal> removal = std::exchange(removal_, std::nullopt);
    if (!removal) {
        return;
    }
    if (removal->what == Removal::What::Journal) {
        announcer_->announce(QStringLiteral("مُسح سجلك كله."));
        return;
    }
    const QString left = QStringLiteral("عدد التجارب الباقية فيه: %1.").arg(model_->history().size());
    announcer_->announce(QStringLiteral("حُذفت من سجلك تجربة يوم %1. ").arg(removal->runDate) + left);
    if (model_->history().empty()) {
        return;
    }
    // The run that took the deleted one's row, for the next Delete.
    // Selected through the selection model: QTableView::selectRow looks for its column at the
    // viewport's right edge in a right-to-left table, beyond the columns when they are narrower.
    const QModelIndex next = model_->index(std::min(removal->row, model_->rowCount() - 1), 0);
    table_->selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->setFocus(Qt::OtherFocusReason);
}

void ProgressWindow::showTheRuns()
{
    const RunHistory& runs = model_->history();
    if (runs.empty()) {
        sentence_->setText(QStringLiteral("لم تُسجَّل لك أي تجربة بعد. اختر سرعة في نافذة التدريب واقرأ، ثم اضغط «قف»: "
                                          "كل نتيجة تظهر لك تُحفظ هنا، وترى تقدمك يومًا بعد يوم."));
        pages_->setCurrentIndex(SentencePage);
        updateButtons();
        return;
    }
    chart_->showRuns(runs.runs(), figures_);
    chart_->setAccessibleDescription(chartDescription(runs.runs(), figures_));
    showSummary(figures_);
    pages_->setCurrentIndex(RunsPage);
    updateButtons();
}

void ProgressWindow::addRun(const JournalEntry& entry)
{
    // Before the journal has been read, the reading brings this run too.
    if (!loaded_) {
        return;
    }
    model_->addRun(entry);
    figures_ = model_->history().summary();
    showTheRuns();
}

void ProgressWindow::addCheck(std::int64_t id, const CheckRecord& check)
{
    // A run not read yet, or deleted meanwhile, is the journal's to tell.
    if (model_->addCheck(id, check)) {
        figures_ = model_->history().summary();
        showTheRuns();
    }
}

void ProgressWindow::showSummary(const ProgressSummary& summary)
{
    const std::vector<ProgressRun>& runs = model_->history().runs();
    summary_->setText(summaryText(runs, summary));
    const RecordedAt now = keeper_.now();
    nextStep_->setText(QStringList{
        nextStepText(nextStep(runs)), weeklyChangeText(weeklyChange(runs, now)), daysInARowText(daysInARow(runs, now))}
                           .join(u'\n'));
}

void ProgressWindow::showProblem(const JournalReport& report)
{
    if (report.task == JournalTask::Record || report.task == JournalTask::RecordCheck) {
        return; // the trainer's window tells of those
    }
    if (report.outcome == TaskOutcome::Done) {
        status_->setText(journalProblemText(report.problem) + QStringLiteral("\nوبدأ سجل جديد."));
        return;
    }
    if (report.task == JournalTask::Export) {
        tellExportFailure(std::exchange(exporting_, QString()), journalProblemText(report.problem));
        return;
    }
    if (report.task == JournalTask::Load || report.task == JournalTask::ReadPage) {
        loaded_ = false;
        figures_ = {};
        model_->clearRuns();
        sentence_->setText(journalProblemText(report.problem) + QStringLiteral("\nلذلك لا تظهر هنا نتائجك."));
        pages_->setCurrentIndex(SentencePage);
        updateButtons();
        return;
    }
    status_->setText(journalProblemText(report.problem) + QStringLiteral("\nلذلك لم يُحذف شيء."));
}

void ProgressWindow::updateButtons()
{
    const bool any = !model_->history().empty();
    // One export at a time: the button answers again once the file is written.
    export_->setEnabled(any && exporting_.isEmpty());
    clear_->setEnabled(any);
    delete_->setEnabled(any && table_->selectionModel()->hasSelection());
}

void ProgressWindow::ask(
    const QString& title, const QString& question, const QString& confirmation, std::function<void()> then)
{
    auto* box = new MessageDialog({.title = title, .text = question, .confirmation = confirmation}, this);
    // Nothing is deleted by an Enter pressed out of habit: the box makes going back the default.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::accepted, this, std::move(then));
    box->open();
}

void ProgressWindow::askToDeleteSelectedRun()
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return;
    }
    const int row = selected.first().row();
    const ProgressRun run = model_->runAt(row);
    const QString date = runDateText(run.recordedAt);
    ask(QStringLiteral("حذف تجربة"),
        QStringLiteral("هل تريد أن تحذف من سجلك تجربة يوم %1 (%2 كلمة في الدقيقة)؟\nلا يمكن التراجع عن الحذف.")
            .arg(date, wholeSpeedText(run.wordsPerMinute)),
        QStringLiteral("احذفها"), [this, id = run.id, row, date] {
            removal_ = Removal{.what = Removal::What::Run, .row = row, .runDate = date};
            keeper_.remove(id);
        });
}

void ProgressWindow::askToClear()
{
    ask(QStringLiteral("مسح السجل"),
        QStringLiteral("هل تريد مسح سجلك كله (عدد التجارب: %1)؟\nلا يمكن التراجع عن المسح؛ يمكنك تصدير السجل إلى ملف "
                       "قبل ذلك.")
            .arg(model_->history().size()),
        QStringLiteral("امسح السجل كله"), [this] {
            removal_ = Removal{.what = Removal::What::Journal, .row = 0, .runDate = {}};
            keeper_.clear();
        });
}

void ProgressWindow::askWhereToExport()
{
    auto* dialog = new QFileDialog(this, QStringLiteral("تصدير سجل نتائجك"));
    dialog->setObjectName(QStringLiteral("ExportDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(QStringLiteral("CSV (*.csv)"));
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setDirectory(exportFolder());
    dialog->selectFile(QStringLiteral("lamha-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    connect(dialog, &QFileDialog::fileSelected, this, &ProgressWindow::exportTo);
    dialog->open();
}

void ProgressWindow::exportTo(const QString& file)
{
    exporting_ = file;
    updateButtons();
    keeper_.exportCsv(file);
}

void ProgressWindow::tellExport(const ExportReport& report)
{
    exporting_.clear();
    updateButtons();
    if (report.error == QFileDevice::NoError) {
        const QString done = QStringLiteral("صُدِّر سجلك (عدد التجارب: %1) إلى:").arg(report.runs);
        status_->setText(done + u'\n' + pathLeftToRight(report.file));
        announcer_->announce(done + u' ' + pathLeftToRight(report.file));
        return;
    }
    tellExportFailure(report.file, exportFailureText(report.error));
}

void ProgressWindow::tellExportFailure(const QString& file, const QString& failure)
{
    updateButtons();
    announcer_->announce(QStringLiteral("تعذر تصدير سجلك. ") + failure);
    auto* box
        = new MessageDialog({.title = QStringLiteral("تصدير سجل نتائجك"),
                                .text = QStringLiteral("تعذر حفظ الملف:\n%1\n%2").arg(pathLeftToRight(file), failure)},
            this);
    box->setObjectName(QStringLiteral("ExportFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace lamha
