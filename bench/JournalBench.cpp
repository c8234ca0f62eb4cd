// Measures the journal where the user meets it, with a journal of many runs in a scratch data
// folder: how long the progress window takes from the click to its first complete frame, the
// first time (the journal opened and checked) and later, and a frame of it as it is resized;
// what recording adds to Stop on the window's thread (a stop whose run is recorded against one
// whose stopwatch stood at zero, which records nothing), how long the record then takes on the
// journal's thread and the longest the window's event loop waited meanwhile, with the progress
// window closed and open; how long an export and the deletion of one run take with the window
// open; the longest that the window's thread kept a person waiting in each of those, measured
// from outside through the X server (WindowPing); the process's resident memory with the
// progress window open; and the file's size. Prints one line per figure, "name value".
// Usage: journal_bench fill FILE RUNS              writes RUNS made-up runs over the days into FILE
//        journal_bench window RUNS [FILLED]        the figures above, with a journal of RUNS runs
//                                                  (a copy of FILLED, when given, made by fill)
//        journal_bench settled RUNS [FILLED]       the first opening alone, clicked once the
//                                                  journal's thread has opened and checked the
//                                                  file after start-up, not at the same moment
//        journal_bench size RUNS                   the size of a journal of RUNS runs
// (the platform comes from QT_QPA_PLATFORM; the waits need an X server).
#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "BoundCompanionWindows.h"
#include "BuiltInPassages.h"
#include "ControlNames.h"
#include "Figures.h"
#include "Journal.h"
#include "JournalKeeper.h"
#include "NumberFormat.h"
#include "ProcessMemory.h"
#include "ProgressWindow.h"
#include "SpeedTable.h"
#include "TrainerWindow.h"
#include "WholeNumber.h"
#include "WindowPing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFirstMoment = 1672563600; // 2023-01-01 09:00 in Cairo
constexpr std::int32_t kCairo = 2 * 3600;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
constexpr int kStops = 100;
constexpr int kOpenings = 20;
constexpr int kResizes = 30;
constexpr std::chrono::milliseconds kPingInterval{5};
// Long enough after a phase for the ping under way to be answered.
constexpr int kSettleMilliseconds = 30;

// The longest wait of the window's thread over a phase, from outside.
class Waits {
public:
    explicit Waits(const QWidget& window) : ping_(window.winId(), kPingInterval) { }

    void begin() { ping_.restart(); }
    // Lets the ping under way come back, then tells the longest wait since begin.
    auto longest() -> double
    {
        QTest::qWait(kSettleMilliseconds);
        return ping_.working() ? ping_.longestMilliseconds() : -1;
    }

private:
    lamha::bench::WindowPing ping_;
};

auto median(std::vector<double> values) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

auto milliseconds(const QElapsedTimer& clock) -> double
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Runs as a learner makes them: a few on most days, slow at first and faster with practice,
// never the same twice. The same runs every time: the generator has a fixed seed.
auto fill(const fs::path& file, int runs) -> bool
{
    lamha::Journal journal(file);
    std::mt19937 random(20240503); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same runs every time
    std::uniform_int_distribution<int> speed(2, 8);
    std::uniform_int_distribution<int> hour(6, 22);
    std::normal_distribution<double> noise(0, 30);
    std::bernoulli_distribution continuous(0.2);
    constexpr double kSlowest = 170;
    constexpr double kGain = 230;
    constexpr int kRunsPerDay = 3;
    // A continuous run stops with nine pages finished, on the built-in text's fourth page.
    constexpr std::int64_t kLastPageOfNine = 4;
    const lamha::TextIdentity& builtIn = lamha::BuiltInPassages::source().identity();
    for (int run = 0; run < runs; ++run) {
        const double progress = static_cast<double>(run) / std::max(1, runs - 1);
        const double wordsPerMinute = std::max(60.0, kSlowest + kGain * progress + noise(random));
        const auto option = static_cast<std::size_t>(speed(random));
        const bool keepsGoing = continuous(random);
        const std::int64_t words = keepsGoing ? 916 : 609;
        lamha::RunRecord record{
            .exercise = lamha::ExerciseKind::Scrolling,
            .speedOption = option,
            .scrollInterval = lamha::kSpeedIntervals.at(option),
            .displayMode = keepsGoing ? lamha::DisplayMode::Continuous : lamha::DisplayMode::SixPages,
            .ending = keepsGoing ? lamha::RunEnding::StopPressed : lamha::RunEnding::StoppedAfterSixPages,
            .pagesFinished = keepsGoing ? 9 : 6,
            .totalWords = words,
            .clockHours = 0,
            .clockMinutes = static_cast<int>(static_cast<double>(words) / wordsPerMinute),
            .clockSeconds = static_cast<int>(static_cast<double>(words) / wordsPerMinute * 60) % 60,
            .wordsPerMinuteText = lamha::formatNumber(wordsPerMinute),
            .wordsPerMinute = wordsPerMinute,
            .source = lamha::TextSource::BuiltInPassages,
            .ownTextWords = 0,
            .ownTextOpening = {},
            .textTitle = builtIn.title,
            .textFingerprint = builtIn.fingerprint,
            .firstPage = 1,
            .lastPage = keepsGoing ? kLastPageOfNine : builtIn.pageCount,
        };
        const std::int64_t day = run / kRunsPerDay;
        const std::int64_t hourOfDay = hour(random);
        const lamha::RecordedAt when{kFirstMoment + day * kDay + (hourOfDay - 9) * kHour, kCairo};
        if (!journal.add(when, record).done()) {
            std::cerr << "the journal refused run " << run << '\n';
            return false;
        }
    }
    // An empty journal is a file too, as the first opening of the progress window leaves it.
    return journal.entries().done();
}

