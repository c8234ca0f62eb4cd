// Measures the real window: how closely its timers keep their periods, what a scroll tick
// costs the program and the X server against a plain text box moved over a picture, whether a
// capture mid-scroll equals a fresh rendering, and how fast a paste and the keystrokes after it
// show their word count. Prints one line per figure, "name value".
// Usage: window_bench timing | cost SERVER_PID [lamha | naive | qt_floor] | pixels | paste
// (the platform comes from QT_QPA_PLATFORM; cost and pixels need a real X server).
#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "ControlNames.h"
#include "CpuTime.h"
#include "Figures.h"
#include "Form1.h"
#include "ReferenceScrollWindow.h"
#include "SteadyTimer.h"
#include "WholeNumber.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::array<int, 9> kIntervals = {80, 70, 60, 50, 40, 30, 20, 10, 5};
constexpr int kTicksPerPage = 240;
constexpr int kClockTicks = 100;
constexpr double kClockTicksExpectedMilliseconds = kClockTicks * 800.0; // the stopwatch's period

auto percentile(std::vector<double> values, double fraction) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1)));
}

// The moments the ticks of one of the window's timers fire, caught as the timer event reaches
// the timer, before the window handles the tick, in milliseconds from a given start.
class TickStamps : public QObject {
public:
    TickStamps(lamha::SteadyTimer& timer, const QElapsedTimer& clock)
        : clock_(clock), inner_(timer.findChild<QTimer*>())
    {
        inner_->installEventFilter(this);
    }
    TickStamps(const TickStamps&) = delete;
    TickStamps(TickStamps&&) = delete;
    auto operator=(const TickStamps&) -> TickStamps& = delete;
    auto operator=(TickStamps&&) -> TickStamps& = delete;
    ~TickStamps() override { inner_->removeEventFilter(this); }

