// Measures the real window on a real X server: how closely its timers keep their periods,
// speed by speed and over fifty pages, both when a tick arrives and when its step is on the
// screen; what a scroll tick costs the program and the X server against boxes that draw the
// passage, their background or nothing, moved over the picture; whether a capture mid-scroll
// equals a fresh rendering; how long a paste from another X client and the keys typed after it
// take to show, with the count right; and the peak memory at start, after a long run and after
// a big paste. Prints one line per
// figure, "name value". The scale comes from QT_SCALE_FACTOR, as a user's setting does.
// Usage: window_bench MODE [ARGUMENTS]
//   speeds                   one page at each of the nine speeds
//   stopwatch                100 ticks of the stopwatch
//   drift [PAGES]            PAGES continuous pages at the fastest speed (default 50)
//   cost SERVER_PID [lamha | text_see_through | text_opaque | filled_box | empty_box]
//                            processor time per tick of Lamha and of each reference box
//                            (see ReferenceScrollWindow), or of the one named
//   pixels                   captures mid-scroll against fresh renderings
//   paste [SERVER_PID]       pastes from another client and keys through the server (XTest)
//   memory [SECONDS]         peak memory at start, after SECONDS (default 600, ten minutes) of
//                            a continuous run at the fastest speed, and after an 8 MiB paste
#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "BoundCompanionWindows.h"
#include "ControlNames.h"
#include "CpuTime.h"
#include "Figures.h"
#include "FrameWatcher.h"
#include "OtherClientClipboard.h"
#include "Passages.h"
#include "ProcessMemory.h"
#include "QtText.h"
#include "ReadingBox.h"
#include "ReferenceScrollWindow.h"
#include "RunConstants.h"
#include "SpeedTable.h"
#include "SteadyTimer.h"
#include "TickTimes.h"
#include "TrainerWindow.h"
#include "TypingDriver.h"
#include "WholeNumber.h"
#include "XTestKeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using lamha::bench::printCount;
using lamha::bench::printFigure;

constexpr const auto& kIntervals = lamha::kSpeedIntervals;
constexpr std::size_t kFastestSpeed = kIntervals.size() - 1;
constexpr int kTicksPerPage = (lamha::kHomePosition - lamha::kEndPosition) / lamha::kStep;
constexpr int kClockTicks = 100;
constexpr int kDriftPages = 50;
constexpr int kMemorySeconds = 600;
constexpr std::size_t kMebibyteOfUtf16 = std::size_t{1} << 19U; // characters
constexpr int kKeysTyped = 40;
constexpr int kHeartbeatMilliseconds = 20;

template <typename Control> auto named(const QWidget& window, const char* name) -> Control*
{
    return window.findChild<Control*>(QString::fromLatin1(name));
}

auto percentile(std::vector<double> values, double fraction) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1)));
}

