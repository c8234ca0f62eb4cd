#include "CheckPartNames.h"
#include "ComprehensionDialog.h"
#include "Journal.h"
#include "JournalKeeper.h"
#include "MessageDialog.h"
#include "ProgressWindow.h"
#include "RunFigures.h"
#include "RunTableModel.h"
#include "WindowDriver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace lamha {
namespace {

using testing::WindowDriver;

using testing::kTicksPerPage;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kFirstMorning = 1714716000; // 2024-05-03 09:00 in Cairo
constexpr std::int32_t kCairoSummer = 3 * 3600;
constexpr int kPatience = 10000; // milliseconds a test waits for the journal's thread, at most

// A clock a test sets: the moment each record is stamped with.
struct FakeClock {
    std::shared_ptr<RecordedAt> now = std::make_shared<RecordedAt>(RecordedAt{kFirstMorning, kCairoSummer});

    [[nodiscard]] auto clock() const -> JournalClock
    {
        return {[now = now] { return *now; }};
    }
    void nextDay() const { now->unixSeconds += kDay; }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

auto fileText(const QString& path) -> QByteArray
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

auto keeperOf(const WindowDriver& driver) -> JournalKeeper*
{
    return driver.window().findChild<JournalKeeper*>();
}

auto journalFile(const WindowDriver& driver) -> std::filesystem::path
{
    return std::filesystem::path(driver.dataFolder().toStdString()) / "lamha" / "journal.sqlite3";
}

// What the window's journal holds, read through the journal's own interface.
auto journalEntries(const WindowDriver& driver) -> std::vector<JournalEntry>
{
    Journal journal(journalFile(driver));
    return journal.entries().value.value_or(std::vector<JournalEntry>{});
}

// A run at a speed, timed by the stopwatch for so many seconds, then Stop.
// The result blinks this many times after a stop, then stands still.
constexpr int kBlinkToggles = 10;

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
    QSignalSpy recorded(keeperOf(driver), &JournalKeeper::recorded);
    action();
    return recorded.wait(kPatience);
}

auto progressWindow(const WindowDriver& driver) -> ProgressWindow*
{
    return driver.window().findChild<ProgressWindow*>();
}

// Opens the progress window with its button and waits until it shows the journal.
auto openProgress(const WindowDriver& driver) -> ProgressWindow*
{
    QSignalSpy loaded(keeperOf(driver), &JournalKeeper::loaded);
    driver.click(driver.find<QWidget>(control::kProgressButton));
    if (!loaded.wait(kPatience)) {
        return nullptr;
    }
    return progressWindow(driver);
}

auto seriesPoints(ProgressWindow& window, const char* name) -> QList<QPointF>
{
    for (QAbstractSeries* series : window.findChild<QChartView*>()->chart()->series()) {
        if (series->objectName() == QString::fromLatin1(name)) {
            return qobject_cast<QXYSeries*>(series)->points();
        }
    }
    return {};
}

auto tableRows(ProgressWindow& window) -> int
{
    return window.findChild<QTableView*>(QStringLiteral("RunTable"))->model()->rowCount();
}

auto cell(ProgressWindow& window, int row, int column) -> QString
{
    const QAbstractItemModel* model = window.findChild<QTableView*>(QStringLiteral("RunTable"))->model();
    return model->data(model->index(row, column)).toString();
}

// The speed of the worked run, from its figures: 609 words in 1.533333 minutes.
auto workedSpeed() -> double
{
    return static_cast<double>(testing::kSixPageWords) / 1.533333;
}

// Lets six pages go by at the fastest speed with the stopwatch at 1 min 32 s: the run stops
// by itself and shows 397.173999385652.
void sixPageRun(const WindowDriver& driver)
{
    driver.click(driver.option(8));
    driver.fire(control::kClockTimer, 92);
    driver.fire(control::kScrollTimer, 6 * kTicksPerPage);
}

// Takes the check with its button and answers every question with its digit key, wrong where
// the question's index is in answeredWrong; the check is left showing its outcome.
auto takeCheck(const WindowDriver& driver, const std::set<std::size_t>& answeredWrong) -> ComprehensionDialog*
{
    driver.click(driver.find<QWidget>(control::kCheckButton));
    auto* dialog = driver.window().findChild<ComprehensionDialog*>(QString::fromLatin1(checkpart::kDialog));
    if (dialog == nullptr) {
        return nullptr;
    }
    dialog->activateWindow();
    if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); })) {
        return nullptr;
    }
    const ComprehensionCheck& check = dialog->check();
    while (!check.finished()) {
        const std::size_t question = check.answeredCount();
        const std::size_t right = check.rightChoice(question);
        const std::size_t choice = answeredWrong.contains(question) ? (right + 1) % kAnswersPerQuestion : right;
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(choice)));
    }
    return dialog;
}

