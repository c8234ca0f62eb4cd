// Measures the reading box's editing as a user meets it, through the X server, against a bare
// QPlainTextEdit with a count label of its own in the same run:
//   typing   keys typed at the end of 1 MiB and 8 MiB of short lines and of long ones, each
//            timed from its XTest press to the moment the count's pixels change on the
//            screen (ScreenWatcher), with the count checked after each;
//   pastes   big pastes from another X client, with a _NET_WM_PING every 20 ms from outside
//            (WindowPinger): the longest a ping waited, against a window that only reads the
//            clipboard's text;
//   memory   the resident memory at start, after an 8 MiB paste, once it is replaced by one
//            letter, and what an undo brings back after the whole text is deleted.
// Prints one line per figure, "name value". Usage: editing_bench typing | pastes | memory
#include "ApplicationSetup.h"
#include "AuthorSettings.h"
#include "BenchText.h"
#include "BoundCompanionWindows.h"
#include "ControlNames.h"
#include "CountWords.h"
#include "Figures.h"
#include "OtherClientClipboard.h"
#include "ProcessMemory.h"
#include "QtText.h"
#include "ReadingBox.h"
#include "ScreenWatcher.h"
#include "TrainerWindow.h"
#include "WindowPinger.h"
#include "WindowWaits.h"
#include "XTestKeyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using lamha::bench::await;
using lamha::bench::named;
using lamha::bench::printCount;
using lamha::bench::printFigure;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMebibyteOfUtf16 = std::size_t{1} << 19U; // characters
constexpr int kWordsTyped = 40; // each a space, then a letter that begins a word, timed
constexpr int kKeyDeadlineMilliseconds = 2000;
constexpr int kSettleMilliseconds = 40; // after a key, for its release and the frames after it
constexpr int kPasteDeadlineMilliseconds = 60'000;
constexpr int kAfterPasteMilliseconds = 1000; // pings go on this long after a paste has shown
constexpr auto kPingPeriod = std::chrono::milliseconds(20);
constexpr std::size_t kLongLine = 1000;

// The words of a text whose lines end in CR LF, as the trainer counts them.
auto wordsOf(const QString& text) -> long long
{
    return lamha::CountWords(text.toStdU16String());
}

auto milliseconds(Clock::duration duration) -> double
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

auto percentile(std::vector<double> values, double fraction) -> double
{
    std::sort(values.begin(), values.end());
    return values.at(static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1)));
}

auto focus(QWidget& window, QWidget& box) -> bool
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::cerr << "the window never became active\n";
        return false;
    }
    box.setFocus(Qt::OtherFocusReason);
    return true;
}

// A widget's place on the screen in device pixels, where the watcher reads it.
void armOn(lamha::bench::ScreenWatcher& watcher, const QWidget& widget)
{
    const double scale = widget.devicePixelRatioF();
    const QPoint place = widget.mapToGlobal(QPoint(0, 0));
    watcher.arm(static_cast<int>(place.x() * scale), static_cast<int>(place.y() * scale),
        static_cast<int>(widget.width() * scale), static_cast<int>(widget.height() * scale));
}

void strike(lamha::bench::XTestKeyboard& keyboard, lamha::bench::KeySymbol key)
{
    keyboard.press(key);
    keyboard.release(key);
    QTest::qWait(kSettleMilliseconds);
}

// Short lines: BenchText's article, lines of about sixty characters. Long ones: lines of about
// a thousand characters of the same phrase.
auto shortLines(std::size_t characters) -> QString
{
    return lamha::toQString(lamha::bench::makeBenchText(characters));
}

auto longLines(std::size_t characters) -> QString
{
    const QString phrase = QStringLiteral("القراءة غذاء العقول والكتاب خير جليس ");
    const QString line = phrase.repeated(static_cast<qsizetype>(kLongLine) / phrase.size()) + QStringLiteral("\r\n");
    return line.repeated(static_cast<qsizetype>(characters) / line.size() + 1);
}

struct TypingCase {
    const char* name;
    std::size_t characters;
    QString (*text)(std::size_t);
};

const std::array<TypingCase, 4> kTypingCases = {{
    {"short_lines_1MiB", kMebibyteOfUtf16, shortLines},
    {"short_lines_8MiB", 8 * kMebibyteOfUtf16, shortLines},
    {"long_lines_1MiB", kMebibyteOfUtf16, longLines},
    {"long_lines_8MiB", 8 * kMebibyteOfUtf16, longLines},
}};