// Handles events until the condition holds.
void await(const std::function<bool()>& condition)
{
    QTimer heartbeat; // so that the wait wakes up to look even when nothing else happens
    heartbeat.start(kHeartbeatMilliseconds);
    while (!condition()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void stop(const QWidget& window)
{
    named<QAbstractButton>(window, lamha::control::kStopButton)->click();
}

// Lateness of each tick against its place on the run's grid, click + n × interval.
auto lateness(const std::vector<double>& stamps, double interval, std::size_t ticks) -> std::vector<double>
{
    std::vector<double> late;
    late.reserve(ticks);
    for (std::size_t tick = 0; tick < ticks; ++tick) {
        late.push_back(stamps.at(tick) - static_cast<double>(tick + 1) * interval);
    }
    return late;
}

void printLateness(const std::string& name, const std::vector<double>& late)
{
    printFigure(name + "_median_ms", percentile(late, 0.5), 3);
    printFigure(name + "_p99_ms", percentile(late, 0.99), 3);
    printFigure(name + "_worst_ms", *std::max_element(late.begin(), late.end()), 3);
}

// Runs the scroll timer from a click on a speed option until the given ticks have been shown.
void runTicks(lamha::TrainerWindow& window, std::size_t speed, std::size_t ticks, QElapsedTimer& clock,
    const std::function<void(const lamha::bench::TickTimes&)>& measure)
{
    auto* option = named<QRadioButton>(window, lamha::control::kSpeedOptions.at(speed));
    const lamha::bench::TickTimes times(
        *named<lamha::SteadyTimer>(window, lamha::control::kScrollTimer), window, clock);
    clock.start();
    option->click();
    await([&times, ticks] { return times.shown().size() >= ticks && times.arrived().size() >= ticks; });
    measure(times);
    stop(window);
}

void speeds(lamha::TrainerWindow& window)
{
    for (std::size_t speed = 0; speed < kIntervals.size(); ++speed) {
        const auto interval = static_cast<double>(kIntervals.at(speed));
        const std::string name = "speed_" + std::to_string(kIntervals.at(speed)) + "ms";
        QElapsedTimer clock;
        runTicks(window, speed, kTicksPerPage, clock, [&](const lamha::bench::TickTimes& times) {
            const double expected = kTicksPerPage * interval;
            const double page = times.arrived().at(kTicksPerPage - 1);
            printFigure(name + "_page_ms", page, 2);
            printFigure(name + "_page_error_percent", 100.0 * (page - expected) / expected, 3);
            printFigure(name + "_page_shown_ms", times.shown().at(kTicksPerPage - 1), 2);
            printLateness(name + "_arrival_lateness", lateness(times.arrived(), interval, kTicksPerPage));
            printLateness(name + "_shown_lateness", lateness(times.shown(), interval, kTicksPerPage));
        });
    }
}

void drift(lamha::TrainerWindow& window, int pages)
{
    named<QRadioButton>(window, lamha::control::kContinuousOption)->click();
    const auto interval = static_cast<double>(kIntervals.at(kFastestSpeed));
    const auto ticks = static_cast<std::size_t>(pages) * kTicksPerPage;
    QElapsedTimer clock;
    runTicks(window, kFastestSpeed, ticks, clock, [&](const lamha::bench::TickTimes& times) {
        const double expected = static_cast<double>(ticks) * interval;
        printCount("drift_pages", pages);
        printFigure("drift_expected_ms", expected, 1);
        printFigure("drift_arrived_ms", times.arrived().at(ticks - 1), 2);
        printFigure("drift_shown_ms", times.shown().at(ticks - 1), 2);
        printFigure("drift_ms", times.shown().at(ticks - 1) - expected, 2);
        printFigure("drift_percent", 100.0 * (times.shown().at(ticks - 1) - expected) / expected, 3);
        double worstPageEnd = 0;
        for (std::size_t page = 1; page <= static_cast<std::size_t>(pages); ++page) {
            const double due = static_cast<double>(page * kTicksPerPage) * interval;
            worstPageEnd = std::max(worstPageEnd, times.shown().at(page * kTicksPerPage - 1) - due);
        }
        printFigure("drift_worst_page_end_late_ms", worstPageEnd, 2);
        printLateness("drift_shown_lateness", lateness(times.shown(), interval, ticks));
        printCount("drift_frames", times.frames());
        // The page the trainer shows at the end: the first, and one more for every page done.
        printFigure("drift_trainer_pages_done", window.trainer().pageNumber() - 1, 0);
    });
}

void stopwatch(lamha::TrainerWindow& window)
{
    auto* option = named<QRadioButton>(window, lamha::control::kSpeedOptions.front());
    QElapsedTimer clock;
    const lamha::bench::TickTimes times(*named<lamha::SteadyTimer>(window, lamha::control::kClockTimer), window, clock);
    clock.start();
    option->click();
    await([&times] { return times.shown().size() >= kClockTicks; });
    constexpr double kExpected = kClockTicks * lamha::kClockPeriod;
    printFigure("stopwatch_100_ticks_ms", times.arrived().at(kClockTicks - 1), 1);
    printFigure("stopwatch_error_percent", 100.0 * (times.arrived().at(kClockTicks - 1) - kExpected) / kExpected, 3);
    printFigure("stopwatch_100_ticks_shown_ms", times.shown().at(kClockTicks - 1), 1);
    stop(window);
}

// CPU time per tick of the program and of the X server while ticks run; ticksSoFar counts them.
void measureTickCost(const std::string& name, pid_t server, const std::function<long long()>& ticksSoFar)
{
    constexpr long long kWarmUpTicks = 240;
    constexpr long long kMeasuredTicks = 2400; // ten pages, page turns included
    await([&] { return ticksSoFar() >= kWarmUpTicks; });
    const long long first = ticksSoFar();
    const auto programBefore = lamha::bench::cpuTimeOfProcess(getpid());
    const auto serverBefore = lamha::bench::cpuTimeOfProcess(server);
    QElapsedTimer clock;
    clock.start();
    await([&] { return ticksSoFar() >= first + kMeasuredTicks; });
    const auto ticks = static_cast<double>(ticksSoFar() - first);
    const double program
        = static_cast<double>((lamha::bench::cpuTimeOfProcess(getpid()) - programBefore).count()) / 1e6 / ticks;
    const double xServer
        = static_cast<double>((lamha::bench::cpuTimeOfProcess(server) - serverBefore).count()) / 1e6 / ticks;
    printFigure(name + "_program_ms_per_tick", program, 4);
    printFigure(name + "_server_ms_per_tick", xServer, 4);
    printFigure(name + "_total_ms_per_tick", program + xServer, 4);
    // The time the ticks took against their due time: below 1, the ticks cost more than their period.
    printFigure(name + "_pace", ticks * kIntervals.at(kFastestSpeed) / static_cast<double>(clock.elapsed()), 3);
    std::cout << std::flush;
}

void cost(lamha::TrainerWindow& window, pid_t server, const QString& which)
{
    if (which.isEmpty() || which == QStringLiteral("lamha")) {
        named<QRadioButton>(window, lamha::control::kContinuousOption)->click(); // runs on past page six
        long long ticks = 0;
        const auto counting = QObject::connect(named<lamha::SteadyTimer>(window, lamha::control::kScrollTimer),
            &lamha::SteadyTimer::timeout, [&ticks] { ++ticks; });
        named<QRadioButton>(window, lamha::control::kSpeedOptions.at(kFastestSpeed))->click();
        measureTickCost("lamha", server, [&ticks] { return ticks; });
        QObject::disconnect(counting);
        stop(window);
    }
    window.hide();
    for (const auto& [name, kind] : {std::pair{"text_see_through", lamha::bench::ReferenceBox::SeeThroughText},
             std::pair{"text_opaque", lamha::bench::ReferenceBox::OpaqueText},
             std::pair{"filled_box", lamha::bench::ReferenceBox::FilledBox},
             std::pair{"empty_box", lamha::bench::ReferenceBox::EmptyBox}}) {
        if (!which.isEmpty() && which != QString::fromLatin1(name)) {
            continue;
        }
        lamha::bench::ReferenceScrollWindow reference(window.size(), kind);
        reference.show();
        if (!QTest::qWaitForWindowExposed(&reference)) {
            std::cerr << "the reference window never showed\n";
            return;
        }
        reference.startScrolling(kIntervals.at(kFastestSpeed));
        measureTickCost(name, server, [&reference] { return reference.ticks(); });
    }
}

// Where the X server shows a window, in device pixels of its parent.
auto nativePlace(const QWindow& window) -> QPoint
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ::Window root = 0;
    int left = 0;
    int top = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(x11->display(), window.winId(), &root, &left, &top, &width, &height, &border, &depth);
    return {left, top};
}

// The window drawn from scratch, with the reading box drawn where it is shown. Where a picture
// of it stands in a native window of its own, the box is drawn as it is at rest, at the device
// pixel where the X server shows that window; with alongQt, at the box's place drawn as Qt would
// draw the box there itself, in fractions of a device pixel.
enum class BoxDrawing : std::uint8_t { WherePictureStands, AsQtAtItsPlace };
auto freshDrawing(QWidget& window, lamha::ReadingBox& box, BoxDrawing drawing) -> QImage
{
    QPixmap fresh = window.grab();
    const auto* picture = window.windowHandle()->findChild<QWindow*>();
    if (box.shownPlace() == box.pos() || picture == nullptr) {
        return fresh.toImage().convertToFormat(QImage::Format_RGB32);
    }
    if (drawing == BoxDrawing::AsQtAtItsPlace) {
        QPainter painter(&fresh);
        box.render(&painter, box.shownPlace());
        return fresh.toImage().convertToFormat(QImage::Format_RGB32);
    }
    const qreal ratio = box.devicePixelRatioF();
    QImage rest(qCeil(box.width() * ratio), qCeil(box.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    rest.setDevicePixelRatio(ratio);
    rest.fill(Qt::transparent);
    box.render(&rest, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    rest.setDevicePixelRatio(1);
    QImage image = fresh.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    QPainter painter(&image);
    painter.drawImage(nativePlace(*picture), rest);
    return image;
}

// Captures the screen in the middle of a scroll, at the 5 ms speed, and compares it pixel for
// pixel with a fresh rendering of the window in the same state: whatever the window saves by
// moving pixels instead of drawing them must never leave a stale one behind. The capture is
// taken inside the tick's handling, after the tick's own update has been painted, so no
// other tick comes between the two pictures.
void pixels(lamha::TrainerWindow& window)
{
    // Pages 1 and 2, at each of the four phases a place can have against the device pixels at 1.25.
    static constexpr std::array<long long, 8> kCaptureTicks = {60, 121, 122, 123, 300, 301, 302, 471};
    auto* timer = named<lamha::SteadyTimer>(window, lamha::control::kScrollTimer);
    auto* box = named<lamha::ReadingBox>(window, lamha::control::kReadingBox);
    long long ticks = 0;
    long long lifted = 0;
    long long differingFromQt = 0;
    long long differing = 0;
    long long compared = 0;
    const auto capturing = QObject::connect(timer, &lamha::SteadyTimer::timeout, [&] {
        ++ticks;
        if (std::find(kCaptureTicks.begin(), kCaptureTicks.end(), ticks) == kCaptureTicks.end()) {
            return;
        }
        QApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); // the box's picture's window too
        const QImage screen
            = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const bool pictureStands = box->shownPlace() != box->pos();
        lifted += pictureStands ? 1 : 0;
        const QImage fresh = freshDrawing(window, *box, BoxDrawing::WherePictureStands);
        if (pictureStands) {
            const QImage qtDrawing = freshDrawing(window, *box, BoxDrawing::AsQtAtItsPlace);
            for (int y = 0; y < qtDrawing.height() && screen.size() == qtDrawing.size(); ++y) {
                for (int x = 0; x < qtDrawing.width(); ++x) {
                    differingFromQt += screen.pixel(x, y) != qtDrawing.pixel(x, y) ? 1 : 0;
                }
            }
        }
        if (screen.size() != fresh.size()) {
            std::cerr << "capture " << screen.width() << 'x' << screen.height() << ", rendering " << fresh.width()
                      << 'x' << fresh.height() << '\n';
            differing += static_cast<long long>(fresh.width()) * fresh.height();
            return;
        }
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                differing += screen.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
            }
        }
        compared += static_cast<long long>(fresh.width()) * fresh.height();
        if (qEnvironmentVariableIsSet("LAMHA_BENCH_SAVE_CAPTURES")) {
            screen.save(QStringLiteral("capture-%1-screen.png").arg(ticks));
            fresh.save(QStringLiteral("capture-%1-fresh.png").arg(ticks));
        }
    });
    named<QRadioButton>(window, lamha::control::kSpeedOptions.at(kFastestSpeed))->click();
    await([&ticks] { return ticks >= kCaptureTicks.back(); });
    QObject::disconnect(capturing);
    stop(window);
    printCount("mid_scroll_captures", static_cast<long long>(kCaptureTicks.size()));
    printCount("mid_scroll_pixels_compared", compared);
    printCount("mid_scroll_pixels_differing", differing);
    printCount("mid_scroll_captures_of_the_picture", lifted);
    printCount("mid_scroll_pixels_differing_from_qt_at_the_place", differingFromQt);
}

struct Article {
    QString text;
    long long words = 0; // counted as it is written, not by the program's word counter
};

auto article(std::size_t characters, std::size_t paragraph) -> Article
{
    const QString phrase = QStringLiteral("القراءة غذاء العقول والكتاب خير جليس ");
    constexpr long long kWordsInPhrase = 6;
    Article written;
    written.text.reserve(static_cast<qsizetype>(characters) + static_cast<qsizetype>(paragraph));
    while (static_cast<std::size_t>(written.text.size()) < characters) {
        const auto start = written.text.size();
        while (static_cast<std::size_t>(written.text.size() - start) < paragraph
            && static_cast<std::size_t>(written.text.size()) < characters) {
            written.text += phrase;
            written.words += kWordsInPhrase;
        }
        written.text += QStringLiteral("\r\n");
    }
    return written;
}

// The processor time of the program, the X server and a third process over a stretch.
class ProcessorTimes {
public:
    ProcessorTimes(pid_t server, pid_t other)
        : server_(server), other_(other), program_(lamha::bench::cpuTimeOfProcess(getpid())),
          serverStart_(server > 0 ? lamha::bench::cpuTimeOfProcess(server) : std::chrono::nanoseconds{0}),
          otherStart_(other > 0 ? lamha::bench::cpuTimeOfProcess(other) : std::chrono::nanoseconds{0})
    {
    }

    // In milliseconds, each divided by the steps the stretch held.
    void print(const std::string& name, double steps) const
    {
        const auto since = [steps](std::chrono::nanoseconds start, pid_t process) {
            return static_cast<double>((lamha::bench::cpuTimeOfProcess(process) - start).count()) / 1e6 / steps;
        };
        printFigure(name + "_program_cpu_ms", since(program_, getpid()), 2);
        if (server_ > 0) {
            printFigure(name + "_server_cpu_ms", since(serverStart_, server_), 2);
        }
        if (other_ > 0) {
            printFigure(name + "_clipboard_owner_cpu_ms", since(otherStart_, other_), 2);
        }
    }

private:
    pid_t server_;
    pid_t other_;
    std::chrono::nanoseconds program_;
    std::chrono::nanoseconds serverStart_;
    std::chrono::nanoseconds otherStart_;
};

enum class Before { Replace, Empty };

// Pastes a text from another client into a box (Ctrl+A then Ctrl+V, or into the emptied box),
// then types letters and spaces at its end, key by key through the X server. With a count
// box, the count must be right after every step: the words written, and one more for every
// word begun.
void pasteAndType(lamha::bench::TypingDriver& driver, const std::string& name, const Article& written, Before before,
    bool counted, pid_t server)
{
    using Control = lamha::bench::TypingDriver::Control;
    const auto count = [counted](long long words) { return counted ? std::optional(words) : std::nullopt; };
    long long wrongCounts = 0;
    if (before == Before::Empty) {
        driver.tap(XK_a, Control::Held);
        wrongCounts += driver.step(XK_Delete, Control::Up, count(0)).countRight ? 0 : 1;
    }
    driver.tap(XK_a, Control::Held);
    const lamha::bench::OtherClientClipboard owner(written.text);
    if (!owner.ready()) {
        return;
    }
    lamha::bench::TypingDriver::Step pasted;
    {
        const ProcessorTimes used(server, owner.process());
        pasted = driver.step(XK_v, Control::Held, count(written.words));
        used.print(name + "_paste", 1);
    }
    printFigure(name + "_paste_ms", pasted.milliseconds, 1);
    printCount(name + "_words_written", written.words);
    wrongCounts += pasted.countRight ? 0 : 1;

    std::vector<double> keys;
    long long words = written.words;
    const ProcessorTimes used(server, 0);
    for (int key = 0; key < kKeysTyped; ++key) {
        constexpr int kWordLength = 4; // letters, then a space
        const bool space = key % (kWordLength + 1) == kWordLength;
        words += !space && key % (kWordLength + 1) == 0 ? 1 : 0;
        const auto typed = driver.step(space ? XK_space : XK_Arabic_beh, Control::Up, count(words));
        keys.push_back(typed.milliseconds);
        wrongCounts += typed.countRight && typed.changed ? 0 : 1;
    }
    used.print(name + "_key", kKeysTyped);
    printFigure(name + "_key_median_ms", percentile(keys, 0.5), 2);
    printFigure(name + "_key_worst_ms", *std::max_element(keys.begin(), keys.end()), 2);
    if (counted) {
        printCount(name + "_steps_counted", kKeysTyped + 1 + (before == Before::Empty ? 1 : 0));
        printCount(name + "_steps_with_wrong_count", wrongCounts);
    }
    std::cout << std::flush;
}

struct PasteCase {
    const char* name;
    std::size_t characters;
    std::size_t paragraph;
    Before before;
};

constexpr std::array<PasteCase, 3> kPasteCases = {{
    {"paste_1MiB_paragraphs", kMebibyteOfUtf16, 1000, Before::Replace},
    {"paste_1MiB_one_paragraph", kMebibyteOfUtf16, kMebibyteOfUtf16, Before::Replace},
    {"paste_8MiB_paragraphs_into_empty", 8 * kMebibyteOfUtf16, 1000, Before::Empty},
}};

// Waits until the window is active, has the keyboard and shows the box with the focus.
auto focus(QWidget& window, QPlainTextEdit& box) -> bool
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::cerr << "the window never became active\n";
        return false;
    }
    box.setFocus(Qt::OtherFocusReason);
    return true;
}

