// Measures the real window: how closely its timers keep their periods, and how fast a paste
// and the keystrokes after it show their word count. Prints one line per figure, "name value".
// Usage: window_bench timing | paste (the platform comes from QT_QPA_PLATFORM).
#include "AuthorSettings.h"
#include "Form1.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr std::array<int, 9> kIntervals = {80, 70, 60, 50, 40, 30, 20, 10, 5};
constexpr int kTicksPerPage = 240;
constexpr int kClockTicks = 100;

auto percentile(std::vector<double> values, double fraction) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1)));
}

// Ticks of one timer of the window, timed from the moment it was started.
auto timeTicks(lamha::Form1& window, const char* timerName, int ticks, const std::function<void()>& start)
    -> std::vector<double>
{
    auto* timer = window.findChild<QTimer*>(QString::fromLatin1(timerName));
    std::vector<double> stamps;
    QElapsedTimer clock;
    const auto connection = QObject::connect(
        timer, &QTimer::timeout, [&] { stamps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6); });
    clock.start();
    start();
    while (static_cast<int>(stamps.size()) < ticks) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QObject::disconnect(connection);
    return stamps;
}

void timing(lamha::Form1& window)
{
    std::vector<double> lateness;
    for (std::size_t speed = 0; speed < kIntervals.size(); ++speed) {
        auto* option = window.findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(speed));
        const std::vector<double> stamps = timeTicks(window, "Timer1", kTicksPerPage, [option] { option->click(); });
        const double expected = kTicksPerPage * kIntervals.at(speed);
        std::printf("page_%dms_real_ms %.2f\npage_%dms_error_percent %.3f\n", kIntervals.at(speed), stamps.back(),
            kIntervals.at(speed), 100.0 * (stamps.back() - expected) / expected);
        for (std::size_t tick = 1; tick < stamps.size(); ++tick) {
            lateness.push_back(stamps[tick] - stamps[tick - 1] - kIntervals.at(speed));
        }
        window.findChild<QWidget*>(QStringLiteral("Command1"))->setFocus();
        QTest::keyClick(window.findChild<QWidget*>(QStringLiteral("Command1")), Qt::Key_Space);
    }
    std::printf("tick_lateness_median_ms %.3f\ntick_lateness_p99_ms %.3f\n", percentile(lateness, 0.5),
        percentile(lateness, 0.99));
    auto* option = window.findChild<QRadioButton*>(QStringLiteral("Option1(0)"));
    const std::vector<double> seconds = timeTicks(window, "Timer2", kClockTicks, [option] { option->click(); });
    std::printf("stopwatch_100_ticks_ms %.1f\nstopwatch_error_percent %.3f\n", seconds.back(),
        100.0 * (seconds.back() - 80000.0) / 80000.0);
}

auto article(std::size_t characters, std::size_t paragraph) -> QString
{
    const QString words = QStringLiteral("القراءة غذاء العقول والكتاب خير جليس ");
    QString text;
    text.reserve(static_cast<qsizetype>(characters + paragraph));
    while (static_cast<std::size_t>(text.size()) < characters) {
        const auto start = text.size();
        while (static_cast<std::size_t>(text.size() - start) < paragraph
            && static_cast<std::size_t>(text.size()) < characters) {
            text += words;
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void paste(lamha::Form1& window, const char* name, std::size_t characters, std::size_t paragraph)
{
    auto* box = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    auto* count = window.findChild<QLineEdit*>(QStringLiteral("Text2"));
    box->setFocus();
    box->selectAll();
    QApplication::clipboard()->setText(article(characters, paragraph));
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
    std::printf("%s_paste_ms %.1f\n%s_words %s\n%s_keystroke_median_ms %.2f\n%s_keystroke_max_ms %.2f\n", name, pasted,
        name, qPrintable(counted), name, percentile(keystrokes, 0.5), name,
        *std::max_element(keystrokes.begin(), keystrokes.end()));
    std::fflush(stdout);
}

} // namespace

auto main(int argc, char** argv) -> int
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("timing");
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    lamha::Form1 window(lamha::builtInAuthor());
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "the window never became active\n");
        return 1;
    }
    if (mode == QStringLiteral("timing")) {
        timing(window);
    } else {
        constexpr std::size_t kMebibyteOfUtf16 = std::size_t{1} << 19U;
        paste(window, "paste_1MiB_paragraphs", kMebibyteOfUtf16, 1000);
        paste(window, "paste_1MiB_one_paragraph", kMebibyteOfUtf16, kMebibyteOfUtf16);
        paste(window, "paste_8MiB_paragraphs", 8 * kMebibyteOfUtf16, 1000);
    }
    return 0;
}