// The box's area painted since the last look, in its logical pixels: the sum of the bounding
// rectangles of the paint events its viewport received. What a key costs the text widget
// in layout and painting grows with it, whatever the machine's load.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget& viewport) : viewport_(viewport) { viewport_.installEventFilter(this); }
    PaintedArea(const PaintedArea&) = delete;
    PaintedArea(PaintedArea&&) = delete;
    auto operator=(const PaintedArea&) -> PaintedArea& = delete;
    auto operator=(PaintedArea&&) -> PaintedArea& = delete;
    ~PaintedArea() override { viewport_.removeEventFilter(this); }

    auto take() -> double { return std::exchange(area_, 0.0); }

protected:
    auto eventFilter(QObject* watched, QEvent* event) -> bool override
    {
        if (watched == &viewport_ && event->type() == QEvent::Paint) {
            const QRect painted = static_cast<QPaintEvent*>(event)->region().boundingRect();
            area_ += static_cast<double>(painted.width()) * painted.height();
        }
        return false;
    }

private:
    QWidget& viewport_;
    double area_ = 0;
};

// Puts the text into a box as a paste, the cursor at its end, and types words there: a space,
// then a letter, timed until the count's pixels change. With an expected count, the count box
// must show it after each letter.
void typeInto(const std::string& name, QPlainTextEdit& box, const QWidget& count, const QString& text,
    lamha::bench::XTestKeyboard& keyboard, lamha::bench::ScreenWatcher& watcher,
    const std::function<QString()>& countShown, long long words)
{
    QApplication::clipboard()->setText(text);
    box.selectAll();
    box.paste();
    if (const auto* reading = qobject_cast<const lamha::ReadingBox*>(&box)) {
        await([reading] { return !reading->pasteUnderWay(); }, kPasteDeadlineMilliseconds);
    }
    box.moveCursor(QTextCursor::End);
    box.ensureCursorVisible();
    QTest::qWait(200);
    PaintedArea painted(*box.viewport());
    std::vector<double> keys;
    std::vector<double> areas;
    long long wrong = 0;
    for (int word = 0; word < kWordsTyped; ++word) {
        strike(keyboard, XK_space);
        armOn(watcher, count);
        painted.take();
        const Clock::time_point pressed = Clock::now();
        keyboard.press(XK_Arabic_beh);
        const bool seen = await([&watcher] { return watcher.changedAt().has_value(); }, kKeyDeadlineMilliseconds);
        keys.push_back(seen ? milliseconds(*watcher.changedAt() - pressed) : kKeyDeadlineMilliseconds);
        keyboard.release(XK_Arabic_beh);
        QTest::qWait(kSettleMilliseconds);
        areas.push_back(painted.take());
        ++words;
        if (countShown && countShown() != QString::number(words)) {
            ++wrong;
            std::cerr << name << ": the count showed " << countShown().toStdString() << " where " << words
                      << " was due\n";
        }
        if (!seen) {
            std::cerr << name << ": a key's count never changed on the screen\n";
        }
    }
    printFigure(name + "_key_median_ms", percentile(keys, 0.5), 2);
    printFigure(name + "_key_p90_ms", percentile(keys, 0.9), 2);
    printFigure(name + "_key_worst_ms", *std::max_element(keys.begin(), keys.end()), 2);
    printFigure(name + "_key_painted_pixels_median", percentile(areas, 0.5), 0);
    if (countShown) {
        printCount(name + "_keys_with_wrong_count", wrong);
    }
    std::cout << std::flush;
}