void paste(lamha::TrainerWindow& window, lamha::bench::XTestKeyboard& keyboard, pid_t server)
{
    auto* readingBox = named<QPlainTextEdit>(window, lamha::control::kReadingBox);
    if (!focus(window, *readingBox)) {
        return;
    }
    {
        lamha::bench::TypingDriver driver(
            window, *readingBox, named<QLineEdit>(window, lamha::control::kPageWords), keyboard);
        for (const PasteCase& pasteCase : kPasteCases) {
            pasteAndType(driver, pasteCase.name, article(pasteCase.characters, pasteCase.paragraph), pasteCase.before,
                true, server);
        }
    }
    // The same into a bare QPlainTextEdit of the reading box's size, font and wrapping, in a
    // window of its own, with nothing connected to it: what the text widget itself takes.
    window.hide();
    QPlainTextEdit box;
    box.setFont(readingBox->font());
    box.setLayoutDirection(Qt::RightToLeft);
    box.document()->setDefaultTextOption(readingBox->document()->defaultTextOption());
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.resize(readingBox->size());
    box.setPlainText(lamha::toShownText(lamha::kPassages.front()));
    box.show();
    if (!QTest::qWaitForWindowExposed(&box) || !focus(box, box)) {
        return;
    }
    lamha::bench::TypingDriver driver(box, box, nullptr, keyboard);
    for (const PasteCase& pasteCase : kPasteCases) {
        pasteAndType(driver, std::string("bare_") + pasteCase.name, article(pasteCase.characters, pasteCase.paragraph),
            pasteCase.before, false, server);
    }
}