template <typename Control> auto named(lamha::TrainerWindow& window, const char* name) -> Control*
{
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// A run that the stopwatch timed, or not, then Stop; answers how long the click on Stop took.
// The run is at 50 ms a step, an option that Stop clears, so that the next click starts anew.
auto timedStop(lamha::TrainerWindow& window, int stopwatchSeconds) -> double
{
    named<QRadioButton>(window, lamha::control::kSpeedOptions.at(3))->click();
    auto* clock = named<QObject>(window, lamha::control::kClockTimer);
    for (int second = 0; second < stopwatchSeconds; ++second) {
        QMetaObject::invokeMethod(clock, "timeout", Qt::DirectConnection);
    }
    auto* stop = named<QAbstractButton>(window, lamha::control::kStopButton);
    QElapsedTimer timer;
    timer.start();
    stop->click();
    return milliseconds(timer);
}

// How long the event loop of the window's thread waits at most between two turns while the
// journal's thread writes: a timer of 1 ms counts the gaps until the record is written.
auto longestGapUntil(QSignalSpy& written) -> double
{
    QElapsedTimer clock;
    clock.start();
    double last = 0;
    double longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const double now = milliseconds(clock);
        longest = std::max(longest, now - last);
        last = now;
    });
    beat.start(1);
    if (!written.wait(10000)) {
        std::cerr << "a record was not written\n";
    }
    return longest;
}

// Stops with and without a record; the figures are named after where the progress window
// stood: "closed", or "open", where each record also joins what it shows.
void stops(lamha::TrainerWindow& window, lamha::JournalKeeper& keeper, Waits& waits, const std::string& progress)
{
    QSignalSpy written(&keeper, &lamha::JournalKeeper::recorded);
    waits.begin();
    std::vector<double> recorded;
    std::vector<double> unrecorded;
    std::vector<double> writing;
    std::vector<double> gaps;
    for (int stop = 0; stop < kStops; ++stop) {
        unrecorded.push_back(timedStop(window, 0));
        QElapsedTimer clock;
        clock.start();
        recorded.push_back(timedStop(window, 40));
        gaps.push_back(longestGapUntil(written));
        writing.push_back(milliseconds(clock));
        // What the window does once the record is in, the open progress window's update.
        QApplication::processEvents();
    }
    const std::string where = "_progress_" + progress;
    lamha::bench::printFigure("stop_without_record_median_ms" + where, median(unrecorded), 3);
    lamha::bench::printFigure("stop_with_record_median_ms" + where, median(recorded), 3);
    lamha::bench::printFigure("stop_record_adds_median_ms" + where, median(recorded) - median(unrecorded), 3);
    lamha::bench::printFigure("record_written_median_ms" + where, median(writing), 2);
    lamha::bench::printFigure(
        "record_written_longest_ms" + where, *std::max_element(writing.begin(), writing.end()), 2);
    lamha::bench::printFigure(
        "event_loop_gap_while_writing_longest_ms" + where, *std::max_element(gaps.begin(), gaps.end()), 2);
    lamha::bench::printFigure("stops_longest_wait_ms" + where, waits.longest(), 1);
}

