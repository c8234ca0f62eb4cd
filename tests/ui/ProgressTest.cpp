/*
 * Follows a reading run from the trainer's window into the journal on disk and out again as table,
 * chart, summary, tips, export and message boxes. Tests produce runs by clicking options and
 * firing the timers by hand, or write them straight into the SQLite file before the progress
 * window reads it. The JournalKeeper does its work on another thread and answers with signals, so
 * a spy is set up before the action it observes and then waited on. Results are read from the live
 * widgets and, for what was kept, through a separate Journal opened on the same file.
 */
#include "BuiltInPassages.h"
#include "CheckPartNames.h"
#include "ComprehensionDialog.h"
#include "Journal.h"
#include "JournalKeeper.h"
#include "MessageDialog.h"
#include "NumberFormat.h"
#include "ProgressWindow.h"
#include "RunFigures.h"
#include "RunTableModel.h"
#include "WindowDriver.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <QValueAxis>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace lamha {
namespace {

using testing::WindowDriver;

using testing::kTicksPerPage;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
// The count is in UTC, where it is 06:00; the three hours of kCairoSummer make it the 09:00 that
// the table and tips are expected to show.
constexpr std::int64_t kFirstMorning = 1714716000; // 2024-05-03 09:00 in Cairo
constexpr std::int32_t kCairoSummer = 3 * 3600;
constexpr int kPatience = 10000; // milliseconds a test waits for the journal's thread, at most

// A clock a test sets: the moment each record is stamped with.
struct FakeClock {
    // Held by pointer because the window keeps the function clock() returned: both look at the
    // same moment, so changing it here changes the stamp of the next record.
    std::shared_ptr<RecordedAt> now = std::make_shared<RecordedAt>(RecordedAt{kFirstMorning, kCairoSummer});

    [[nodiscard]] auto clock() const -> JournalClock
    {
        return {[now = now] { return *now; }};
    }
    // Can be const since only the pointed-to moment changes, not the pointer. The UTC offset
    // stays, so the next run falls at the same time of day.
    void nextDay() const { now->unixSeconds += kDay; }
};

// Stops the whole test program on failure: a test whose file was not prepared would otherwise
// report a misleading result.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// Gives empty bytes for a file that cannot be opened as well as for an empty one; compare with
// expected content, not with emptiness.
auto fileText(const QString& path) -> QByteArray
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keeper is found as a child of the trainer's window. Its signals are what the tests wait on.
auto keeperOf(const WindowDriver& driver) -> JournalKeeper*
{
    return driver.window().findChild<JournalKeeper*>();
}

// The place the trainer itself uses under the driver's data folder, so a test can seed the journal
// before the window reads it or inspect it afterwards.
auto journalFile(const WindowDriver& driver) -> std::filesystem::path
{
    return std::filesystem::path(driver.dataFolder().toStdString()) / "lamha" / "journal.sqlite3";
}

// What the window's journal holds, read through the journal's own interface.
auto journalEntries(const WindowDriver& driver) -> std::vector<JournalEntry>
{
    // Opened anew at each call and closed on return. A read that fails gives an empty list, just
    // as an empty journal does.
    Journal journal(journalFile(driver));
    return journal.entries().value.value_or(std::vector<JournalEntry>{});
}

// A run at a speed, timed by the stopwatch for so many seconds, then Stop.
// The result blinks this many times after a stop, then stands still.
constexpr int kBlinkToggles = 10;

// The order matters: the option starts the run, the ticks give it its time and scrolling, and Stop
// computes the result. No real time passes. On the first page, which counts 106 words, 30 seconds
// give 212 words a minute; zero seconds give no number.
void runAndStop(const WindowDriver& driver, std::size_t speed, int seconds, int scrollTicks = 0)
{
    driver.click(driver.option(speed));
    driver.fire(control::kClockTimer, seconds);
    driver.fire(control::kScrollTimer, scrollTicks);
    driver.click(driver.find<QWidget>(control::kStopButton));
}

// Runs action and waits until the journal has recorded what it stopped.
auto recordedBy(const WindowDriver& driver, const std::function<void()>& action) -> bool
{
    // The spy comes before the action so that it is connected when the signal is sent. wait()
    // counts only signals that arrive while it runs, so action must return without waiting for the
    // recording itself.
    QSignalSpy recorded(keeperOf(driver), &JournalKeeper::recorded);
    action();
    return recorded.wait(kPatience);
}

// Null before the window is first opened and again once a closed one has been deleted.
auto progressWindow(const WindowDriver& driver) -> ProgressWindow*
{
    return driver.window().findChild<ProgressWindow*>();
}

// Opens the progress window with its button and waits until it shows the journal.
auto openProgress(const WindowDriver& driver) -> ProgressWindow*
{
    // Listens before the click, since the click is what asks the keeper to read the journal. A
    // caller gets null when no answer comes within kPatience, so the result must be checked before
    // use.
    QSignalSpy loaded(keeperOf(driver), &JournalKeeper::loaded);
    driver.click(driver.find<QWidget>(control::kProgressButton));
    if (!loaded.wait(kPatience)) {
        return nullptr;
    }
    return progressWindow(driver);
}

// An unknown name gives an empty list, the same as a series without points. A series found by name
// must be a line or scatter series, as the cast result is used unchecked.
auto seriesPoints(ProgressWindow& window, const char* name) -> QList<QPointF>
{
    for (QAbstractSeries* series : window.findChild<QChartView*>()->chart()->series()) {
        if (series->objectName() == QString::fromLatin1(name)) {
            return qobject_cast<QXYSeries*>(series)->points();
        }
    }
    return {};
}

// Counts what the model reports, not what is on the screen, so rows scrolled out of view are
// included.
auto tableRows(ProgressWindow& window) -> int
{
    return window.findChild<QTableView*>(QStringLiteral("RunTable"))->model()->rowCount();
}

// Reads the model's display text, which is what the view would paint. Rows are in the table's
// order, newest first; an index outside the model gives an empty string.
auto cell(ProgressWindow& window, int row, int column) -> QString
{
    const QAbstractItemModel* model = window.findChild<QTableView*>(QStringLiteral("RunTable"))->model();
    return model->data(model->index(row, column)).toString();
}

// The speed of the worked run, from its figures: 609 words in 1.533333 minutes.
auto workedSpeed() -> double
{
    // 92 seconds are 1.533333 minutes when cut to six decimals, and this is where the expected
    // digits come from: 609 / 1.533333 is 397.1739994, while the exact fraction would give
    // 397.1739130. Tests that compare within 1e-9 would notice the difference.
    return static_cast<double>(testing::kSixPageWords) / 1.533333;
}

// Lets six pages go by at the fastest speed with the stopwatch at 1 min 32 s: the run stops
// by itself and shows 397.173999385652.
void sixPageRun(const WindowDriver& driver)
{
    // The clock ticks come before the scroll ticks because the last scroll tick ends the run; the
    // stopwatch must already stand at 92 seconds by then. No Stop click follows.
    driver.click(driver.option(8));
    driver.fire(control::kClockTimer, 92);
    driver.fire(control::kScrollTimer, 6 * kTicksPerPage);
}

// Takes the check with its button and answers every question with its digit key, wrong where
// the question's index is in answeredWrong; the check is left showing its outcome.
auto takeCheck(const WindowDriver& driver, const std::set<std::size_t>& answeredWrong) -> ComprehensionDialog*
{
    // Null means that no dialog appeared or that it never became active. A caller that wants to
    // wait for the recorded check must set up its spy before calling this, as the last answer
    // finishes the check.
    driver.click(driver.find<QWidget>(control::kCheckButton));
    auto* dialog = driver.window().findChild<ComprehensionDialog*>(QString::fromLatin1(checkpart::kDialog));
    if (dialog == nullptr) {
        return nullptr;
    }
    // The keys below go to the application's focus widget, which lies in this dialog only while
    // the dialog is the active window.
    dialog->activateWindow();
    if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); })) {
        return nullptr;
    }
    // A reference to the dialog's own check, so finished() and answeredCount() move on with each
    // key pressed in the loop.
    const ComprehensionCheck& check = dialog->check();
    while (!check.finished()) {
        // Questions are answered in order, so the number answered so far is the index of the one
        // now shown.
        const std::size_t question = check.answeredCount();
        const std::size_t right = check.rightChoice(question);
        // A wrong answer is the neighbour of the right one, and the remainder brings the last
        // choice round to the first. With the right choice at 0, the wrong one is 1 and the key
        // sent is 2.
        const std::size_t choice = answeredWrong.contains(question) ? (right + 1) % kAnswersPerQuestion : right;
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(choice)));
    }
    return dialog;
}