void typing(lamha::TrainerWindow& window, lamha::bench::XTestKeyboard& keyboard)
{
    lamha::bench::ScreenWatcher watcher;
    if (!watcher.works()) {
        return;
    }
    auto* readingBox = named<QPlainTextEdit>(window, lamha::control::kReadingBox);
    auto* pageWords = named<QLineEdit>(window, lamha::control::kPageWords);
    // The bare box: the reading box's size, face and wrapping, and a label that shows its
    // number of characters at each change, in a window of its own.
    QWidget bare;
    auto* layout = new QVBoxLayout(&bare);
    auto* box = new QPlainTextEdit(&bare);
    auto* label = new QLabel(&bare);
    layout->addWidget(box);
    layout->addWidget(label);
    box->setFont(readingBox->font());
    box->setLayoutDirection(Qt::RightToLeft);
    box->document()->setDefaultTextOption(readingBox->document()->defaultTextOption());
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFixedSize(readingBox->size());
    label->setFixedSize(pageWords->size());
    QObject::connect(box->document(), &QTextDocument::contentsChanged, label,
        [box, label] { label->setNum(box->document()->characterCount()); });
    bare.move(window.geometry().topLeft());

    for (const TypingCase& typingCase : kTypingCases) {
        const QString text = typingCase.text(typingCase.characters);
        const long long words = wordsOf(text);
        bare.hide();
        window.show();
        if (!focus(window, *readingBox)) {
            return;
        }
        typeInto(
            std::string("typing_") + typingCase.name + "_lamha", *readingBox, *pageWords, text, keyboard, watcher,
            [pageWords] { return pageWords->text(); }, words);
        window.hide();
        bare.show();
        if (!QTest::qWaitForWindowExposed(&bare) || !focus(bare, *box)) {
            return;
        }
        typeInto(std::string("typing_") + typingCase.name + "_bare", *box, *label, text, keyboard, watcher, {}, 0);
    }
}

// A window that does nothing with a paste but read the clipboard's text: what Qt's transfer
// from the other client costs alone.
class ClipboardReader : public QWidget {
public:
    [[nodiscard]] auto read() const -> qsizetype { return read_; }
    void forget() { read_ = -1; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            read_ = QApplication::clipboard()->text().size();
        }
    }

private:
    qsizetype read_ = -1;
};

struct PasteCase {
    const char* name;
    QString (*text)();
};

const std::array<PasteCase, 4> kPasteCases = {{
    {"one_word_10MiB", [] { return QString(qsizetype{5} * 1024 * 1024, u'ب'); }},
    {"short_lines_2000000", [] { return QStringLiteral("ب\n").repeated(2'000'000); }},
    {"x_space_4000000", [] { return QStringLiteral("x ").repeated(4'000'000); }},
    {"refused_50MiB", [] { return QString(qsizetype{50} * 1024 * 1024, u'x'); }},
}};

// Ctrl+V through the X server; waits until shown() holds, and the pings a second longer.
auto pasteWhilePinged(const std::string& name, QWidget& window, lamha::bench::XTestKeyboard& keyboard,
    const QString& text, const std::function<bool()>& shown) -> bool
{
    const lamha::bench::OtherClientClipboard owner(text);
    if (!owner.ready()) {
        return false;
    }
    lamha::bench::WindowPinger pinger(window.winId(), kPingPeriod);
    QTest::qWait(100);
    pinger.restart();
    keyboard.press(XK_Control_L);
    QTest::qWait(kSettleMilliseconds);
    const Clock::time_point pressed = Clock::now();
    keyboard.press(XK_v);
    keyboard.release(XK_v);
    keyboard.release(XK_Control_L);
    const bool done = await(shown, kPasteDeadlineMilliseconds);
    const double took = milliseconds(Clock::now() - pressed);
    QTest::qWait(kAfterPasteMilliseconds);
    printFigure(name + "_longest_ping_wait_ms", pinger.longestWaitMilliseconds(), 1);
    printFigure(name + "_ms", took, 1);
    printCount(name + "_pings", pinger.sent());
    if (!done) {
        std::cerr << name << ": the paste never showed\n";
    }
    std::cout << std::flush;
    return done;
}