// From the click on the progress button to the window's first whole frame: the journal read,
// the chart and the table filled and drawn.
auto openProgress(lamha::TrainerWindow& window, lamha::JournalKeeper& keeper) -> double
{
    QSignalSpy loaded(&keeper, &lamha::JournalKeeper::loaded);
    QElapsedTimer clock;
    clock.start();
    named<QAbstractButton>(window, lamha::control::kProgressButton)->click();
    if (!loaded.wait(10000)) {
        std::cerr << "the progress window never got the runs\n";
    }
    auto* progress = window.findChild<lamha::ProgressWindow*>();
    progress->repaint();
    const double opened = milliseconds(clock);
    if (progress->findChild<QTableView*>()->model()->rowCount() == 0) {
        std::cerr << "the progress window shows no runs\n";
    }
    return opened;
}

// Waits until the journal's thread has done what start-up gave it (it opens and checks the
// file once the window is up, to read the text chosen last time): a task given after those is
// answered after them.
void settle(lamha::JournalKeeper& keeper)
{
    bool answered = false;
    keeper.perform(
        [&answered](lamha::Journal& /*journal*/) { return std::function<void()>([&answered] { answered = true; }); });
    if (!QTest::qWaitFor([&answered] { return answered; }, 10000)) {
        std::cerr << "the journal's thread never answered\n";
    }
    QTest::qWait(200);
}