// The fields of a CSV row without quoted fields.
auto fieldsOf(const std::string& row) -> QStringList
{
    // getline takes away the line feed only, so the carriage return is removed here; left in, it
    // would cling to the last field. A quoted field holding a comma would be split in two.
    return QString::fromStdString(row).remove(u'\r').split(u',');
}

// Chooses the file in the export's dialog and waits until the journal's thread has written it.
auto chooseExportFile(ProgressWindow& progress, const QString& file) -> bool
{
    progress.findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
    auto* dialog = progress.findChild<QFileDialog*>(QStringLiteral("ExportDialog"));
    // The keeper belongs to the trainer's window, which is the progress window's parent.
    auto* keeper = progress.parentWidget()->findChild<JournalKeeper*>();
    if (dialog == nullptr || keeper == nullptr) {
        return false;
    }
    QSignalSpy exported(keeper, &JournalKeeper::exported);
    // Sends the dialog's own signal instead of typing a name into it, so the code connected to it
    // runs just as after a user's choice.
    Q_EMIT dialog->fileSelected(file);
    dialog->close();
    return exported.wait(kPatience);
}

// Returns the rows as written, heading first, with the byte order mark and carriage returns still
// in them. An empty list means that the export was not answered in time or that the file could not
// be read.
auto exportCsv(ProgressWindow& progress, const QString& file) -> std::vector<std::string>
{
    if (!chooseExportFile(progress, file)) {
        return {};
    }
    // Binary mode keeps the bytes as they are, line ends included.
    std::ifstream csv(std::filesystem::path(file.toStdString()), std::ios::binary);
    std::vector<std::string> rows;
    for (std::string row; std::getline(csv, row);) {
        rows.push_back(row);
    }
    return rows;
}

// The box a click opens, answered with the button of that name ("Confirm" or "Cancel").
auto answerBox(QWidget& owner, const char* button) -> bool
{
    // Answered boxes can remain children of the owner until they are deleted, so the visible one
    // is picked rather than the first.
    const QList<MessageDialog*> boxes = owner.findChildren<MessageDialog*>();
    const auto shown
        = std::find_if(boxes.begin(), boxes.end(), [](const MessageDialog* box) { return box->isVisible(); });
    if (shown == boxes.end()) {
        return false;
    }
    (*shown)->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    return true;
}

// A run written into the window's journal before the window reads it: at a speed option, so
// many words a minute, checked when a percentage is given (its effective speed in proportion).
auto writeRun(const WindowDriver& driver, RecordedAt when, std::size_t option, double wordsPerMinute,
    std::optional<int> percent = std::nullopt, RunRecord run = {}) -> bool
{
    // Writes through a Journal of its own, which is closed on return, so the file is ready when
    // the window reads it.
    Journal journal(journalFile(driver));
    // Only the speed fields are set here; whatever else the caller put into run, such as its
    // source or title, is kept.
    run.speedOption = option;
    run.wordsPerMinute = wordsPerMinute;
    run.wordsPerMinuteText = formatNumber(wordsPerMinute);
    const std::optional<std::int64_t> id = journal.add(when, run).value;
    if (!id) {
        return false;
    }
    if (!percent) {
        return true;
    }
    // A hundred questions make the percentage and the count of right answers the same number. At
    // 700.4 words a minute and 60 percent, the effective speed is 420.24.
    const CheckRecord check{.rightAnswers = *percent,
        .questions = 100,
        .comprehensionPercent = *percent,
        .effectiveWordsPerMinute = wordsPerMinute * *percent / 100,
        .asked = {}};
    // False both when the journal reports an error and when it had no run to attach the check to.
    return journal.addCheck(*id, check).value.value_or(false);
}

auto labelText(ProgressWindow& window, const char* name) -> QString
{
    // A label that is not found turns into a readable text, so a comparison fails with the label's
    // name in its message instead of crashing on null.
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label == nullptr ? QStringLiteral("(no label %1)").arg(QString::fromLatin1(name)) : label->text();
}

// The series itself, for tests that need its signals; null when no series has that name or when it
// is not made of points.
auto chartSeries(ProgressWindow& window, const char* name) -> QXYSeries*
{
    for (QAbstractSeries* series : window.findChild<QChartView*>()->chart()->series()) {
        if (series->objectName() == QString::fromLatin1(name)) {
            return qobject_cast<QXYSeries*>(series);
        }
    }
    return nullptr;
}

// Returns the general axis type; callers cast it to the value or date axis they expect and check
// for null.
auto chartAxis(ProgressWindow& window, const char* name) -> QAbstractAxis*
{
    for (QAbstractAxis* axis : window.findChild<QChartView*>()->chart()->axes()) {
        if (axis->objectName() == QString::fromLatin1(name)) {
            return axis;
        }
    }
    return nullptr;
}

// The tip the chart shows with the pointer over a point of a series.
auto tipOver(ProgressWindow& window, const char* name, int point) -> QString
{
    QXYSeries* series = chartSeries(window, name);
    // Also catches a chart that drew fewer points than the test expects, where at() would reach
    // past the end.
    if (series == nullptr || point >= series->count()) {
        return {};
    }
    // Stands in for the pointer: the chart's handler runs during the emit, so the tip's text can
    // be read right after it.
    Q_EMIT series->hovered(series->at(point), true);
    return QToolTip::text();
}

// Finds the box as answerBox does but leaves it open, for tests that look at its text or press
// keys in it. Null when none is visible.
auto shownBox(QWidget& owner) -> MessageDialog*
{
    const QList<MessageDialog*> boxes = owner.findChildren<MessageDialog*>();
    const auto shown
        = std::find_if(boxes.begin(), boxes.end(), [](const MessageDialog* box) { return box->isVisible(); });
    return shown == boxes.end() ? nullptr : *shown;
}

} // namespace