// What the kernel says of this process's memory: the peak resident set (VmHWM) and the resident
// set now (VmRSS), in MiB.
void printMemory(const std::string& name)
{
    printFigure(name + "_peak_resident_mib", lamha::bench::statusMebibytes("VmHWM"), 1);
    printFigure(name + "_resident_mib", lamha::bench::statusMebibytes("VmRSS"), 1);
    std::cout << std::flush;
}

void memory(lamha::TrainerWindow& window, lamha::bench::XTestKeyboard& keyboard, int seconds)
{
    // At start: once a frame has shown the first passage in the box.
    auto* box = named<QPlainTextEdit>(window, lamha::control::kReadingBox);
    QTextDocument passage;
    passage.setPlainText(lamha::toShownText(lamha::kPassages.front()));
    bool shown = false;
    {
        const lamha::bench::FrameWatcher frames(
            window, [&] { shown = shown || box->toPlainText() == passage.toPlainText(); });
        window.update();
        await([&shown] { return shown; });
    }
    printMemory("memory_start");

    named<QRadioButton>(window, lamha::control::kContinuousOption)->click();
    named<QRadioButton>(window, lamha::control::kSpeedOptions.at(kFastestSpeed))->click();
    QElapsedTimer clock;
    clock.start();
    const long long runMilliseconds = static_cast<long long>(seconds) * 1000;
    await([&clock, runMilliseconds] { return clock.elapsed() >= runMilliseconds; });
    const double pages = window.trainer().pageNumber() - 1;
    const auto elapsed = static_cast<double>(clock.elapsed());
    stop(window);
    printCount("memory_run_seconds", seconds);
    printFigure("memory_run_pages_done", pages, 0);
    printFigure("memory_run_pages_due", elapsed / (kTicksPerPage * kIntervals.at(kFastestSpeed)), 1);
    printMemory("memory_run");

    if (!focus(window, *box)) {
        return;
    }
    lamha::bench::TypingDriver driver(window, *box, named<QLineEdit>(window, lamha::control::kPageWords), keyboard);
    using Control = lamha::bench::TypingDriver::Control;
    const Article written = article(8 * kMebibyteOfUtf16, 1000);
    driver.tap(XK_a, Control::Held);
    const lamha::bench::OtherClientClipboard owner(written.text);
    if (!owner.ready()) {
        return;
    }
    const auto pasted = driver.step(XK_v, Control::Held, written.words);
    printCount("memory_paste_count_right", pasted.countRight ? 1 : 0);
    printMemory("memory_paste");
}

} // namespace