void closeProgress(lamha::TrainerWindow& window)
{
    window.findChild<lamha::ProgressWindow*>()->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void progress(lamha::TrainerWindow& window, lamha::JournalKeeper& keeper, Waits& waits)
{
    std::vector<double> openings;
    std::vector<double> openingWaits;
    for (int opening = 0; opening < kOpenings; ++opening) {
        waits.begin();
        openings.push_back(openProgress(window, keeper));
        openingWaits.push_back(waits.longest());
        if (opening == 0) {
            // Settled: the rows in view read, the chart drawn.
            QTest::qWait(200);
            lamha::bench::printFigure("resident_mib_progress_open", lamha::bench::statusMebibytes("VmRSS"), 1);
        }
        if (opening + 1 < kOpenings) {
            closeProgress(window);
        }
    }
    lamha::bench::printFigure("progress_first_opening_ms", openings.front(), 1);
    lamha::bench::printFigure(
        "progress_opening_median_ms", median(std::vector<double>(openings.begin() + 1, openings.end())), 1);
    lamha::bench::printFigure("progress_first_opening_longest_wait_ms", openingWaits.front(), 1);
    lamha::bench::printFigure(
        "progress_later_openings_longest_wait_ms", *std::max_element(openingWaits.begin() + 1, openingWaits.end()), 1);

    auto* shown = window.findChild<lamha::ProgressWindow*>();
    std::vector<double> frames;
    const QSize first = shown->size();
    waits.begin();
    for (int resize = 0; resize < kResizes; ++resize) {
        shown->resize(first + QSize(resize * 7, resize * 5));
        QElapsedTimer clock;
        clock.start();
        shown->repaint();
        frames.push_back(milliseconds(clock));
        QApplication::processEvents();
    }
    lamha::bench::printFigure("progress_resized_frame_median_ms", median(frames), 1);
    lamha::bench::printFigure("progress_resized_frame_longest_ms", *std::max_element(frames.begin(), frames.end()), 1);
    lamha::bench::printFigure("progress_resizing_longest_wait_ms", waits.longest(), 1);
    shown->resize(first);
}

// An export of the whole journal and the deletion of its newest run, each from the click that
// settles it (the file chosen, the deletion confirmed) to the window showing what it came to.
void exportAndDelete(lamha::ProgressWindow& progress, lamha::JournalKeeper& keeper, Waits& waits, const QString& file)
{
    QSignalSpy exported(&keeper, &lamha::JournalKeeper::exported);
    progress.findChild<QPushButton*>(QStringLiteral("ExportButton"))->click();
    auto* dialog = progress.findChild<QFileDialog*>(QStringLiteral("ExportDialog"));
    if (dialog == nullptr) {
        std::cerr << "no export was offered\n";
        return;
    }
    waits.begin();
    QElapsedTimer clock;
    clock.start();
    Q_EMIT dialog->fileSelected(file);
    dialog->close();
    if (!exported.wait(60000)) {
        std::cerr << "the export never ended\n";
    }
    lamha::bench::printFigure("export_ms", milliseconds(clock), 1);
    lamha::bench::printFigure("export_longest_wait_ms", waits.longest(), 1);
    lamha::bench::printFigure("export_file_mib", static_cast<double>(QFile(file).size()) / (1 << 20), 2);

    auto* table = progress.findChild<QTableView*>();
    table->selectionModel()->setCurrentIndex(
        table->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    progress.findChild<QPushButton*>(QStringLiteral("DeleteRunButton"))->click();
    QTest::qWait(kSettleMilliseconds);
    QPushButton* confirm = nullptr;
    for (auto* button : progress.findChildren<QPushButton*>(QStringLiteral("Confirm"))) {
        confirm = button->isVisible() ? button : confirm;
    }
    if (confirm == nullptr) {
        std::cerr << "no confirmation was asked for\n";
        return;
    }
    QSignalSpy loaded(&keeper, &lamha::JournalKeeper::loaded);
    waits.begin();
    clock.start();
    confirm->click();
    if (!loaded.wait(60000)) {
        std::cerr << "the journal was not read again after the deletion\n";
    }
    progress.repaint();
    lamha::bench::printFigure("delete_one_run_ms", milliseconds(clock), 1);
    lamha::bench::printFigure("delete_one_run_longest_wait_ms", waits.longest(), 1);
}

auto journalFileIn(const QTemporaryDir& folder) -> fs::path
{
    return fs::path(folder.path().toStdString()) / "lamha" / "journal.sqlite3";
}

} // namespace

auto main(int argc, char** argv) -> int
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "fill" && argc == 4) {
        const auto runs = lamha::bench::wholeNumber<int>(argv[3]);
        return runs && fill(argv[2], *runs) ? 0 : 1;
    }
    const std::optional<int> asked = argc == 3 || argc == 4 ? lamha::bench::wholeNumber<int>(argv[2]) : std::nullopt;
    if ((mode != "window" && mode != "settled" && mode != "size") || !asked) {
        std::cerr << "usage: journal_bench fill FILE RUNS | window RUNS [FILLED] | settled RUNS [FILLED] | size RUNS\n";
        return 2;
    }
    const int runs = *asked;
    const QTemporaryDir data;
    if (!data.isValid()) {
        return 1;
    }
    // A journal filled before, by fill with the same number of runs, saves the minutes that
    // writing a hundred thousand runs one transaction at a time takes.
    if (argc == 4) {
        fs::create_directories(journalFileIn(data).parent_path());
        fs::copy_file(argv[3], journalFileIn(data));
    } else if (!fill(journalFileIn(data), runs)) {
        return 1;
    }
    if (mode == "size") {
        // Closed, the journal has copied its log back: the file is all there is.
        lamha::bench::printFigure(
            "journal_file_mib", static_cast<double>(fs::file_size(journalFileIn(data))) / (1 << 20), 2);
        lamha::bench::printCount("journal_runs", runs);
        return 0;
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    lamha::setUpApplication(application);
    lamha::TrainerWindow window(lamha::builtInAuthor(), lamha::boundCompanionWindows());
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::cerr << "the window never became active\n";
        return 1;
    }
    auto* keeper = window.findChild<lamha::JournalKeeper*>();
    Waits waits(window);
    if (mode == "settled") {
        settle(*keeper);
        waits.begin();
        lamha::bench::printFigure("progress_first_opening_settled_ms", openProgress(window, *keeper), 1);
        lamha::bench::printFigure("progress_first_opening_settled_longest_wait_ms", waits.longest(), 1);
        return 0;
    }
    progress(window, *keeper, waits);
    closeProgress(window);
    stops(window, *keeper, waits, "closed");
    openProgress(window, *keeper);
    stops(window, *keeper, waits, "open");
    exportAndDelete(*window.findChild<lamha::ProgressWindow*>(), *keeper, waits,
        QDir(data.path()).filePath(QStringLiteral("export.csv")));
    return 0;
}