void pastes(lamha::TrainerWindow& window, lamha::bench::XTestKeyboard& keyboard)
{
    auto* box = named<QPlainTextEdit>(window, lamha::control::kReadingBox);
    if (!focus(window, *box)) {
        return;
    }
    // Shown once the box's document has changed, or the box holds another: Lamha's is given one
    // built on another thread for a big paste.
    bool changed = false;
    QObject::connect(box->document(), &QTextDocument::contentsChanged, box, [&changed] { changed = true; });
    // The refusal's message box is closed once it shows: then the window answers again.
    bool refused = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&refused] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            refused = true;
            modal->close();
        }
    });
    closer.start(5);
    for (const PasteCase& pasteCase : kPasteCases) {
        box->setPlainText(QStringLiteral("نص"));
        box->selectAll();
        const QTextDocument* before = box->document();
        changed = false;
        refused = false;
        QTest::qWait(200);
        pasteWhilePinged(std::string("paste_") + pasteCase.name + "_lamha", window, keyboard, pasteCase.text(),
            [&] { return changed || refused || box->document() != before; });
    }
    window.hide();
    ClipboardReader reader;
    reader.resize(box->size());
    reader.show();
    if (!QTest::qWaitForWindowExposed(&reader) || !focus(reader, reader)) {
        return;
    }
    for (const PasteCase& pasteCase : kPasteCases) {
        reader.forget();
        pasteWhilePinged(std::string("paste_") + pasteCase.name + "_clipboard_alone", reader, keyboard,
            pasteCase.text(), [&reader] { return reader.read() >= 0; });
    }
}

void memory(lamha::TrainerWindow& window, lamha::bench::XTestKeyboard& keyboard)
{
    auto* box = named<lamha::ReadingBox>(window, lamha::control::kReadingBox);
    auto* pageWords = named<QLineEdit>(window, lamha::control::kPageWords);
    if (!focus(window, *box)) {
        return;
    }
    QTest::qWait(300);
    printFigure("memory_start_resident_mib", lamha::bench::statusMebibytes("VmRSS"), 1);
    // The benchmark's own copy of the text is gone before the memory is read.
    const QString words = QString::number(wordsOf(shortLines(8 * kMebibyteOfUtf16)));
    const auto pasteAll = [&] {
        box->selectAll();
        const lamha::bench::OtherClientClipboard owner(shortLines(8 * kMebibyteOfUtf16));
        keyboard.press(XK_Control_L);
        QTest::qWait(kSettleMilliseconds);
        strike(keyboard, XK_v);
        keyboard.release(XK_Control_L);
        return await([&] { return pageWords->text() == words && !box->pasteUnderWay(); }, kPasteDeadlineMilliseconds);
    };
    if (!pasteAll()) {
        std::cerr << "the 8 MiB paste never showed its count\n";
        return;
    }
    QTest::qWait(300);
    printFigure("memory_pasted_resident_mib", lamha::bench::statusMebibytes("VmRSS"), 1);
    box->selectAll();
    strike(keyboard, XK_Arabic_beh);
    QTest::qWait(300);
    printFigure("memory_replaced_by_a_letter_resident_mib", lamha::bench::statusMebibytes("VmRSS"), 1);
    printCount("memory_replaced_by_a_letter_words", pageWords->text().toLongLong());

    if (!pasteAll()) {
        return;
    }
    box->selectAll();
    strike(keyboard, XK_Delete);
    QTest::qWait(300);
    printFigure("memory_deleted_resident_mib", lamha::bench::statusMebibytes("VmRSS"), 1);
    keyboard.press(XK_Control_L);
    QTest::qWait(kSettleMilliseconds);
    strike(keyboard, XK_z);
    keyboard.release(XK_Control_L);
    QTest::qWait(300);
    printCount("memory_deleted_then_undone_words", pageWords->text().toLongLong());
    printCount("memory_pasted_words", words.toLongLong());
    std::cout << std::flush;
}

} // namespace

auto main(int argc, char** argv) -> int
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QStringLiteral("typing") && mode != QStringLiteral("pastes") && mode != QStringLiteral("memory")) {
        std::cerr << "usage: editing_bench typing | pastes | memory\n";
        return 2;
    }
    // The keyboard goes first: the application must read the keymap with the keys it adds.
    lamha::bench::XTestKeyboard keyboard({XK_Arabic_beh, XK_space, XK_a, XK_v, XK_z, XK_Delete, XK_Control_L});
    if (!keyboard.works()) {
        return 1;
    }
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    lamha::setUpApplication(application);
    lamha::TrainerWindow window(lamha::builtInAuthor(), lamha::boundCompanionWindows());
    window.show();
    if (mode == QStringLiteral("typing")) {
        typing(window, keyboard);
    } else if (mode == QStringLiteral("pastes")) {
        pastes(window, keyboard);
    } else {
        memory(window, keyboard);
    }
    return 0;
}
