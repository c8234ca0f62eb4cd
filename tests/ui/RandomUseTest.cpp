/*
 * Drives the trainer's window with 4000 pseudo-random clicks, keys, typed texts, pastes and timer
 * firings, and after each one compares what the widgets show with what the trainer state holds. An
 * event filter on the application accepts the dialogs that clicks and keys bring up, so the run
 * goes on without a user. One seeded generator feeds every choice, so adding or removing a single
 * draw changes all that follows. The run ends by closing the window with Escape, which must bring
 * up exactly one more dialog.
 */
#include "CheckButtonHint.h"
#include "ComprehensionDialog.h"
#include "CountWords.h"
#include "QtText.h"
#include "ReadingBox.h"
#include "Twips.h"
#include "WindowDriver.h"

#include <QClipboard>
#include <QTest>

#include <iostream>
#include <random>

namespace lamha {
namespace {

using testing::WindowDriver;

// Answers every message box with its OK button as soon as it shows.
class BoxAnswerer : public QObject {
public:
    // Counts each show event of a dialog, so a dialog shown twice counts twice; checks is a subset
    // of it.
    int answered = 0;
    int checks = 0; // of them, comprehension checks

protected:
    // Installed on the application object, this sees the events of the program's widgets before
    // they do, so dialogs need no hooking up one by one.
    auto eventFilter(QObject* watched, QEvent* event) -> bool override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QDialog*>(watched)) {
                ++answered;
                checks += qobject_cast<ComprehensionDialog*>(box) != nullptr ? 1 : 0;
                // Queued, so the dialog gets through its show event first and is accepted when an
                // event loop next runs; accepting here would hide it in the middle of being shown.
                QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
            }
        }
        // The event is passed on, so the dialog still handles its own showing.
        return QObject::eventFilter(watched, event);
    }
};

// Arabic words, Latin letters, spaces, line breaks and hyphens, in pieces of random size.
auto randomText(std::mt19937& generator, std::size_t size) -> QString
{
    static const std::array<QString, 8> kPieces
        = {QStringLiteral("قراءة"), QStringLiteral("كتاب"), QStringLiteral(" "), QStringLiteral("\r\n"),
            QStringLiteral("-\r\n"), QStringLiteral("book"), QStringLiteral("  "), QStringLiteral("\u200f،\u200f")};
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    QString text;
    // The longest piece has 5 characters, so the text can run at most 4 past the requested size:
    // 10 characters of a wanted 11 may become 15. The 8 spare characters cover that without
    // growing the buffer.
    text.reserve(static_cast<qsizetype>(size) + 8);
    // Whole pieces only, so a CR LF is never cut in two. A size of 0 gives an empty text.
    while (static_cast<std::size_t>(text.size()) < size) {
        text += kPieces.at(pick(generator));
    }
    return text;
}

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

private:
    // Every value the window shows equals the trainer's.
    static void checkShown(const WindowDriver& driver, bool compareText)
    {
        // A QCOMPARE that fails in here returns from this helper alone; the caller has to ask
        // QTest::currentTestFailed() to stop.
        const TrainerState& state = driver.window().trainer();
        QCOMPARE(driver.box(control::kPageWords), toQString(state.shownText(Field::PageWords)));
        QCOMPARE(driver.box(control::kTotalWords), toQString(state.shownText(Field::TotalWords)));
        QCOMPARE(driver.label(control::kPageNumber), toQString(state.shownText(Field::PageNumber)));
        QCOMPARE(driver.label(control::kClockSeconds), toQString(state.shownText(Field::ClockSeconds)));
        QCOMPARE(driver.label(control::kClockMinutes), toQString(state.shownText(Field::ClockMinutes)));
        QCOMPARE(driver.label(control::kClockHours), toQString(state.shownText(Field::ClockHours)));
        QCOMPARE(driver.label(control::kResult), toShownText(state.speedText()));
        QCOMPARE(driver.label(control::kElapsedMinutes), toQString(state.elapsedMinutesText()));
        QCOMPARE(driver.find<QLabel>(control::kResult)->isVisible(), state.speedVisible());
        QCOMPARE(driver.find<QPlainTextEdit>(control::kReadingBox)->y(), pixels(state.boxTop()));
        // Checked in both directions: the selected option must be on and the others off.
        for (std::size_t index = 0; index < control::kSpeedOptionCount; ++index) {
            QCOMPARE(driver.option(index)->isChecked(), state.selectedSpeed() == index);
        }
        QCOMPARE(driver.find<QRadioButton>(control::kContinuousOption)->isChecked(),
            state.displayMode() == DisplayMode::Continuous);
        // Active whatever the check's state, saying why it cannot be taken when it cannot.
        QVERIFY(driver.find<QWidget>(control::kCheckButton)->isEnabled());
        QCOMPARE(driver.find<QWidget>(control::kCheckButton)->accessibleDescription(),
            checkButtonHint(state.checkAvailability()));
        // The trainer states an interval of 0 for a timer that must stand still, so the interval
        // itself is compared only for a running one.
        const std::array<std::pair<const char*, int>, 3> timers = {{{control::kScrollTimer, state.scrollInterval()},
            {control::kClockTimer, state.clockInterval()}, {control::kBlinkTimer, state.blinkInterval()}}};
        for (const auto& [name, interval] : timers) {
            auto* timer = driver.find<SteadyTimer>(name);
            QCOMPARE(timer->isActive(), interval != 0);
            if (interval != 0) {
                QCOMPARE(timer->interval(), interval);
            }
        }
        // While a paste's document is built, the box shows the text before it.
        if (compareText && !driver.find<ReadingBox>(control::kReadingBox)->pasteUnderWay()) {
            // The raw text keeps paragraph and line separators apart from other characters;
            // toPlainText() would also turn no-break spaces into plain ones and hide a difference.
            QString shown = driver.find<QPlainTextEdit>(control::kReadingBox)->document()->toRawText();
            // No line of these texts is long enough to be shown in pieces: every paragraph end and
            // line separator is a line break.
            shown.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"))
                .replace(QChar::LineSeparator, QStringLiteral("\r\n"));
            QCOMPARE(shown, toQString(state.readingText()));
            QCOMPARE(state.pageWords(), CountWords(state.readingText()));
        }
    }