auto main(int argc, char** argv) -> int
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString argument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const auto number = [&argument](int otherwise) -> std::optional<int> {
        return argument.isEmpty() ? std::optional(otherwise) : lamha::bench::wholeNumber<int>(argument.toStdString());
    };
    // The keyboard goes first: the application must read the keymap with the keys it adds.
    std::optional<lamha::bench::XTestKeyboard> keyboard;
    if (mode == QStringLiteral("paste") || mode == QStringLiteral("memory")) {
        keyboard.emplace(
            std::vector<lamha::bench::KeySymbol>{XK_Arabic_beh, XK_space, XK_a, XK_v, XK_Delete, XK_Control_L});
        if (!keyboard->works()) {
            return 1;
        }
    }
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
    if (mode == QStringLiteral("speeds")) {
        speeds(window);
    } else if (mode == QStringLiteral("stopwatch")) {
        stopwatch(window);
    } else if (mode == QStringLiteral("drift") && number(kDriftPages).value_or(0) > 0) {
        drift(window, *number(kDriftPages));
    } else if (mode == QStringLiteral("pixels")) {
        pixels(window);
    } else if (mode == QStringLiteral("cost") && number(0).value_or(0) > 0) {
        // A process id of 0 would make the process clock read this program's own time.
        cost(window, *number(0), argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    } else if (mode == QStringLiteral("paste") && number(-1)) {
        paste(window, *keyboard, *number(-1));
    } else if (mode == QStringLiteral("memory") && number(kMemorySeconds).value_or(0) > 0) {
        memory(window, *keyboard, *number(kMemorySeconds));
    } else {
        std::cerr << "usage: window_bench speeds | stopwatch | drift [PAGES] | cost SERVER_PID [lamha | "
                     "text_see_through | text_opaque | filled_box | empty_box] | pixels | paste [SERVER_PID] | memory "
                     "[SECONDS]\n";
        return 2;
    }
    return 0;
}
