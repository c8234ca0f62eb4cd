// Opening a book in the running trainer as a user meets it, through the X server: the file is
// given to the trainer's window as a drop or `lamha FILE` gives it (TrainerWindow::openFiles),
// with the texts window already open, and the time is taken until the line that names the
// book's title and first page is on the screen (ScreenWatcher, reading the X server's pixels).
// Meanwhile a _NET_WM_PING every 5 ms from outside (WindowPinger) gives the longest the
// window's thread kept a person waiting. Memory: resident before, the peak while opening (the
// kernel's high-water mark, reset just before) and resident after.
// A small text is opened first, so that the line's place is known and the faces are loaded;
// the program then goes back to its own passages, and the book is opened.
// Prints one line per figure, "name value". Usage: opening_bench SMALL-TEXT BOOK
#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "BoundCompanionWindows.h"
#include "ControlNames.h"
#include "Figures.h"
#include "ProcessMemory.h"
#include "ScreenWatcher.h"
#include "TrainerWindow.h"
#include "WindowPinger.h"
#include "WindowWaits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {

using lamha::bench::await;
using lamha::bench::named;
using lamha::bench::printCount;
using lamha::bench::printFigure;
using Clock = std::chrono::steady_clock;

constexpr auto kPingPeriod = std::chrono::milliseconds(5);
constexpr int kOpeningDeadlineMilliseconds = 60'000;
constexpr int kSettleMilliseconds = 500;
constexpr int kAfterShownMilliseconds = 300; // pings go on this long after the line shows
// Where the texts window stands, right of the trainer's window, so that it covers nothing the
// watcher reads.
constexpr int kBeside = 40;

// From now on the high-water mark counts from what is resident now (Linux's clear_refs, 5).
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

auto textsWindow() -> QWidget*
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("TextsWindow") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

auto measure(lamha::TrainerWindow& window, const std::filesystem::path& small, const std::filesystem::path& book)
    -> bool
{
    auto* line = named<QLabel>(window, lamha::control::kChosenText);
    window.openFiles({small});
    if (!await([line] { return line->isVisible(); }, kOpeningDeadlineMilliseconds)) {
        std::cerr << "the small text never showed its line\n";
        return false;
    }
    QWidget* texts = textsWindow();
    if (texts == nullptr) {
        std::cerr << "no texts window\n";
        return false;
    }
    texts->move(window.frameGeometry().right() + kBeside, 0);
    named<QAbstractButton>(*texts, "ReadBuiltInButton")->click();
    if (!await([line] { return !line->isVisible(); }, kOpeningDeadlineMilliseconds)) {
        std::cerr << "the line stayed after the built-in passages were chosen\n";
        return false;
    }
    QTest::qWait(kSettleMilliseconds);

    const double ratio = window.devicePixelRatioF();
    const QRect place(line->mapToGlobal(QPoint(0, 0)), line->size());
    lamha::bench::ScreenWatcher watcher;
    lamha::bench::WindowPinger pinger(window.winId(), kPingPeriod);
    if (!watcher.works() || !pinger.works()) {
        return false;
    }
    watcher.arm(qFloor(place.x() * ratio), qFloor(place.y() * ratio), qCeil(place.width() * ratio),
        qCeil(place.height() * ratio));
    QTest::qWait(kSettleMilliseconds);
    printFigure("resident_before_mib", lamha::bench::statusMebibytes("VmRSS"), 1);
    resetPeakMemory();
    pinger.restart();
    const Clock::time_point asked = Clock::now();
    window.openFiles({book});
    const bool shown = await([&watcher] { return watcher.changedAt().has_value(); }, kOpeningDeadlineMilliseconds);
    if (!shown) {
        std::cerr << "the book's line never showed\n";
        return false;
    }
    QTest::qWait(kAfterShownMilliseconds);
    printFigure(
        "opening_to_shown_ms", std::chrono::duration<double, std::milli>(*watcher.changedAt() - asked).count(), 1);
    printFigure("longest_ping_wait_ms", pinger.longestWaitMilliseconds(), 1);
    printCount("pings", pinger.sent());
    printFigure("peak_resident_mib", lamha::bench::statusMebibytes("VmHWM"), 1);
    printFigure("resident_after_mib", lamha::bench::statusMebibytes("VmRSS"), 1);
    std::cerr << "shown: " << line->text().toStdString() << '\n';
    return true;
}

} // namespace

auto main(int argc, char** argv) -> int
{
    if (argc != 3) {
        std::cerr << "usage: opening_bench SMALL-TEXT BOOK\n";
        return 2;
    }
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    lamha::setUpApplication(application);
    lamha::TrainerWindow window(lamha::builtInAuthor(), lamha::boundCompanionWindows());
    window.move(0, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    return measure(window, argv[1], argv[2]) ? 0 : 1;
}