    [[nodiscard]] auto stamps() const -> const std::vector<double>& { return stamps_; }

protected:
    auto eventFilter(QObject* watched, QEvent* event) -> bool override
    {
        if (watched == inner_ && event->type() == QEvent::Timer) {
            stamps_.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    QTimer* inner_;
    std::vector<double> stamps_;
};

// Ticks of one timer of the window, timed from the moment start() (a click) began.
auto timeTicks(lamha::Form1& window, const char* timerName, int ticks, const std::function<void()>& start)
    -> std::vector<double>
{
    auto* timer = window.findChild<lamha::SteadyTimer*>(QString::fromLatin1(timerName));
    QElapsedTimer clock;
    const TickStamps stamps(*timer, clock);
    clock.start();
    start();
    while (static_cast<int>(stamps.stamps().size()) < ticks) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return {stamps.stamps().begin(), stamps.stamps().begin() + ticks};
}

void timing(lamha::Form1& window)
{
    std::vector<double> lateness;
    for (std::size_t speed = 0; speed < kIntervals.size(); ++speed) {
        auto* option = window.findChild<QRadioButton*>(QString::fromLatin1(lamha::control::kSpeedOptions.at(speed)));
        const std::vector<double> stamps
            = timeTicks(window, lamha::control::kScrollTimer, kTicksPerPage, [option] { option->click(); });
        const double expected = kTicksPerPage * kIntervals.at(speed);
        const std::string page = "page_" + std::to_string(kIntervals.at(speed)) + "ms";
        lamha::bench::printFigure(page + "_real_ms", stamps.back(), 2);
        lamha::bench::printFigure(page + "_error_percent", 100.0 * (stamps.back() - expected) / expected, 3);
        // Lateness against the tick's own place on the grid of the run: click + n × interval.
        for (std::size_t tick = 0; tick < stamps.size(); ++tick) {
            lateness.push_back(stamps[tick] - static_cast<double>(tick + 1) * kIntervals.at(speed));
        }
        window.findChild<QWidget*>(QString::fromLatin1(lamha::control::kStopButton))->setFocus();
        QTest::keyClick(window.findChild<QWidget*>(QString::fromLatin1(lamha::control::kStopButton)), Qt::Key_Space);
    }
    lamha::bench::printFigure("tick_lateness_median_ms", percentile(lateness, 0.5), 3);
    lamha::bench::printFigure("tick_lateness_p99_ms", percentile(lateness, 0.99), 3);
    auto* option = window.findChild<QRadioButton*>(QString::fromLatin1(lamha::control::kSpeedOptions[0]));
    const std::vector<double> seconds
        = timeTicks(window, lamha::control::kClockTimer, kClockTicks, [option] { option->click(); });
    lamha::bench::printFigure("stopwatch_100_ticks_ms", seconds.back(), 1);
    lamha::bench::printFigure("stopwatch_error_percent",
        100.0 * (seconds.back() - kClockTicksExpectedMilliseconds) / kClockTicksExpectedMilliseconds, 3);
}

// CPU time per tick of the program and of the X server while ticks run; ticksSoFar counts them.
void measureTickCost(const std::string& name, pid_t server, const std::function<long long()>& ticksSoFar)
{
    constexpr long long kWarmUpTicks = 240;
    constexpr long long kMeasuredTicks = 2400; // ten pages, page turns included
    while (ticksSoFar() < kWarmUpTicks) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const long long first = ticksSoFar();
    const auto programBefore = lamha::bench::cpuTimeOfProcess(getpid());
    const auto serverBefore = lamha::bench::cpuTimeOfProcess(server);
    while (ticksSoFar() < first + kMeasuredTicks) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const auto ticks = static_cast<double>(ticksSoFar() - first);
    const double program
        = static_cast<double>((lamha::bench::cpuTimeOfProcess(getpid()) - programBefore).count()) / 1e6 / ticks;
    const double xServer
        = static_cast<double>((lamha::bench::cpuTimeOfProcess(server) - serverBefore).count()) / 1e6 / ticks;
    lamha::bench::printFigure(name + "_program_ms_per_tick", program, 4);
    lamha::bench::printFigure(name + "_server_ms_per_tick", xServer, 4);
    lamha::bench::printFigure(name + "_total_ms_per_tick", program + xServer, 4);
    std::cout << std::flush;
}

void cost(lamha::Form1& window, pid_t server, const QString& which)
{
    if (which.isEmpty() || which == QStringLiteral("lamha")) {
        window.findChild<QRadioButton*>(QString::fromLatin1(lamha::control::kContinuousOption))
            ->click(); // runs on past page six
        long long ticks = 0;
        const auto counting
            = QObject::connect(window.findChild<lamha::SteadyTimer*>(QString::fromLatin1(lamha::control::kScrollTimer)),
                &lamha::SteadyTimer::timeout, [&ticks] { ++ticks; });
        window.findChild<QRadioButton*>(QString::fromLatin1(lamha::control::kSpeedOptions[8]))->click();
        measureTickCost("lamha", server, [&ticks] { return ticks; });
        QObject::disconnect(counting);
        window.findChild<QToolButton*>(QString::fromLatin1(lamha::control::kStopButton))->click();
    }
    window.hide();
    for (const auto& [name, kind] : {std::pair{"naive", lamha::bench::ReferenceBox::Plain},
             std::pair{"qt_floor", lamha::bench::ReferenceBox::Opaque}}) {
        if (!which.isEmpty() && which != QString::fromLatin1(name)) {
            continue;
        }
        lamha::bench::ReferenceScrollWindow reference(window.size(), kind);
        reference.show();
        if (!QTest::qWaitForWindowExposed(&reference)) {
            std::cerr << "the reference window never showed\n";
            return;
        }
        reference.startScrolling(5);
        measureTickCost(name, server, [&reference] { return reference.ticks(); });
    }
}

// Captures the screen in the middle of a scroll, at the 5 ms speed, and compares it pixel for
// pixel with a fresh rendering of the window in the same state: whatever the window saves by
// moving pixels instead of drawing them must never leave a stale one behind. The capture is
// taken inside the tick's handling, after the tick's own update has been painted, so no
// other tick comes between the two pictures.
void pixels(lamha::Form1& window)
{
    constexpr std::array<long long, 4> kCaptureTicks = {60, 120, 300, 470}; // pages 1 and 2
    auto* timer = window.findChild<lamha::SteadyTimer*>(QString::fromLatin1(lamha::control::kScrollTimer));
    long long ticks = 0;
    long long differing = 0;
    long long compared = 0;
    const auto capturing = QObject::connect(timer, &lamha::SteadyTimer::timeout, [&] {
        ++ticks;
        if (std::find(kCaptureTicks.begin(), kCaptureTicks.end(), ticks) == kCaptureTicks.end()) {
            return;
        }
        QApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
        const QImage screen
            = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    window.findChild<QRadioButton*>(QString::fromLatin1(lamha::control::kSpeedOptions[8]))->click();
    while (ticks < kCaptureTicks.back()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QObject::disconnect(capturing);
    window.findChild<QToolButton*>(QString::fromLatin1(lamha::control::kStopButton))->click();
    lamha::bench::printCount("mid_scroll_captures", static_cast<long long>(kCaptureTicks.size()));
    lamha::bench::printCount("mid_scroll_pixels_compared", compared);
    lamha::bench::printCount("mid_scroll_pixels_differing", differing);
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

void paste(lamha::Form1& window, const std::string& name, std::size_t characters, std::size_t paragraph)
{
    auto* box = window.findChild<QPlainTextEdit*>(QString::fromLatin1(lamha::control::kReadingBox));
    auto* count = window.findChild<QLineEdit*>(QString::fromLatin1(lamha::control::kPageWords));
    box->setFocus();
    box->selectAll();
    const Article written = article(characters, paragraph);
    QApplication::clipboard()->setText(written.text);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    const double pasted = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const QString counted = count->text();
    std::vector<double> keystrokes;
    for (int key = 0; key < 40; ++key) {
        const QString letter = key % 5 == 4 ? QStringLiteral(" ") : QStringLiteral("ب");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        clock.restart();
        QApplication::sendEvent(box, &press);
        // The count is set inside the key's handling; this is the time to the new count.
        keystrokes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(box, &release);
        QApplication::processEvents();
    }
    lamha::bench::printFigure(name + "_paste_ms", pasted, 1);
    // The count as the window's box shows it, as text, so that the table compares what a reader sees.
    std::cout << name << "_words " << counted.toLocal8Bit().toStdString() << '\n';
    lamha::bench::printCount(name + "_words_written", written.words);
    lamha::bench::printFigure(name + "_keystroke_median_ms", percentile(keystrokes, 0.5), 2);
    lamha::bench::printFigure(name + "_keystroke_max_ms", *std::max_element(keystrokes.begin(), keystrokes.end()), 2);
    std::cout << std::flush;
}

// The single-paragraph paste again, into a bare QPlainTextEdit of the reading box's size, font
// and wrapping with nothing connected to it: what the text widget itself takes.
void pasteIntoBareTextBox(const lamha::Form1& window)
{
    const auto* readingBox = window.findChild<QPlainTextEdit*>(QString::fromLatin1(lamha::control::kReadingBox));
    QPlainTextEdit box;
    box.setFont(readingBox->font());
    box.setLayoutDirection(Qt::RightToLeft);
    box.document()->setDefaultTextOption(readingBox->document()->defaultTextOption());
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.resize(readingBox->size());
    box.show();
    if (!QTest::qWaitForWindowExposed(&box)) {
        return;
    }
    // As in the window: the single paragraph replaces 1 MiB of paragraphs.
    constexpr std::size_t kMebibyteOfUtf16 = std::size_t{1} << 19U;
    QApplication::clipboard()->setText(article(kMebibyteOfUtf16, 1000).text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    box.selectAll();
    QApplication::clipboard()->setText(article(kMebibyteOfUtf16, kMebibyteOfUtf16).text);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    lamha::bench::printFigure(
        "bare_text_box_1MiB_one_paragraph_paste_ms", static_cast<double>(clock.nsecsElapsed()) / 1e6, 1);
}

} // namespace

auto main(int argc, char** argv) -> int
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("timing");
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    lamha::setUpApplication(application);
    lamha::Form1 window(lamha::builtInAuthor());
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::cerr << "the window never became active\n";
        return 1;
    }
    if (mode == QStringLiteral("timing")) {
        timing(window);
    } else if (mode == QStringLiteral("pixels")) {
        pixels(window);
    } else if (mode == QStringLiteral("cost") && argc > 2) {
        // A process id of 0 would make the process clock read this program's own time.
        const auto server = lamha::bench::wholeNumber<pid_t>(argv[2]);
        if (!server || *server <= 0) {
            std::cerr << "not a process id: " << argv[2] << '\n';
            return 2;
        }
        cost(window, *server, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    } else {
        constexpr std::size_t kMebibyteOfUtf16 = std::size_t{1} << 19U;
        paste(window, "paste_1MiB_paragraphs", kMebibyteOfUtf16, 1000);
        paste(window, "paste_1MiB_one_paragraph", kMebibyteOfUtf16, kMebibyteOfUtf16);
        paste(window, "paste_8MiB_paragraphs", 8 * kMebibyteOfUtf16, 1000);
        pasteIntoBareTextBox(window);
    }
    return 0;
}