// Each test builds its own WindowDriver and so starts with its own window and journal. The order
// of the tests carries no meaning.
class ProgressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One scroll tick is held back until the stopwatch has its 92 seconds; that last tick
    // completes the sixth page and ends the run inside recordedBy.
    void aSixPageRunIsRecordedWithTheFiguresItShowed()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        QVERIFY(recordedBy(driver, [&] {
            driver.click(driver.option(8));
            driver.fire(control::kScrollTimer, 6 * kTicksPerPage - 1);
            driver.fire(control::kClockTimer, 92);
            driver.fire(control::kScrollTimer);
        }));
        // The result has two lines, the number and its unit; section() takes the first.
        QCOMPARE(driver.label(control::kResult).section(u'\n', 0, 0), QStringLiteral("397.173999385652"));
        const std::vector<JournalEntry> entries = journalEntries(driver);
        QCOMPARE(entries.size(), std::size_t{1});
        const JournalEntry& kept = entries.front();
        // The stamp is the fake clock's moment, offset included, not the machine's time.
        QCOMPARE(kept.recordedAt, *clock.now);
        QCOMPARE(kept.run.totalWords, testing::kSixPageWords);
        QCOMPARE(kept.run.wordsPerMinuteText, std::u16string(u"397.173999385652"));
        QCOMPARE(kept.run.pagesFinished, std::int64_t{6});
        QCOMPARE(kept.run.ending, RunEnding::StoppedAfterSixPages);
        QCOMPARE(kept.run.speedOption, std::size_t{8});
        QCOMPARE(kept.run.scrollInterval, testing::kSpeedIntervals[8]);
        // 92 ticks are split into 1 minute and 32 seconds.
        QCOMPARE(kept.run.clockMinutes, 1);
        QCOMPARE(kept.run.clockSeconds, 32);
        QCOMPARE(kept.run.source, TextSource::BuiltInPassages);
    }

    // Stops that show no number, or the number of a run already recorded, keep nothing: the
    // only record is the timed run's that follows them.
    void onlyAStopThatShowsANewNumberIsRecorded()
    {
        const WindowDriver driver;
        // No run has been started yet, so this Stop has nothing to show.
        driver.click(driver.find<QWidget>(control::kStopButton));
        // Fifty scroll ticks but no clock tick: without time there is no speed, and the first line
        // of the result stays empty, as the next check expects.
        runAndStop(driver, 2, 0, 50);
        QCOMPARE(driver.label(control::kResult), QStringLiteral("\n  كلمة بالدقيقة تقريبا"));
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 4, 30); }));
        // A second Stop with no new run in between shows the old number again. Had it been
        // recorded, the journal would hold three entries at the end, not two.
        driver.click(driver.find<QWidget>(control::kStopButton));
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 1, 45); }));
        const std::vector<JournalEntry> entries = journalEntries(driver);
        QCOMPARE(entries.size(), std::size_t{2});
        QCOMPARE(entries.at(0).run.speedOption, std::size_t{4});
        QCOMPARE(entries.at(1).run.speedOption, std::size_t{1});
    }

    // Covers one window's whole life: opened by the button, filled from the journal, kept single
    // on a second click, and closed from the keyboard while the trainer stays.
    void theProgressWindowShowsTheRunAndClosesWithEscape()
    {
        const WindowDriver driver;
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 3, 30); }));
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        // Waits until the window system has shown the window, so that the key press later on
        // reaches a window that is really up.
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        QCOMPARE(progress->windowTitle(), QStringLiteral("تقدمك"));
        QCOMPARE(progress->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!progress->isModal());
        QCOMPARE(tableRows(*progress), 1);
        // 106 words in half a minute.
        QCOMPARE(cell(*progress, 0, 6), QStringLiteral("212"));
        QCOMPARE(cell(*progress, 0, 4), QStringLiteral("106"));
        // The table shows the option's caption, not its index: option 3 reads 50.
        QCOMPARE(cell(*progress, 0, 1), QStringLiteral("50"));
        QCOMPARE(cell(*progress, 0, 5), QStringLiteral("0:00:30"));
        QCOMPARE(seriesPoints(*progress, "Speeds").size(), 1);

        driver.click(driver.find<QWidget>(control::kProgressButton));
        // One progress window at a time.
        QCOMPARE(driver.window().findChildren<ProgressWindow*>().size(), 1);

        // Sent to the table because that is where the focus normally is; the key must get through
        // it to the window.
        QTest::keyClick(progress->findChild<QTableView*>(), Qt::Key_Escape);
        // Closing and deleting take a turn of the event loop, so this polls until the window can
        // no longer be found.
        QTRY_VERIFY(progressWindow(driver) == nullptr);
        QVERIFY2(driver.window().isVisible(), "Esc there closes the progress window, not the trainer");
    }

    // The speeds are chosen out of order so that newest, fastest and average are three different
    // figures and none can pass for another.
    void threeDaysGiveThreePointsTheBestAndTheAverage()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        // 106 words in 60, 15 and 30 stopwatch seconds: 106, 424 and 212 words a minute.
        for (const int seconds : {60, 15, 30}) {
            QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 5, seconds); }));
            // Moved on only after the recording was confirmed, so that each run has its stamp
            // before the clock changes. The runs fall on 3, 4 and 5 May.
            clock.nextDay();
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        const QList<QPointF> speeds = seriesPoints(*progress, "Speeds");
        QCOMPARE(speeds.size(), 3);
        QCOMPARE(speeds.at(0).y(), 106.0);
        QCOMPARE(speeds.at(1).y(), 424.0);
        QCOMPARE(speeds.at(2).y(), 212.0);
        // The chart's x values are milliseconds since the epoch: one day is 86,400,000 of them.
        QCOMPARE(speeds.at(1).x() - speeds.at(0).x(), 1000.0 * kDay);
        // The fastest run had no check: no best effective speed yet, and no star.
        QVERIFY(seriesPoints(*progress, "BestRun").isEmpty());
        // Each point averages the runs up to it: 106, then 530 / 2 = 265, then 742 / 3 = 247.33,
        // which the summary rounds to 247.
        const QList<QPointF> average = seriesPoints(*progress, "MovingAverage");
        QCOMPARE(average.size(), 3);
        QCOMPARE(average.at(0).y(), 106.0);
        QCOMPARE(average.at(1).y(), (106.0 + 424.0) / 2);
        QCOMPARE(average.at(2).y(), (106.0 + 424.0 + 212.0) / 3);
        const QString summary = progress->findChild<QLabel*>(QStringLiteral("ProgressSummary"))->text();
        QCOMPARE(summary,
            QStringLiteral("أفضل سرعة فعلية: لم تبلغ نسبة فهمك 70% أو أكثر في أي تجربة بعدُ.\n"
                           "متوسط تجاربك: 247 كلمة في الدقيقة.   عدد التجارب المسجلة: 3."));
        QCOMPARE(cell(*progress, 0, 6), QStringLiteral("212")); // newest first
        QCOMPARE(cell(*progress, 0, 0), QStringLiteral("5 مايو 2024، 09:00"));

        const QTemporaryDir exports;
        // An Arabic file name, so the path too has to survive the way from the dialog to the file.
        const QString file = exports.filePath(QStringLiteral("تقدمي.csv"));
        QVERIFY(chooseExportFile(*progress, file));
        std::ifstream csv(std::filesystem::path(file.toStdString()), std::ios::binary);
        std::string header;
        QVERIFY(static_cast<bool>(std::getline(csv, header)));
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of
        // Arabic headings.
        QVERIFY(header.starts_with("\xEF\xBB\xBF"));
        std::vector<std::string> rows;
        for (std::string row; std::getline(csv, row);) {
            rows.push_back(row);
        }
        QCOMPARE(rows.size(), std::size_t{3});
        // The export runs from the oldest to the newest, opposite to the table, so the second row
        // is the run of 424.
        QVERIFY(rows.at(1).find(",424,") != std::string::npos);
    }

    // Goes from two runs to one to none, and checks on the way that nothing leaves the journal
    // before the question is confirmed.
    void deletionsAskFirstAndTheEmptyJournalSaysSo()
    {
        const WindowDriver driver;
        // The runs come to 106 and 212 words a minute; 212 is the newest and stands in row 0.
        for (const int seconds : {60, 30}) {
            QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 6, seconds); }));
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        auto* table = progress->findChild<QTableView*>();
        auto* deleteRun = progress->findChild<QPushButton*>(QStringLiteral("DeleteRunButton"));
        QVERIFY2(!deleteRun->isEnabled(), "nothing selected");
        const QModelIndex newest = table->model()->index(0, 0);
        // Item views take mouse events on their viewport, and visualRect() gives coordinates
        // within it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(newest).center());
        QVERIFY(deleteRun->isEnabled());

        deleteRun->click();
        QVERIFY(answerBox(*progress, "Cancel"));
        QCOMPARE(journalEntries(driver).size(), std::size_t{2});

        // Set up after the cancelled question, so the next signal it sees belongs to the confirmed
        // deletion. It is used again for the clearing below, since wait() looks for a new signal
        // each time.
        QSignalSpy loaded(keeperOf(driver), &JournalKeeper::loaded);
        deleteRun->click();
        QVERIFY(answerBox(*progress, "Confirm"));
        QVERIFY(loaded.wait(kPatience));
        QCOMPARE(tableRows(*progress), 1);
        QCOMPARE(cell(*progress, 0, 6), QStringLiteral("106")); // the newest, selected, went

        progress->findChild<QPushButton*>(QStringLiteral("ClearJournalButton"))->click();
        QVERIFY(answerBox(*progress, "Confirm"));
        QVERIFY(loaded.wait(kPatience));
        QVERIFY(journalEntries(driver).empty());
        // With no runs left, a sentence takes the chart's place and there is nothing to export.
        auto* sentence = progress->findChild<QLabel*>(QStringLiteral("ProgressSentence"));
        QVERIFY(sentence->isVisible());
        QVERIFY(sentence->text().startsWith(QStringLiteral("لم تُسجَّل لك أي تجربة بعد")));
        QVERIFY(!progress->findChild<QChartView*>()->isVisible());
        QVERIFY(!progress->findChild<QPushButton*>(QStringLiteral("ExportButton"))->isEnabled());
    }

    // The journal's first problem with a run is told once, and the trainer shows its result
    // all the same.
    void aJournalThatCannotBeMadeIsToldOfOnce()
    {
        const WindowDriver driver;
        // A plain file already has the name the journal's folder needs, so the folder cannot be
        // made and each attempt to record fails.
        writeFile(driver.dataFolder() + QStringLiteral("/lamha"), "a file where the folder should be");
        QSignalSpy problems(keeperOf(driver), &JournalKeeper::problemFound);
        runAndStop(driver, 3, 30);
        QVERIFY(problems.wait(kPatience));
        QCOMPARE(driver.label(control::kResult).section(u'\n', 0, 0), QStringLiteral("212"));
        // Asks again at each call, so the same lambda serves before the box appears, while it is
        // open, and after a second failure.
        const auto told
            = [&driver] { return driver.window().findChildren<MessageDialog*>(QStringLiteral("JournalProblem")); };
        // The result is told first: the box waits until it stands still, so that a screen reader
        // announcing it is not cut short.
        QVERIFY2(told().isEmpty(), "no box while the result blinks");
        // These ticks use up the blinking; on the last one the result stands still and the waiting
        // box may appear.
        driver.fire(control::kBlinkTimer, kBlinkToggles);
        QCOMPARE(told().size(), 1);
        MessageDialog* box = told().first();
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("سجل نتائجك"));
        const QString text = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
        QVERIFY2(text.startsWith(QStringLiteral("تعذر إنشاء المجلد الذي يُحفظ فيه سجل نتائجك:")), qPrintable(text));
        // The folder that could not be made is named, not the file that was to go in it.
        QVERIFY2(text.contains(driver.dataFolder() + QStringLiteral("/lamha\u202C")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("journal.sqlite3")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("لم تُحفظ نتيجة هذه التجربة")), qPrintable(text));
        box->findChild<QPushButton*>()->click();

        runAndStop(driver, 4, 15);
        QVERIFY(problems.wait(kPatience));
        QCOMPARE(driver.label(control::kResult).section(u'\n', 0, 0), QStringLiteral("424"));
        // An answered box may still exist as an object, so the check is that none is visible, not
        // that the list is empty.
        for (MessageDialog* shown : told()) {
            QVERIFY2(!shown->isVisible(), "the problem is told once a session");
        }
    }

    // A journal file that is not a database is renamed, not overwritten, and the run that met it
    // goes into a new file.
    void aDamagedJournalIsSetAsideAndTheRunKeptInAFreshOne()
    {
        const WindowDriver driver;
        const QString folder = driver.dataFolder() + QStringLiteral("/lamha");
        QVERIFY(QDir().mkpath(folder));
        // Plain text is no SQLite file, so opening it as a journal fails although the file itself
        // can be read.
        writeFile(folder + QStringLiteral("/journal.sqlite3"), "notes saved over the journal");
        QSignalSpy problems(keeperOf(driver), &JournalKeeper::problemFound);
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 3, 30); }));
        // Not waited for: the problem must have been reported by the time the run is recorded, as
        // both come from the same attempt.
        QCOMPARE(problems.size(), 1);
        driver.fire(control::kBlinkTimer, kBlinkToggles);
        auto* box = driver.window().findChild<MessageDialog*>(QStringLiteral("JournalProblem"));
        QVERIFY(box != nullptr);
        const QString text = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
        QVERIFY2(text.contains(folder + QStringLiteral("/journal-damaged-1.sqlite3")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("وحُفظت فيه نتيجة هذه التجربة")), qPrintable(text));
        // The bytes set aside are the ones found, so whatever the user had in that file can still
        // be recovered.
        QCOMPARE(fileText(folder + QStringLiteral("/journal-damaged-1.sqlite3")),
            QByteArray("notes saved over the journal"));
        QCOMPARE(journalEntries(driver).size(), std::size_t{1});
    }

    // 14 of 18 right: the journal keeps the check with its run, the table and the chart show it
    // while the window is open, and the export carries it.
    void aFinishedCheckIsKeptWithItsRunShownAndExported()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 5, 30); }));
        clock.nextDay();
        QVERIFY(recordedBy(driver, [&] { sixPageRun(driver); }));
        // Opened before the check is taken, so the later cell and chart checks see the open window
        // update itself, not a fresh reading.
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QCOMPARE(cell(*progress, 0, RunTableModel::Comprehension), QStringLiteral("—"));
        QCOMPARE(cell(*progress, 0, RunTableModel::EffectiveSpeed), QStringLiteral("—"));
        QVERIFY(seriesPoints(*progress, "EffectiveSpeeds").isEmpty());

        QSignalSpy checked(keeperOf(driver), &JournalKeeper::checkRecorded);
        // Four wrong out of 18 leave 14 right: 77.8 percent, kept as 78.
        ComprehensionDialog* dialog = takeCheck(driver, {1, 4, 9, 16});
        QVERIFY(dialog != nullptr);
        QVERIFY(checked.wait(kPatience));
        dialog->close();

        const std::vector<JournalEntry> entries = journalEntries(driver);
        QCOMPARE(entries.size(), std::size_t{2});
        QCOMPARE(entries.front().check, std::nullopt);
        const std::optional<CheckRecord> kept = entries.back().check;
        QVERIFY(kept.has_value());
        QCOMPARE(entries.back().run.totalWords, testing::kSixPageWords);
        QCOMPARE(kept->rightAnswers, std::int64_t{14});
        QCOMPARE(kept->questions, std::int64_t{18});
        QCOMPARE(kept->comprehensionPercent, 78);
        // The effective speed uses the exact share, 14 / 18, not the rounded percentage: 397.174 *
        // 14 / 18 is 308.91, shown as 309, while 78 percent would give 309.80 and show 310.
        QVERIFY2(qAbs(kept->effectiveWordsPerMinute - workedSpeed() * 14 / 18) < 1e-9,
            qPrintable(QString::number(kept->effectiveWordsPerMinute, 'g', 17)));

        QCOMPARE(cell(*progress, 0, RunTableModel::Comprehension), QStringLiteral("78%"));
        QCOMPARE(cell(*progress, 0, RunTableModel::EffectiveSpeed), QStringLiteral("309"));
        QCOMPARE(cell(*progress, 0, RunTableModel::WordsPerMinute), QStringLiteral("397"));
        QCOMPARE(cell(*progress, 1, RunTableModel::Comprehension), QStringLiteral("—"));
        // Only the checked run has a point here, and it stands at the same moment as that run's
        // point in the speed series.
        const QList<QPointF> effective = seriesPoints(*progress, "EffectiveSpeeds");
        QCOMPARE(effective.size(), 1);
        QCOMPARE(
            effective.front(), QPointF(seriesPoints(*progress, "Speeds").back().x(), kept->effectiveWordsPerMinute));

        const QTemporaryDir exports;
        const std::vector<std::string> rows = exportCsv(*progress, exports.filePath(QStringLiteral("تقدمي.csv")));
        // The heading and two runs.
        QCOMPARE(rows.size(), std::size_t{3});
        const QStringList header = fieldsOf(rows.at(0));
        // The effective speed whole, as the window shows it, then to its last digit.
        QCOMPARE(header.mid(header.size() - 3),
            (QStringList{QStringLiteral("نسبة الفهم (%)"), QStringLiteral("السرعة الفعلية (كلمة في الدقيقة)"),
                QStringLiteral("السرعة الفعلية بلا تقريب")}));
        // A run without a check leaves its last three fields empty but keeps the commas, so the
        // columns still line up with the heading.
        const QStringList unchecked = fieldsOf(rows.at(1));
        QCOMPARE(unchecked.size(), header.size());
        QCOMPARE(unchecked.mid(unchecked.size() - 3), (QStringList{QString(), QString(), QString()}));
        const QStringList withCheck = fieldsOf(rows.at(2));
        QCOMPARE(withCheck.size(), header.size());
        QCOMPARE(withCheck.at(withCheck.size() - 3), QStringLiteral("78"));
        QCOMPARE(withCheck.at(withCheck.size() - 2), QStringLiteral("309"));
        // The last column carries the digits unrounded, so it is compared as a number within a
        // small tolerance rather than as text.
        QVERIFY2(qAbs(withCheck.back().toDouble() - workedSpeed() * 14 / 18) < 1e-9, qPrintable(withCheck.back()));
    }

    // The journal could not keep the run: its check, finished after the journal came back, goes
    // nowhere, not even into the run the journal holds by then, and nothing more is told.
    void theCheckOfARunTheJournalCouldNotKeepIsDroppedUntold()
    {
        const WindowDriver driver;
        // The file in the folder's place makes the run's recording fail; removing it later lets
        // the journal work again within the same session.
        const QString blocker = driver.dataFolder() + QStringLiteral("/lamha");
        writeFile(blocker, "a file where the folder should be");
        QSignalSpy problems(keeperOf(driver), &JournalKeeper::problemFound);
        sixPageRun(driver);
        QVERIFY(problems.wait(kPatience));
        driver.fire(control::kBlinkTimer, kBlinkToggles);
        const auto told
            = [&driver] { return driver.window().findChildren<MessageDialog*>(QStringLiteral("JournalProblem")); };
        QCOMPARE(told().size(), 1);
        // The first problem is told and answered here, so that any box found at the end would be a
        // new one.
        told().first()->findChild<QPushButton*>()->click();

        QVERIFY(QFile::remove(blocker));
        // Another run enters the journal while the trainer still holds its unrecorded one. Its id
        // is kept to show that the check did not land on it.
        std::int64_t other = 0;
        {
            // The inner block closes this Journal before the trainer's own thread turns to the
            // same file.
            Journal journal(journalFile(driver));
            other = journal.add({kFirstMorning, kCairoSummer}, RunRecord{}).value.value_or(-1);
        }
        QVERIFY(other > 0);
        // Never expected to fire. A count of zero means something only after openProgress below
        // has shown that the keeper got past the check.
        QSignalSpy checked(keeperOf(driver), &JournalKeeper::checkRecorded);
        ComprehensionDialog* dialog = takeCheck(driver, {});
        QVERIFY(dialog != nullptr);
        dialog->close();
        // Tasks are done in order: once the journal is read, the check's task is behind it.
        QVERIFY(openProgress(driver) != nullptr);

        QCOMPARE(checked.size(), 0);
        const std::vector<JournalEntry> entries = journalEntries(driver);
        QCOMPARE(entries.size(), std::size_t{1});
        QCOMPARE(entries.front().id, other);
        QCOMPARE(entries.front().check, std::nullopt);
        QCOMPARE(problems.size(), 1);
        // Deletion by deleteLater waits for the event loop; forced here, or the box answered
        // earlier would still be found and counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the box answered goes
        QVERIFY2(told().isEmpty(), "no second box");
    }

    // Starts from an empty journal, so the first run has to replace the sentence with the table
    // and chart, and the second to add to them.
    void aRunStoppedWhileItIsOpenJoinsIt()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        // isVisibleTo() asks whether the sentence would show along with its window, so the answer
        // does not depend on the window being on the screen yet.
        QVERIFY(progress->findChild<QLabel*>(QStringLiteral("ProgressSentence"))->isVisibleTo(progress));
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 7, 60); }));
        QCOMPARE(tableRows(*progress), 1);
        clock.nextDay();
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 2, 30); }));
        // Read straight after the recording without opening the window again: the row arrives with
        // the recorded signal.
        QCOMPARE(tableRows(*progress), 2);
        QCOMPARE(cell(*progress, 0, 6), QStringLiteral("212"));
        QCOMPARE(seriesPoints(*progress, "Speeds").size(), 2);
        QVERIFY(progress->findChild<QChartView*>()->isVisibleTo(progress));
    }
    // A check of 78 % makes the run's effective speed the best; a faster run understood at 60 %
    // is not. Speeds are whole numbers in the summary, the table and the tips.
    void theBestIsTheFastestEffectiveSpeedUnderstoodWell()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        // Understood at 60 percent, under the 70 the summary asks for. Its effective speed of 420
        // is higher than the other run's 309, so only the percentage keeps it from being the best.
        QVERIFY(writeRun(driver, {kFirstMorning - kDay, kCairoSummer}, 4, 700.4, 60));
        QVERIFY(recordedBy(driver, [&] { sixPageRun(driver); }));
        ComprehensionDialog* dialog = takeCheck(driver, {1, 4, 9, 16});
        QVERIFY(dialog != nullptr);
        QSignalSpy loaded(keeperOf(driver), &JournalKeeper::loaded);
        dialog->close();
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        // The average takes in both runs, whatever was understood: (700.4 + 397.17) / 2 is 548.79,
        // shown as 549.
        QCOMPARE(labelText(*progress, "ProgressSummary"),
            QStringLiteral("أفضل سرعة فعلية: 309 كلمة في الدقيقة، يوم 3 مايو 2024.\n"
                           "متوسط تجاربك: 549 كلمة في الدقيقة.   عدد التجارب المسجلة: 2."));
        const QList<QPointF> best = seriesPoints(*progress, "BestRun");
        QCOMPARE(best.size(), 1);
        // The star lies exactly on the last effective-speed point, which is today's run.
        QCOMPARE(best.front(), seriesPoints(*progress, "EffectiveSpeeds").back());
        QCOMPARE(cell(*progress, 1, RunTableModel::WordsPerMinute), QStringLiteral("700"));
        QCOMPARE(cell(*progress, 1, RunTableModel::EffectiveSpeed), QStringLiteral("420"));
        // The chart runs from the oldest to the newest, so point 1 is today's run, while in the
        // table the same index is yesterday's.
        QCOMPARE(tipOver(*progress, "Speeds", 1),
            QStringLiteral("3 مايو 2024، 09:00\nسرعتك في كل تجربة: 397 كلمة في الدقيقة"));
        QCOMPARE(tipOver(*progress, "BestRun", 0),
            QStringLiteral("3 مايو 2024، 09:00\nأفضل سرعة فعلية: 309 كلمة في الدقيقة"));
        // 78 %: the same option, named by its caption's number; checked yesterday and today.
        const QString next = labelText(*progress, "ProgressNextStep");
        // The check's 78 percent falls short of the 80 needed to move on. The run was made with
        // option 8, whose caption reads 05.
        QVERIFY2(next.startsWith(QStringLiteral(
                     "خطوتك التالية: فهمت 78% في آخر اختبار، فابقَ على خيار السرعة «05» حتى تفهم 80% أو أكثر.\n")),
            qPrintable(next));
        // One run was stamped a day before kFirstMorning and one on that day, which makes two days
        // in a row.
        QVERIFY2(next.endsWith(QStringLiteral("\nأيام تدريبك المتتالية: 2.")), qPrintable(next));
        QCOMPARE(progress->findChild<QTableView*>()->model()->headerData(RunTableModel::Speed, Qt::Horizontal),
            QVariant(QStringLiteral("خيار السرعة")));
    }

    // Nineteen runs about 200 and one of 5000: the axis fits the nineteen, the one stands on the
    // edge and its tip tells its figure; twenty runs name the average of the last five.
    void anExceptionalRunStandsOnTheEdgeWithItsFigureInItsTip()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        constexpr int kRuns = 20;
        constexpr int kExceptional = 7;
        for (int run = 0; run < kRuns; ++run) {
            // The ordinary runs lie between 200 and 219. Stamps go from twenty days before
            // kFirstMorning to one day before it, in the order of the index.
            const double speed = run == kExceptional ? 5000 : 200 + run;
            QVERIFY(writeRun(driver, {kFirstMorning + (run - kRuns) * kDay, kCairoSummer}, 3, speed));
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        auto* axis = qobject_cast<QValueAxis*>(chartAxis(*progress, "WordsPerMinute"));
        QVERIFY(axis != nullptr);
        QVERIFY2(axis->max() < 500, qPrintable(QString::number(axis->max())));
        const QList<QPointF> speeds = seriesPoints(*progress, "Speeds");
        // The point is drawn at the axis's upper end instead of at 5000, so the other nineteen
        // keep their spread.
        QCOMPARE(speeds.at(kExceptional).y(), axis->max());
        QVERIFY(std::all_of(
            speeds.begin(), speeds.end(), [axis](const QPointF& point) { return point.y() <= axis->max(); }));
        // The tip must look the figure up from the run; the point's own height is only the clamped
        // value.
        QVERIFY2(tipOver(*progress, "Speeds", kExceptional).endsWith(QStringLiteral(": 5000 كلمة في الدقيقة")),
            qPrintable(QToolTip::text()));
        QCOMPARE(labelText(*progress, "MovingAverageName"), QStringLiteral("متوسط آخر خمس تجارب"));
        // The last five runs are 215 to 219, so their average is 217. The exceptional run, the
        // eighth of twenty, is long out of it.
        QVERIFY(labelText(*progress, "ProgressSummary").contains(QStringLiteral("\nمتوسط آخر خمس تجارب: 217 كلمة")));
    }

    // From the right: the run's speed, the effective speed; under them the average, the best.
    void theLegendReadsFromTheRight()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        // The check of 90 percent is what gives this chart an effective speed and a best run, and
        // so all four entries of the legend.
        QVERIFY(writeRun(driver, {kFirstMorning - kDay, kCairoSummer}, 4, 300, 90));
        QVERIFY(writeRun(driver, {kFirstMorning, kCairoSummer}, 4, 320));
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        // The chart library's own markers must be hidden; the legend is made of labels, whose
        // order and place the window controls.
        const QList<QLegendMarker*> markers = progress->findChild<QChartView*>()->chart()->legend()->markers();
        QVERIFY(
            std::none_of(markers.begin(), markers.end(), [](QLegendMarker* marker) { return marker->isVisible(); }));
        // Gives a label's rectangle in the progress window's coordinates, so labels with different
        // parents can be compared. A hidden or unknown label gives an invalid rectangle, which the
        // loop below rejects.
        const auto place = [progress](const char* name) {
            auto* label = progress->findChild<QLabel*>(QString::fromLatin1(name));
            return label == nullptr || !label->isVisible() ? QRect()
                                                           : QRect(label->mapTo(progress, QPoint()), label->size());
        };
        const QRect speed = place("SpeedsName");
        const QRect effective = place("EffectiveSpeedsName");
        const QRect average = place("MovingAverageName");
        const QRect best = place("BestRunName");
        for (const QRect& entry : {speed, effective, average, best}) {
            QVERIFY(entry.isValid());
        }
        // Read from the right, the first entry has the larger x: its left edge lies beyond the
        // right edge of the second.
        QVERIFY(speed.left() > effective.right());
        QCOMPARE(speed.top(), effective.top());
        QVERIFY(average.top() > speed.bottom());
        QVERIFY(average.left() > best.right());
        // With only two runs there are no last five to speak of, so the name is that of a plain
        // average.
        QCOMPARE(labelText(*progress, "MovingAverageName"), QStringLiteral("متوسط تجاربك"));
    }

    void runsOfOneDayShowTheirTimes()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        // Stamped at 09:00, 11:00 and 14:00 on the same day.
        for (const std::int64_t hour : {0, 2, 5}) {
            QVERIFY(writeRun(driver, {kFirstMorning + hour * kHour, kCairoSummer}, 4, 250));
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        auto* dates = qobject_cast<QDateTimeAxis*>(chartAxis(*progress, "Dates"));
        QVERIFY(dates != nullptr);
        // A date would be the same at each mark, so the axis shows times and its title carries the
        // day.
        QCOMPARE(dates->format(), QStringLiteral("HH:mm"));
        QCOMPARE(dates->titleText(), QStringLiteral("وقت التجربة، يوم 3 مايو 2024"));
        const QString description = progress->findChild<QChartView*>()->accessibleDescription();
        // The chart's accessible description must give in words what the picture shows: the span,
        // the count, the average and the trend.
        QVERIFY2(
            description.startsWith(QStringLiteral("تجارب يوم 3 مايو 2024، من الساعة 09:00 إلى الساعة 14:00، عددها 3.")),
            qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("متوسط تجاربك: 250 كلمة في الدقيقة.")), qPrintable(description));
        QVERIFY2(description.endsWith(QStringLiteral("قريبة منها في تجاربك الأولى.")), qPrintable(description));
    }

    // Enter in either confirmation goes back; the boxes name a run as "تجربة".
    void enterInAConfirmationDeletesNothing()
    {
        const WindowDriver driver;
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 6, 30); }));
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        auto* table = progress->findChild<QTableView*>();
        QTest::mouseClick(
            table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
        progress->findChild<QPushButton*>(QStringLiteral("DeleteRunButton"))->click();
        MessageDialog* box = shownBox(*progress);
        QVERIFY(box != nullptr);
        QVERIFY2(box->findChild<QLabel*>(QStringLiteral("MessageText"))
                     ->text()
                     .startsWith(QStringLiteral("هل تريد أن تحذف من سجلك تجربة يوم ")),
            qPrintable(box->findChild<QLabel*>(QStringLiteral("MessageText"))->text()));
        // The default button is the one Enter presses, so Cancel has to hold that place in a
        // question that deletes.
        QVERIFY(box->findChild<QPushButton*>(QStringLiteral("Cancel"))->isDefault());
        // The key goes to whatever has the focus; sent before the box has it, it would land in the
        // window behind.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == box);
        // Return here and the keypad's Enter in the second box: Qt reports them as different keys,
        // and both must go back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!box->isVisible());
        progress->findChild<QPushButton*>(QStringLiteral("ClearJournalButton"))->click();
        box = shownBox(*progress);
        QVERIFY(box != nullptr);
        QVERIFY(box->findChild<QLabel*>(QStringLiteral("MessageText"))
                    ->text()
                    .contains(QStringLiteral("لا يمكن التراجع عن المسح؛ يمكنك تصدير السجل إلى ملف قبل ذلك.")));
        QTRY_VERIFY(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(!box->isVisible());
        // Tasks are done in order: once the journal is read again, nothing was removed before it.
        QSignalSpy loaded(keeperOf(driver), &JournalKeeper::loaded);
        // Asks for one more reading, which is queued behind any deletion a box might have started.
        // Its answer therefore shows that such a deletion would already be done when the entries
        // are counted.
        keeperOf(driver)->load(RunTableModel::kPageRuns);
        QVERIFY(loaded.wait(kPatience));
        QCOMPARE(journalEntries(driver).size(), std::size_t{1});
    }

    void theExportDialogOpensInDocumentsOrHome()
    {
        const WindowDriver driver;
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 6, 30); }));
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        // A configuration folder of the test's own, so the documents folder is read from a file
        // written here and the user's settings are not touched.
        const QTemporaryDir configuration;
        const QTemporaryDir documents;
        const QByteArray savedConfiguration = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
        // Points the documents folder at a path, opens the export dialog, and returns the folder
        // it starts in, or an empty string when no dialog came up.
        const auto folderOffered = [progress](const QString& named) {
            writeFile(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("user-dirs.dirs")),
                QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(named).toUtf8());
            progress->findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
            auto* dialog = progress->findChild<QFileDialog*>(QStringLiteral("ExportDialog"));
            QString offered = dialog == nullptr ? QString() : QDir(dialog->directory()).absolutePath();
            if (dialog != nullptr) {
                dialog->close();
                // Deleted at once, or the second call would find this dialog again by its name and
                // report the first folder.
                delete dialog;
            }
            return offered;
        };
        const QString there = folderOffered(documents.path());
        // The named folder was never made, so the dialog is expected to fall back to the home
        // folder.
        const QString missing = folderOffered(documents.filePath(QStringLiteral("gone")));
        // Restored before the comparisons, because a failing QCOMPARE returns from the test and
        // would leave the changed value to the tests after it.
        qputenv("XDG_CONFIG_HOME", savedConfiguration);
        QCOMPARE(there, QDir(documents.path()).absolutePath());
        QCOMPARE(missing, QDir::home().absolutePath());
    }

    // The reason is the window's own, in Arabic, and a screen reader hears it too.
    void aFailedExportIsToldInArabic()
    {
        const WindowDriver driver;
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 6, 30); }));
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        const QTemporaryDir exports;
        // The target's folder does not exist, so the file cannot be opened for writing.
        exportCsv(*progress, exports.filePath(QStringLiteral("no-such-folder/تقدمي.csv")));
        auto* box = progress->findChild<MessageDialog*>(QStringLiteral("ExportFailure"));
        QVERIFY(box != nullptr);
        QString text = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
        QVERIFY2(text.startsWith(QStringLiteral("تعذر حفظ الملف:\n")), qPrintable(text));
        // The path is the one part that may hold Latin letters. With it taken out, any letter left
        // over would come from a system message shown untranslated.
        text.remove(exports.filePath(QStringLiteral("no-such-folder/تقدمي.csv")));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
        const QString announced = progress->findChild<QWidget*>(QStringLiteral("ProgressAnnouncer"))->accessibleName();
        QVERIFY2(announced.startsWith(QStringLiteral("تعذر تصدير سجلك.")), qPrintable(announced));
    }

    // A run of the program's passages is named by its set's title, as the journal recorded it.
    void aRunOfTheProgramsPassagesIsNamedByItsSet()
    {
        const WindowDriver driver;
        // Two different sets, so a cell that named one fixed title for every run would fail.
        for (const std::size_t set : {std::size_t{1}, std::size_t{3}}) {
            RunRecord run;
            run.source = TextSource::BuiltInPassages;
            run.textTitle = BuiltInPassages::set(set).identity().title;
            run.textFingerprint = BuiltInPassages::set(set).identity().fingerprint;
            QVERIFY(writeRun(driver, {kFirstMorning + static_cast<std::int64_t>(set) * kHour, kCairoSummer}, 2, 120,
                std::nullopt, run));
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QStringList cells = {cell(*progress, 0, RunTableModel::Source), cell(*progress, 1, RunTableModel::Source)};
        // Sorted so that the comparison is about the names alone, not about which run stands first
        // in the table.
        cells.sort();
        QCOMPARE(cells,
            QStringList({QStringLiteral("نصوص البرنامج «\u2068صحبة الكتاب\u2069»"),
                QStringLiteral("نصوص البرنامج «\u2068مدن لها تاريخ\u2069»")}));
    }

    // The user's own words read in their own direction inside the Arabic sentence of the cell.
    void anOwnTextOpeningKeepsItsDirection()
    {
        const WindowDriver driver;
        RunRecord own;
        own.source = TextSource::OwnText;
        // Begins with punctuation that has no direction of its own, and holds the quote and
        // semicolon that have a meaning in SQL. It must come back from the journal character for
        // character.
        own.ownTextOpening = u"'); DROP TABLE runs;--";
        own.ownTextWords = 4;
        QVERIFY(writeRun(driver, {kFirstMorning, kCairoSummer}, 2, 120, std::nullopt, own));
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        // The two invisible marks around the opening isolate it: its direction is taken from its
        // first letter, without affecting the Arabic around it.
        QCOMPARE(cell(*progress, 0, RunTableModel::Source),
            QStringLiteral("نصك «\u2068'); DROP TABLE runs;--\u2069»، عدد كلماته 4"));
        // Laid out right to left as the table does, the opening's characters keep their order.
        QTextLayout layout(cell(*progress, 0, RunTableModel::Source));
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QString text = layout.text();
        // Just after a character inside the opening, where the cursor has one place only.
        const auto at
            = [&line, &text](const QString& part) { return line.cursorToX(static_cast<int>(text.indexOf(part)) + 1); };
        // D is the first letter with a direction, so the opening runs from left to right. Without
        // the isolation, the leading quote would follow the paragraph and land on the right.
        QVERIFY2(at(QStringLiteral("'")) < at(QStringLiteral("DROP")), "the quote stands left of DROP");
        QVERIFY2(at(QStringLiteral("DROP")) < at(QStringLiteral("--")), "the dashes stand at the right end");
    }

    // Years of runs: the table has every one, its newest rows whole at once and a row far down
    // once its page has come; the chart draws fewer points than runs, each a run's own, the
    // first and the last run among them and the fastest too; the figures count every run.
    void aLongJournalIsShownAPageAtATimeAndThinnedOnTheChart()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        constexpr int kRuns = 3000;
        constexpr int kFastest = 1234;
        // The first run a year before the others, which follow a minute apart: on the chart
        // they crowd into a few columns of pixels at any scale.
        const auto momentOf = [](int run) {
            // Run 0 is alone at the far left; run 1 is 2999 minutes before kFirstMorning and run
            // 2999 one minute before, so nearly all runs share about two days out of a year.
            return run == 0 ? kFirstMorning - 365 * kDay : kFirstMorning - std::int64_t{kRuns - run} * 60;
        };
        // Ordinary speeds repeat from 200 to 249, so the single 900 stands out and must survive
        // the thinning.
        const auto speedOf = [](int run) { return run == kFastest ? 900.0 : 200.0 + run % 50; };
        // Maps a point's x back to its run. The keys are whole milliseconds, which a double holds
        // exactly at this size, so looking them up by equality works.
        std::map<double, int> runAt;
        {
            // One Journal serves all the writes and is closed by the block before the window opens
            // the file.
            Journal journal(journalFile(driver));
            for (int run = 0; run < kRuns; ++run) {
                RunRecord record;
                // The word count identifies the run: row 0 must show 3999, the newest.
                record.totalWords = 1000 + run;
                record.wordsPerMinute = speedOf(run);
                record.wordsPerMinuteText = formatNumber(record.wordsPerMinute);
                QVERIFY(journal.add({momentOf(run), kCairoSummer}, record).done());
                runAt.emplace(1000.0 * static_cast<double>(momentOf(run)), run);
            }
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        QCOMPARE(tableRows(*progress), kRuns);
        QCOMPARE(cell(*progress, 0, RunTableModel::Words), QString::number(1000 + kRuns - 1));
        constexpr int kFarRow = 2500; // the run numbered 499 from the oldest
        // Row 2500 is run 499. The date comes from the figures loaded for every run, while the
        // words, 1499, arrive only with the row's page, so the next check polls.
        QVERIFY2(!cell(*progress, kFarRow, RunTableModel::Date).isEmpty(), "the figures need no page");
        QTRY_COMPARE(cell(*progress, kFarRow, RunTableModel::Words), QString::number(1000 + kRuns - 1 - kFarRow));
        QVERIFY(labelText(*progress, "ProgressSummary").endsWith(QStringLiteral("عدد التجارب المسجلة: 3000.")));

        const QList<QPointF> speeds = seriesPoints(*progress, "Speeds");
        // Fewer than 300 points for 3000 runs, as the crowded days fall into few columns.
        QVERIFY2(!speeds.isEmpty() && speeds.size() < kRuns / 10, qPrintable(QString::number(speeds.size())));
        auto* axis = qobject_cast<QValueAxis*>(chartAxis(*progress, "WordsPerMinute"));
        QVERIFY(axis != nullptr);
        QCOMPARE(speeds.front().x(), 1000.0 * static_cast<double>(momentOf(0)));
        QCOMPARE(speeds.back().x(), 1000.0 * static_cast<double>(momentOf(kRuns - 1)));
        QVERIFY2(std::any_of(speeds.begin(), speeds.end(),
                     [&](const QPointF& point) { return runAt.at(point.x()) == kFastest; }),
            "the fastest run is drawn");
        // Each point is a run's own: at its moment, with its figure, or on the edge above.
        for (const QPointF& point : speeds) {
            QVERIFY(runAt.contains(point.x()));
            // Either the run's true speed or, for one beyond the axis, the axis's end; an averaged
            // or invented point would match neither.
            QCOMPARE(point.y(), std::min(speedOf(runAt.at(point.x())), axis->max()));
        }
    }

    // Runs every two hours for most of a year fill every column of the plot: a wider window has
    // more columns to show, and once its resizing has come to rest the chart draws more of them.
    void aWiderChartIsThinnedAnewOnceTheResizingRests()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        constexpr int kRuns = 4000;
        constexpr std::int64_t kApart = std::int64_t{2} * 3600;
        std::map<double, double> speedAt;
        {
            Journal journal(journalFile(driver));
            for (int run = 0; run < kRuns; ++run) {
                RunRecord record;
                // Steps of 37 within 300 scatter the speeds between 200 and 499, so neighbouring
                // runs differ and no single one is exceptional.
                record.wordsPerMinute = 200.0 + (run * 37) % 300;
                record.wordsPerMinuteText = formatNumber(record.wordsPerMinute);
                // 4000 runs two hours apart cover 8000 hours, about 333 days, evenly spread.
                const std::int64_t moment = kFirstMorning - std::int64_t{kRuns - run} * kApart;
                QVERIFY(journal.add({moment, kCairoSummer}, record).done());
                speedAt.emplace(1000.0 * static_cast<double>(moment), record.wordsPerMinute);
            }
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        constexpr int kNarrow = 420;
        progress->resize(kNarrow, progress->height());
        // Longer than a resize takes to come to rest.
        QTest::qWait(500);
        // The count at the narrow width, taken after the chart has settled; the wider window is
        // measured against it.
        const qsizetype narrow = seriesPoints(*progress, "Speeds").size();
        QVERIFY2(narrow > 0 && narrow < kRuns, qPrintable(QString::number(narrow)));

        progress->resize(2 * kNarrow, progress->height());
        // Polls, since the chart waits for the resizing to rest before it thins again; right after
        // resize() it still has the old points.
        QTRY_VERIFY2(seriesPoints(*progress, "Speeds").size() > narrow,
            qPrintable(QString::number(seriesPoints(*progress, "Speeds").size())));
        for (const QPointF& point : seriesPoints(*progress, "Speeds")) {
            QVERIFY(speedAt.contains(point.x()));
            // Compared without clamping, as the speeds lie close enough together for the axis to
            // hold them all.
            QCOMPARE(point.y(), speedAt.at(point.x()));
        }
    }

    // Focus starts on the table; Tab leaves it; Delete there asks; a deletion and an export are
    // told, and the table keeps the focus with the next run selected.
    void theTableLetsTabGoAndTellsWhatWasDone()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        for (const int seconds : {60, 30, 15}) {
            QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 6, seconds); }));
            clock.nextDay();
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        // Focus is given only in an active window, so activation comes before any check of it.
        progress->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(progress));
        auto* table = progress->findChild<QTableView*>();
        QTRY_COMPARE(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != table, "Tab leaves the table");
        // The Tab above has moved the focus away; it is brought back so that Ctrl+Tab too is tried
        // from the table.
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY2(QApplication::focusWidget() != table, "Ctrl+Tab leaves the table");
        for (const char* name : {"ExportButton", "DeleteRunButton", "ClearJournalButton", "CloseButton"}) {
            auto* button = progress->findChild<QPushButton*>(QString::fromLatin1(name));
            // Each button needs a letter for the keyboard and a description for screen readers;
            // the button's name is the message when one lacks either.
            QVERIFY2(!QKeySequence::mnemonic(button->text()).isEmpty(), name);
            QVERIFY2(!button->accessibleDescription().isEmpty(), name);
        }

        QTest::mouseClick(
            table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
        QTest::keyClick(table, Qt::Key_Delete);
        QVERIFY(shownBox(*progress) != nullptr);
        // Set up after the question is open and before it is confirmed, so it catches the reading
        // that follows the deletion.
        QSignalSpy loaded(keeperOf(driver), &JournalKeeper::loaded);
        QVERIFY(answerBox(*progress, "Confirm"));
        QVERIFY(loaded.wait(kPatience));
        QCOMPARE(tableRows(*progress), 2);
        auto* announcer = progress->findChild<QWidget*>(QStringLiteral("ProgressAnnouncer"));
        // Names the run that went, the newest, stamped two days after the first, and how many are
        // left.
        QCOMPARE(announcer->accessibleName(),
            QStringLiteral("حُذفت من سجلك تجربة يوم 5 مايو 2024، 09:00. عدد التجارب الباقية فيه: 2."));
        // The notification role marks the widget as something to be announced, not as a control to
        // move to.
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
        QCOMPARE(progress->focusWidget(), table);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        // The rows below move up, so the next run now stands at index 0 and a second Delete would
        // ask about it.
        QCOMPARE(table->selectionModel()->selectedRows().first().row(), 0);

        const QTemporaryDir exports;
        exportCsv(*progress, exports.filePath(QStringLiteral("تقدمي.csv")));
        // The same announcer now tells of the export, with a count that leaves out the deleted
        // run.
        QVERIFY2(announcer->accessibleName().startsWith(QStringLiteral("صُدِّر سجلك (عدد التجارب: 2) إلى:")),
            qPrintable(announcer->accessibleName()));
        QCOMPARE(QAccessible::queryAccessibleInterface(progress)->role(), QAccessible::Window);
    }
};

} // namespace lamha

// Supplies main() with a QApplication and runs the private slots one by one as tests; a new test
// needs only to be added as a slot.
QTEST_MAIN(lamha::ProgressTest)
#include "ProgressTest.moc"
