#include "ProgressWindow.h"

#include "Fonts.h"
#include "JournalCsv.h"
#include "JournalMessages.h"
#include "MessageDialog.h"
#include "ProgressChart.h"
#include "QtText.h"
#include "RunTableModel.h"
#include "RunTexts.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace lamha {
namespace {

constexpr QSize kFirstSize(900, 640);
constexpr QSize kLeastSize(520, 420);
constexpr int kChartStretch = 3;
constexpr int kTableStretch = 2;
constexpr int kAverageDecimals = 1;
constexpr int kRowsMeasured = 30;
constexpr int kLeastColumnLetters = 4;
constexpr double kSentencePoints = 12; // what stands in place of the chart, a little larger

enum Page : std::uint8_t { SentencePage, RunsPage };

auto button(const QString& text, const char* name, QWidget* parent) -> QPushButton*
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace

ProgressWindow::ProgressWindow(JournalKeeper& keeper, QWidget* owner)
    : QWidget(owner, Qt::Window), keeper_(keeper), pages_(new QStackedWidget(this)), sentence_(new QLabel(this)),
      summary_(new QLabel(this)), chart_(new ProgressChart(this)), table_(new QTableView(this)),
      model_(new RunTableModel(this)), status_(new QLabel(this)),
      export_(button(QStringLiteral("تصدير السجل إلى ملف CSV…"), "ExportButton", this)),
      delete_(button(QStringLiteral("حذف التجربة المحددة"), "DeleteRunButton", this)),
      clear_(button(QStringLiteral("مسح السجل كله"), "ClearJournalButton", this))
{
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
    status_->setObjectName(QStringLiteral("ProgressStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);

    table_->setObjectName(QStringLiteral("RunTable"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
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

    auto* runs = new QWidget(this);
    auto* runsLayout = new QVBoxLayout(runs);
    runsLayout->setContentsMargins(0, 0, 0, 0);
    runsLayout->addWidget(summary_);
    runsLayout->addWidget(chart_, kChartStretch);
    runsLayout->addWidget(table_, kTableStretch);
    pages_->insertWidget(SentencePage, sentence_);
    pages_->insertWidget(RunsPage, runs);

    auto* close = button(QStringLiteral("إغلاق"), "CloseButton", this);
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

    connect(&keeper_, &JournalKeeper::loaded, this, &ProgressWindow::showRuns);
    connect(&keeper_, &JournalKeeper::recorded, this, &ProgressWindow::addRun);
    connect(&keeper_, &JournalKeeper::checkRecorded, this, &ProgressWindow::addCheck);
    connect(&keeper_, &JournalKeeper::removed, this, [this] { keeper_.load(); });
    connect(&keeper_, &JournalKeeper::problemFound, this, &ProgressWindow::showProblem);

    sentence_->setText(QStringLiteral("يقرأ البرنامج سجل نتائجك…"));
    pages_->setCurrentIndex(SentencePage);
    updateButtons();
    keeper_.load();
}

void ProgressWindow::showRuns(const std::vector<JournalEntry>& oldestFirst)
{
    loaded_ = true;
    runs_ = RunHistory(oldestFirst);
    showTheRuns();
}

void ProgressWindow::showTheRuns()
{
    model_->setRuns(runs_.entries());
    if (runs_.empty()) {
        sentence_->setText(QStringLiteral("لم تُسجَّل لك أي تجربة بعد. اختر سرعة في نافذة التدريب واقرأ، ثم اضغط «قف»: "
                                          "كل نتيجة تظهر لك تُحفظ هنا، وترى تقدمك يومًا بعد يوم."));
        pages_->setCurrentIndex(SentencePage);
        updateButtons();
        return;
    }
    const ProgressSummary summary = runs_.summary();
    chart_->showRuns(runs_.entries(), summary);
    showSummary(summary);
    pages_->setCurrentIndex(RunsPage);
    updateButtons();
}

void ProgressWindow::addRun(const JournalEntry& entry)
{
    // Before the journal has been read, the reading brings this run too.
    if (!loaded_) {
        return;
    }
    runs_.add(entry);
    showTheRuns();
}

void ProgressWindow::addCheck(std::int64_t id, const CheckRecord& check)
{
    // A run not read yet, or deleted meanwhile, is the journal's to tell.
    if (runs_.attachCheck(id, check)) {
        showTheRuns();
    }
}

void ProgressWindow::showSummary(const ProgressSummary& summary)
{
    const JournalEntry& best = runs_.entries().at(summary.best.value_or(0));
    const QLocale locale = progressLocale();
    summary_->setText(
        QStringLiteral("أفضل نتيجة: %1 كلمة في الدقيقة، يوم %2.\nمتوسط آخر خمس تجارب: %3 كلمة في الدقيقة.   "
                       "عدد التجارب المسجلة: %4.")
            .arg(toQString(best.run.wordsPerMinuteText),
                locale.toString(recordedDateTime(best.recordedAt).date(), QStringLiteral("d MMMM yyyy")),
                locale.toString(summary.movingAverages.back(), 'f', kAverageDecimals), QString::number(runs_.size())));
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
    if (report.task == JournalTask::Load) {
        loaded_ = false;
        runs_ = RunHistory();
        model_->setRuns(runs_.entries());
        sentence_->setText(journalProblemText(report.problem) + QStringLiteral("\nلذلك لا تظهر هنا نتائجك."));
        pages_->setCurrentIndex(SentencePage);
        updateButtons();
        return;
    }
    status_->setText(journalProblemText(report.problem) + QStringLiteral("\nلذلك لم يُحذف شيء."));
}

void ProgressWindow::updateButtons()
{
    const bool any = !runs_.empty();
    export_->setEnabled(any);
    clear_->setEnabled(any);
    delete_->setEnabled(any && table_->selectionModel()->hasSelection());
}

void ProgressWindow::ask(
    const QString& title, const QString& question, const QString& confirmation, std::function<void()> then)
{
    auto* box = new MessageDialog({.title = title, .text = question, .confirmation = confirmation}, this);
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
    const JournalEntry run = model_->runAt(selected.first().row());
    ask(QStringLiteral("حذف تجربة"),
        QStringLiteral("هل تحذف من سجلك تجربة %1\nوسرعتك فيها %2 كلمة في الدقيقة؟\nلا رجعة في الحذف.")
            .arg(runDateText(run.recordedAt), toQString(run.run.wordsPerMinuteText)),
        QStringLiteral("احذفها"), [this, id = run.id] { keeper_.remove(id); });
}

void ProgressWindow::askToClear()
{
    ask(QStringLiteral("مسح السجل"),
        QStringLiteral("هل تمسح سجلك كله؟ عدد التجارب فيه: %1.\nلا رجعة في المسح؛ يمكنك تصديره إلى ملف قبل ذلك.")
            .arg(runs_.size()),
        QStringLiteral("امسح السجل كله"), [this] { keeper_.clear(); });
}

void ProgressWindow::askWhereToExport()
{
    auto* dialog = new QFileDialog(this, QStringLiteral("تصدير سجل نتائجك"));
    dialog->setObjectName(QStringLiteral("ExportDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(QStringLiteral("CSV (*.csv)"));
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog->setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    dialog->selectFile(QStringLiteral("lamha-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    connect(dialog, &QFileDialog::fileSelected, this, &ProgressWindow::exportTo);
    dialog->open();
}

void ProgressWindow::exportTo(const QString& file)
{
    const std::string csv = journalCsv(runs_.entries());
    QSaveFile out(file);
    const bool written = out.open(QIODevice::WriteOnly)
        && out.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) && out.commit();
    if (written) {
        status_->setText(
            QStringLiteral("صُدِّر سجلك، وعدد التجارب فيه %1، إلى:\n%2").arg(runs_.size()).arg(leftToRight(file)));
        return;
    }
    auto* box = new MessageDialog(
        {.title = QStringLiteral("تصدير سجل نتائجك"),
            .text = QStringLiteral("تعذر حفظ الملف:\n%1\n%2").arg(leftToRight(file), out.errorString())},
        this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace lamha