private Q_SLOTS: // NOLINT(readability-redundant-access-specifiers): the slots are the tests
    void randomUseNeverBreaksTheWindow()
    {
        // Declared before the driver, so it outlives the window whose dialogs it accepts.
        BoxAnswerer answerer;
        qApp->installEventFilter(&answerer);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        std::vector<const char*> clickable(control::kSpeedOptions.begin(), control::kSpeedOptions.end());
        clickable.insert(clickable.end(),
            {control::kSixPagesOption, control::kContinuousOption, control::kStopButton, control::kMethodButton,
                control::kAboutButton, control::kCheckButton, control::kReadingBox});
        const std::array<Qt::Key, 8> keys = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up, Qt::Key_Down,
            Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace};

        constexpr unsigned kSeed = 20261219;
        constexpr int kEvents = 4000;
        std::mt19937 generator(kSeed); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same run every time
        std::uniform_int_distribution<int> roll(0, 99);
        std::size_t largestPaste = 0;
        for (int event = 0; event < kEvents; ++event) {
            const int what = roll(generator);
            bool textChanged = false;
            // The big paste comes once, at event 2000, whatever was rolled: the branches before
            // the paste exclude it.
            const bool bigPaste = event == kEvents / 2;
            // The roll out of 100 sets the shares: 25 clicks, 15 keys, 8 typed texts, 2 pastes, 35
            // scroll firings, 10 clock firings and 5 for the blink timer.
            if (what < 25 && !bigPaste) {
                driver.click(
                    driver.find<QWidget>(clickable.at(static_cast<std::size_t>(roll(generator)) % clickable.size())));
            } else if (what < 40 && !bigPaste) {
                if (QApplication::focusWidget() == nullptr) {
                    driver.window().activateWindow(); // a message box had the focus last
                }
                if (QWidget* focus = QApplication::focusWidget()) {
                    QTest::keyClick(focus, keys.at(static_cast<std::size_t>(roll(generator)) % keys.size()));
                    // Only a key sent to the reading box can have edited its text; with the focus
                    // elsewhere the costly text comparison is left out.
                    textChanged = focus == box;
                }
            } else if (what < 48 && !bigPaste) {
                box->setFocus();
                WindowDriver::type(box, randomText(generator, static_cast<std::size_t>(roll(generator) % 12)));
                textChanged = true;
            } else if (what < 50 || bigPaste) {
                // A paste of random size, and once one of 8 MiB (4 Mi UTF-16 characters).
                const std::size_t size
                    = bigPaste ? (std::size_t{8} << 20U) / 2 : static_cast<std::size_t>(roll(generator)) * 700;
                QApplication::clipboard()->setText(randomText(generator, size));
                box->setFocus();
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                largestPaste = std::max(largestPaste, size);
                textChanged = true;
                // Random pastes reach 99 * 700 = 69,300 characters at most, so only the big one
                // waits here.
                if (size > 100'000) {
                    // Shown once its document is built; the events after smaller ones come
                    // while theirs may still be built.
                    QTRY_VERIFY(!box->pasteUnderWay());
                    checkShown(driver, true);
                    // Emptied again, so that later comparisons need not convert and count millions
                    // of characters each time.
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_Delete);
                }
            } else if (what < 85) {
                driver.fire(control::kScrollTimer, 1 + roll(generator) * 3);
            } else if (what < 95) {
                // Between 1 and 100, while the scroll timer's argument above runs from 1 to 298 in
                // steps of 3.
                driver.fire(control::kClockTimer, 1 + roll(generator));
            } else if (driver.find<SteadyTimer>(control::kBlinkTimer)->isActive()) {
                driver.fire(control::kBlinkTimer);
            }
            // The text is compared after events that may have changed it, and at every hundredth
            // event to catch a change from one that should not have.
            checkShown(driver, textChanged || event % 100 == 0);
            if (QTest::currentTestFailed()) {
                // Seed and event number together tell where in the repeatable run the failure
                // came.
                qWarning("seed %u, event %d", kSeed, event);
                return;
            }
        }

        driver.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&driver.window()));
        box->setFocus();
        // Taken just before the key, so that only the dialog Escape brings up is counted.
        const int boxesBefore = answerer.answered;
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(answerer.answered, boxesBefore + 1);
        QVERIFY(!driver.window().isVisible());
        std::cout << "events: " << kEvents << ", boxes answered: " << answerer.answered << " (checks "
                  << answerer.checks << ")"
                  << ", largest paste: " << largestPaste << " characters\n";
        qApp->removeEventFilter(&answerer);
    }
};

} // namespace lamha

QTEST_MAIN(lamha::RandomUseTest)
#include "RandomUseTest.moc"