// The fields of a CSV row without quoted fields.
auto fieldsOf(const std::string& row) -> QStringList
{
    return QString::fromStdString(row).remove(u'\r').split(u',');
}

auto exportCsv(ProgressWindow& progress, const QString& file) -> std::vector<std::string>
{
    progress.findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
    auto* dialog = progress.findChild<QFileDialog*>(QStringLiteral("ExportDialog"));
    if (dialog == nullptr) {
        return {};
    }
    Q_EMIT dialog->fileSelected(file);
    dialog->close();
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
    const QList<MessageDialog*> boxes = owner.findChildren<MessageDialog*>();
    const auto shown
        = std::find_if(boxes.begin(), boxes.end(), [](const MessageDialog* box) { return box->isVisible(); });
    if (shown == boxes.end()) {
        return false;
    }
    (*shown)->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    return true;
}

} // namespace

class ProgressTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QCOMPARE(driver.label(control::kResult).section(u'\n', 0, 0), QStringLiteral("397.173999385652"));
        const std::vector<JournalEntry> entries = journalEntries(driver);
        QCOMPARE(entries.size(), std::size_t{1});
        const JournalEntry& kept = entries.front();
        QCOMPARE(kept.recordedAt, *clock.now);
        QCOMPARE(kept.run.totalWords, testing::kSixPageWords);
        QCOMPARE(kept.run.wordsPerMinuteText, std::u16string(u"397.173999385652"));
        QCOMPARE(kept.run.pagesFinished, std::int64_t{6});
        QCOMPARE(kept.run.ending, RunEnding::StoppedAfterSixPages);
        QCOMPARE(kept.run.speedOption, std::size_t{8});
        QCOMPARE(kept.run.scrollInterval, testing::kSpeedIntervals[8]);
        QCOMPARE(kept.run.clockMinutes, 1);
        QCOMPARE(kept.run.clockSeconds, 32);
        QCOMPARE(kept.run.source, TextSource::BuiltInPassages);
    }

    // Stops that show no number, or the number of a run already recorded, keep nothing: the
    // only record is the timed run's that follows them.
    void onlyAStopThatShowsANewNumberIsRecorded()
    {
        const WindowDriver driver;
        driver.click(driver.find<QWidget>(control::kStopButton));
        runAndStop(driver, 2, 0, 50);
        QCOMPARE(driver.label(control::kResult), QStringLiteral("\n  كلمة بالدقيقة تقريبا"));
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 4, 30); }));
        driver.click(driver.find<QWidget>(control::kStopButton));
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 1, 45); }));
        const std::vector<JournalEntry> entries = journalEntries(driver);
        QCOMPARE(entries.size(), std::size_t{2});
        QCOMPARE(entries.at(0).run.speedOption, std::size_t{4});
        QCOMPARE(entries.at(1).run.speedOption, std::size_t{1});
    }

    void theProgressWindowShowsTheRunAndClosesWithEscape()
    {
        const WindowDriver driver;
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 3, 30); }));
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        QCOMPARE(progress->windowTitle(), QStringLiteral("تقدمك"));
        QCOMPARE(progress->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!progress->isModal());
        QCOMPARE(tableRows(*progress), 1);
        // 106 words in half a minute.
        QCOMPARE(cell(*progress, 0, 6), QStringLiteral("212"));
        QCOMPARE(cell(*progress, 0, 4), QStringLiteral("106"));
        QCOMPARE(cell(*progress, 0, 1), QStringLiteral("50"));
        QCOMPARE(cell(*progress, 0, 5), QStringLiteral("0:00:30"));
        QCOMPARE(seriesPoints(*progress, "Speeds").size(), 1);

        driver.click(driver.find<QWidget>(control::kProgressButton));
        // One progress window at a time.
        QCOMPARE(driver.window().findChildren<ProgressWindow*>().size(), 1);

        QTest::keyClick(progress->findChild<QTableView*>(), Qt::Key_Escape);
        QTRY_VERIFY(progressWindow(driver) == nullptr);
        QVERIFY2(driver.window().isVisible(), "Esc there closes the progress window, not the trainer");
    }

    void threeDaysGiveThreePointsTheBestAndTheAverage()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        // 106 words in 60, 15 and 30 stopwatch seconds: 106, 424 and 212 words a minute.
        for (const int seconds : {60, 15, 30}) {
            QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 5, seconds); }));
            clock.nextDay();
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        const QList<QPointF> speeds = seriesPoints(*progress, "Speeds");
        QCOMPARE(speeds.size(), 3);
        QCOMPARE(speeds.at(0).y(), 106.0);
        QCOMPARE(speeds.at(1).y(), 424.0);
        QCOMPARE(speeds.at(2).y(), 212.0);
        QCOMPARE(speeds.at(1).x() - speeds.at(0).x(), 1000.0 * kDay);
        QCOMPARE(seriesPoints(*progress, "BestRun"), QList<QPointF>{speeds.at(1)});
        const QList<QPointF> average = seriesPoints(*progress, "MovingAverage");
        QCOMPARE(average.size(), 3);
        QCOMPARE(average.at(0).y(), 106.0);
        QCOMPARE(average.at(1).y(), (106.0 + 424.0) / 2);
        QCOMPARE(average.at(2).y(), (106.0 + 424.0 + 212.0) / 3);
        const QString summary = progress->findChild<QLabel*>(QStringLiteral("ProgressSummary"))->text();
        QVERIFY2(
            summary.contains(QStringLiteral("أفضل نتيجة: 424 كلمة في الدقيقة، يوم 4 مايو 2024.")), qPrintable(summary));
        QVERIFY2(
            summary.contains(QStringLiteral("متوسط آخر خمس تجارب: 247.3 كلمة في الدقيقة.   عدد التجارب المسجلة: 3.")),
            qPrintable(summary));
        QCOMPARE(cell(*progress, 0, 6), QStringLiteral("212")); // newest first
        QCOMPARE(cell(*progress, 0, 0), QStringLiteral("5 مايو 2024، 09:00"));

        const QTemporaryDir exports;
        const QString file = exports.filePath(QStringLiteral("تقدمي.csv"));
        progress->findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
        auto* dialog = progress->findChild<QFileDialog*>(QStringLiteral("ExportDialog"));
        QVERIFY(dialog != nullptr);
        Q_EMIT dialog->fileSelected(file);
        dialog->close();
        std::ifstream csv(std::filesystem::path(file.toStdString()), std::ios::binary);
        std::string header;
        QVERIFY(static_cast<bool>(std::getline(csv, header)));
        QVERIFY(header.starts_with("\xEF\xBB\xBF"));
        std::vector<std::string> rows;
        for (std::string row; std::getline(csv, row);) {
            rows.push_back(row);
        }
        QCOMPARE(rows.size(), std::size_t{3});
        QVERIFY(rows.at(1).find(",424,") != std::string::npos);
    }

    void deletionsAskFirstAndTheEmptyJournalSaysSo()
    {
        const WindowDriver driver;
        for (const int seconds : {60, 30}) {
            QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 6, seconds); }));
        }
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        auto* table = progress->findChild<QTableView*>();
        auto* deleteRun = progress->findChild<QPushButton*>(QStringLiteral("DeleteRunButton"));
        QVERIFY2(!deleteRun->isEnabled(), "nothing selected");
        const QModelIndex newest = table->model()->index(0, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(newest).center());
        QVERIFY(deleteRun->isEnabled());

        deleteRun->click();
        QVERIFY(answerBox(*progress, "Cancel"));
        QCOMPARE(journalEntries(driver).size(), std::size_t{2});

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
        writeFile(driver.dataFolder() + QStringLiteral("/lamha"), "a file where the folder should be");
        QSignalSpy problems(keeperOf(driver), &JournalKeeper::problemFound);
        runAndStop(driver, 3, 30);
        QVERIFY(problems.wait(kPatience));
        QCOMPARE(driver.label(control::kResult).section(u'\n', 0, 0), QStringLiteral("212"));
        const auto told
            = [&driver] { return driver.window().findChildren<MessageDialog*>(QStringLiteral("JournalProblem")); };
        // The result is told first: the box waits until it stands still, so that a screen reader
        // announcing it is not cut short.
        QVERIFY2(told().isEmpty(), "no box while the result blinks");
        driver.fire(control::kBlinkTimer, kBlinkToggles);
        QCOMPARE(told().size(), 1);
        MessageDialog* box = told().first();
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("سجل نتائجك"));
        const QString text = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
        QVERIFY2(text.startsWith(QStringLiteral("تعذر إنشاء المجلد الذي يُحفظ فيه سجل نتائجك:")), qPrintable(text));
        QVERIFY2(text.contains(driver.dataFolder() + QStringLiteral("/lamha/journal.sqlite3")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("لم تُحفظ نتيجة هذه التجربة")), qPrintable(text));
        box->findChild<QPushButton*>()->click();

        runAndStop(driver, 4, 15);
        QVERIFY(problems.wait(kPatience));
        QCOMPARE(driver.label(control::kResult).section(u'\n', 0, 0), QStringLiteral("424"));
        for (MessageDialog* shown : told()) {
            QVERIFY2(!shown->isVisible(), "the problem is told once a session");
        }
    }

    void aDamagedJournalIsSetAsideAndTheRunKeptInAFreshOne()
    {
        const WindowDriver driver;
        const QString folder = driver.dataFolder() + QStringLiteral("/lamha");
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/journal.sqlite3"), "notes saved over the journal");
        QSignalSpy problems(keeperOf(driver), &JournalKeeper::problemFound);
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 3, 30); }));
        QCOMPARE(problems.size(), 1);
        driver.fire(control::kBlinkTimer, kBlinkToggles);
        auto* box = driver.window().findChild<MessageDialog*>(QStringLiteral("JournalProblem"));
        QVERIFY(box != nullptr);
        const QString text = box->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
        QVERIFY2(text.contains(folder + QStringLiteral("/journal-damaged-1.sqlite3")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("وحُفظت فيه نتيجة هذه التجربة")), qPrintable(text));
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
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QCOMPARE(cell(*progress, 0, RunTableModel::Comprehension), QString());
        QVERIFY(seriesPoints(*progress, "EffectiveSpeeds").isEmpty());

        QSignalSpy checked(keeperOf(driver), &JournalKeeper::checkRecorded);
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
        QVERIFY2(qAbs(kept->effectiveWordsPerMinute - workedSpeed() * 14 / 18) < 1e-9,
            qPrintable(QString::number(kept->effectiveWordsPerMinute, 'g', 17)));

        QCOMPARE(cell(*progress, 0, RunTableModel::Comprehension), QStringLiteral("78%"));
        QCOMPARE(cell(*progress, 1, RunTableModel::Comprehension), QString());
        const QList<QPointF> effective = seriesPoints(*progress, "EffectiveSpeeds");
        QCOMPARE(effective.size(), 1);
        QCOMPARE(
            effective.front(), QPointF(seriesPoints(*progress, "Speeds").back().x(), kept->effectiveWordsPerMinute));

        const QTemporaryDir exports;
        const std::vector<std::string> rows = exportCsv(*progress, exports.filePath(QStringLiteral("تقدمي.csv")));
        QCOMPARE(rows.size(), std::size_t{3});
        const QStringList header = fieldsOf(rows.at(0));
        QCOMPARE(header.mid(header.size() - 2),
            (QStringList{QStringLiteral("نسبة الفهم (%)"), QStringLiteral("السرعة الفعلية (كلمة في الدقيقة)")}));
        const QStringList unchecked = fieldsOf(rows.at(1));
        QCOMPARE(unchecked.size(), header.size());
        QCOMPARE(unchecked.mid(unchecked.size() - 2), (QStringList{QString(), QString()}));
        const QStringList withCheck = fieldsOf(rows.at(2));
        QCOMPARE(withCheck.size(), header.size());
        QCOMPARE(withCheck.at(withCheck.size() - 2), QStringLiteral("78"));
        QVERIFY2(qAbs(withCheck.back().toDouble() - workedSpeed() * 14 / 18) < 1e-9, qPrintable(withCheck.back()));
    }

    // The journal could not keep the run: its check, finished after the journal came back, goes
    // nowhere, not even into the run the journal holds by then, and nothing more is told.
    void theCheckOfARunTheJournalCouldNotKeepIsDroppedUntold()
    {
        const WindowDriver driver;
        const QString blocker = driver.dataFolder() + QStringLiteral("/lamha");
        writeFile(blocker, "a file where the folder should be");
        QSignalSpy problems(keeperOf(driver), &JournalKeeper::problemFound);
        sixPageRun(driver);
        QVERIFY(problems.wait(kPatience));
        driver.fire(control::kBlinkTimer, kBlinkToggles);
        const auto told
            = [&driver] { return driver.window().findChildren<MessageDialog*>(QStringLiteral("JournalProblem")); };
        QCOMPARE(told().size(), 1);
        told().first()->findChild<QPushButton*>()->click();

        QVERIFY(QFile::remove(blocker));
        std::int64_t other = 0;
        {
            Journal journal(journalFile(driver));
            other = journal.add({kFirstMorning, kCairoSummer}, RunRecord{}).value.value_or(-1);
        }
        QVERIFY(other > 0);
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the box answered goes
        QVERIFY2(told().isEmpty(), "no second box");
    }

    void aRunStoppedWhileItIsOpenJoinsIt()
    {
        const FakeClock clock;
        const WindowDriver driver(clock.clock());
        ProgressWindow* progress = openProgress(driver);
        QVERIFY(progress != nullptr);
        QVERIFY(progress->findChild<QLabel*>(QStringLiteral("ProgressSentence"))->isVisibleTo(progress));
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 7, 60); }));
        QCOMPARE(tableRows(*progress), 1);
        clock.nextDay();
        QVERIFY(recordedBy(driver, [&] { runAndStop(driver, 2, 30); }));
        QCOMPARE(tableRows(*progress), 2);
        QCOMPARE(cell(*progress, 0, 6), QStringLiteral("212"));
        QCOMPARE(seriesPoints(*progress, "Speeds").size(), 2);
        QVERIFY(progress->findChild<QChartView*>()->isVisibleTo(progress));
    }
};

} // namespace lamha

QTEST_MAIN(lamha::ProgressTest)
#include "ProgressTest.moc"
