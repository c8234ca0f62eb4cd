/*
 * Drives the trainer's window through its controls, as a reader would, and checks what it then
 * shows. A click on a speed option starts the scroll and clock timers; scroll ticks move the
 * reading box and turn its pages, clock ticks count the time, and Stop or the end of a sixth page
 * turns words and time into a result that blinks. The tests ask the driver for a set number of
 * ticks instead of waiting, so pages, minutes and speeds come out exact. A test that needs a
 * window builds its own, so no run carries over into another. Layout, focus, accessible names,
 * message boxes and closing are checked the same way.
 */
#include "FormLayout.h"
#include "MessageDialog.h"
#include "MessageText.h"
#include "Passages.h"
#include "QtText.h"
#include "RunFigures.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace lamha {
namespace {

using testing::SeenMessage;
using testing::WindowDriver;

using testing::kHomePixels;
using testing::kTicksPerPage;

// Follows the number in the result label once a run has ended. The line break and the two spaces
// belong to the label only; the accessible name has the same words on one line.
const QString kSuffix = QStringLiteral("\n  كلمة بالدقيقة تقريبا");

} // namespace

// Qt Test calls the private slots in turn. A slot whose name ends in _data fills a table first,
// and its namesake then runs once for each row, fetching the columns by name and type. QVERIFY and
// QCOMPARE return from the slot they stand in when they fail, so later steps can count on the
// earlier checks.
class Form1Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithPassageOneCountedAndNoSpeed()
    {
        const WindowDriver driver;
        // An option starts a run only on becoming selected, so with none selected at first, a
        // click on whichever one the reader picks will start.
        for (std::size_t index = 0; index < control::kSpeedOptionCount; ++index) {
            QVERIFY2(!driver.option(index)->isChecked(), qPrintable(QString::number(index)));
        }
        QCOMPARE(driver.box(control::kPageWords), QString::number(testing::kPassageWords[0]));
        QCOMPARE(driver.box(control::kTotalWords), QString::number(testing::kPassageWords[0]));
        QCOMPARE(driver.label(control::kPageNumber), QStringLiteral("1"));
        // Two digits show only that no run has begun: a start rewrites the seconds as a plain "0".
        for (const char* unit : {control::kClockSeconds, control::kClockMinutes, control::kClockHours}) {
            QCOMPARE(driver.label(unit), QStringLiteral("00"));
        }
        // No suffix yet; a bare "0" is the label before the first result.
        QCOMPARE(driver.label(control::kResult), QStringLiteral("0"));
        QCOMPARE(driver.label(control::kHint), QStringLiteral("ننصح بدقة الشاشة\n 800 × 600 "));
        QVERIFY(
            driver.find<QPlainTextEdit>(control::kReadingBox)->toPlainText().startsWith(QStringLiteral("صحبة الكتاب")));
        QCOMPARE(driver.window().windowTitle(), QStringLiteral("تطبيق بسيط للقراءة السريعة") + QString(30, u' '));
        QCOMPARE(driver.window().layoutDirection(), Qt::RightToLeft);
        // Hidden, but its text is still kept up: the stopping tests read the run's minutes from
        // it.
        QVERIFY(!driver.find<QLabel>(control::kElapsedMinutes)->isVisible());
        for (const char* timer : {control::kScrollTimer, control::kClockTimer, control::kBlinkTimer}) {
            QVERIFY(!driver.find<SteadyTimer>(timer)->isActive());
            // Qt's default coarse timers may be off by up to five percent of their interval, which
            // would bend both the scroll speed and the measured time.
            QCOMPARE(driver.find<SteadyTimer>(timer)->timerType(), Qt::PreciseTimer);
        }
    }

    // A few controls' places, in pixels at 96 dots per inch, worked out by hand from their
    // twips: 1680, 240, 9000, 3495 is 112, 16, 600, 233. Those in a frame stand in its corner.
    void placesControlsWhereTheLayoutDrawsThem_data()
    {
        // The divisor is 15, as 1440 twips make an inch and 96 pixels do too. A place is relative
        // to the control's parent, so each row names the parent along with the rectangle.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::newRow("reading box") << QString::fromLatin1(control::kReadingBox)
                                     << QString::fromLatin1(control::kWindow) << QRect(112, 16, 600, 233);
        QTest::newRow("stop button") << QString::fromLatin1(control::kStopButton)
                                     << QString::fromLatin1(control::kWindow) << QRect(240, 280, 65, 57);
        QTest::newRow("exit button") << QString::fromLatin1(control::kExitButton)
                                     << QString::fromLatin1(control::kWindow) << QRect(648, 504, 57, 49);
        QTest::newRow("page words") << QString::fromLatin1(control::kPageWords) << QString::fromLatin1(control::kWindow)
                                    << QRect(24, 184, 57, 25);
        // Index 8 is the last and fastest of the speed options; its 16, 216 count from the corner
        // of the speed frame, not of the window.
        QTest::newRow("fastest speed, in its frame")
            << QString::fromLatin1(control::kSpeedOptions[8]) << QString::fromLatin1(control::kSpeedFrame)
            << QRect(16, 216, 97, 17);
        QTest::newRow("seconds, in their frame") << QString::fromLatin1(control::kClockSeconds)
                                                 << QString::fromLatin1(control::kClockFrame) << QRect(104, 16, 41, 41);
        QTest::newRow("continuous mode, in its frame")
            << QString::fromLatin1(control::kContinuousOption) << QString::fromLatin1(control::kModeFrame)
            << QRect(8, 32, 73, 13);
    }

    void buildsEveryRowOfTheTableAsANamedControlInItsFrame()
    {
        const WindowDriver driver;
        for (const ControlRow& row : formLayout()) {
            // Looked up as a QObject, since the table also has rows that are no widgets, such as
            // the timers.
            auto* control = driver.window().findChild<QObject*>(QString::fromLatin1(row.name));
            QVERIFY2(control != nullptr, row.name);
            // The search above goes through all levels below the window, so a control in the wrong
            // frame would still be found; only this check of the parent catches it. A row with a
            // null parent belongs directly to the window.
            if (auto* widget = qobject_cast<QWidget*>(control)) {
                const char* parent = row.parent != nullptr ? row.parent : control::kWindow;
                QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(parent));
            }
        }
    }

    void placesControlsWhereTheLayoutDrawsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        const WindowDriver driver;
        auto* widget = driver.find<QWidget>(name.toLatin1().constData());
        QCOMPARE(widget->geometry(), place);
        // The same rectangle in another frame would be another place on screen, so the geometry
        // alone proves too little.
        QCOMPARE(widget->parentWidget()->objectName(), parent);
    }

    void runScrollsTheBoxAndTurnsPages()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        driver.click(driver.option(3));
        QVERIFY(driver.option(3)->isChecked());
        // The start hands the focus to Stop, which is what lets Space or Enter end a run without
        // the mouse.
        QCOMPARE(QApplication::focusWidget(), driver.find<QWidget>(control::kStopButton));
        QCOMPARE(driver.find<SteadyTimer>(control::kScrollTimer)->interval(), testing::kSpeedIntervals[3]);
        QVERIFY(driver.find<SteadyTimer>(control::kScrollTimer)->isActive());
        QCOMPARE(driver.find<SteadyTimer>(control::kClockTimer)->interval(), testing::kClockPeriod);
        QCOMPARE(driver.label(control::kClockSeconds), QStringLiteral("0"));

        // One tick short of a page, so that the next single tick has to do the whole turn: box
        // back home, page number, text and both word counts.
        driver.fire(control::kScrollTimer, kTicksPerPage - 1);
        QCOMPARE(box->y(), kHomePixels - (kTicksPerPage - 1)); // one pixel a tick
        QCOMPARE(driver.label(control::kPageNumber), QStringLiteral("1"));
        driver.fire(control::kScrollTimer);
        QCOMPARE(box->y(), kHomePixels);
        QCOMPARE(driver.label(control::kPageNumber), QStringLiteral("2"));
        // Passages are indexed from 0 and pages numbered from 1, so page 2 shows passage 1. The
        // page count is replaced at the turn, while the total adds up.
        QCOMPARE(driver.box(control::kPageWords), QString::number(testing::kPassageWords[1]));
        QCOMPARE(
            driver.box(control::kTotalWords), QString::number(testing::kPassageWords[0] + testing::kPassageWords[1]));
        QCOMPARE(box->toPlainText(), toQString(kPassages[1]));

        // One tick is one second: 61 of them make 1 minute and 1 second, which shows that the
        // seconds start again at 60 and carry into the minutes.
        driver.fire(control::kClockTimer, 61);
        QCOMPARE(driver.label(control::kClockSeconds), QStringLiteral("1"));
        QCOMPARE(driver.label(control::kClockMinutes), QStringLiteral("1"));
    }

    // The timers start before the first page is put up and laid out, so the run's first tick
    // counts from the click. Here the box holds typed text, so the start puts passage 1 back.
    void aRunsTimersStartBeforeItsFirstPageIsLaidOut()
    {
        std::vector<bool> timersRunningAtEachChange; // outlives the window that writes it
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        box->setFocus();
        box->selectAll();
        WindowDriver::type(box, QStringLiteral("كلمة"));
        // Connected only after the typing, so the list holds just the changes the start itself
        // makes. Each entry is true only if both timers were already running at that change.
        QObject::connect(box->document(), &QTextDocument::contentsChanged, box, [&] {
            timersRunningAtEachChange.push_back(driver.find<SteadyTimer>(control::kScrollTimer)->isActive()
                && driver.find<SteadyTimer>(control::kClockTimer)->isActive());
        });
        driver.click(driver.option(4));
        // all_of is true for an empty list, so without this check a start that never touched the
        // text would pass.
        QVERIFY(!timersRunningAtEachChange.empty());
        QVERIFY(std::all_of(
            timersRunningAtEachChange.begin(), timersRunningAtEachChange.end(), [](bool running) { return running; }));
        QCOMPARE(box->toPlainText(), toQString(kPassages[0]));
    }

    void stopsByClickSpaceAndEnter_data()
    {
        QTest::addColumn<int>("key");
        // 0 is no key the other rows use; the test takes it to mean a mouse click on Stop.
        QTest::newRow("click") << 0;
        QTest::newRow("space") << static_cast<int>(Qt::Key_Space);
        QTest::newRow("return") << static_cast<int>(Qt::Key_Return);
        QTest::newRow("keypad enter") << static_cast<int>(Qt::Key_Enter);
    }

    void stopsByClickSpaceAndEnter()
    {
        QFETCH(int, key);
        const WindowDriver driver;
        driver.click(driver.option(1));
        // 30 ticks are half a minute, and a speed of 212 over 0.5 minutes means 106 words counted.
        // The 100 scroll ticks move the box away from home, so that its return can be seen below.
        driver.fire(control::kClockTimer, 30);
        driver.fire(control::kScrollTimer, 100);
        if (key == 0) {
            driver.click(driver.find<QWidget>(control::kStopButton));
        } else {
            // Sent to whatever has the focus, not to Stop by name, so this also depends on the
            // start having moved the focus there.
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        }
        QVERIFY(!driver.find<SteadyTimer>(control::kScrollTimer)->isActive());
        QVERIFY(!driver.find<SteadyTimer>(control::kClockTimer)->isActive());
        QCOMPARE(driver.find<SteadyTimer>(control::kBlinkTimer)->interval(), testing::kBlinkPeriod);
        QCOMPARE(driver.find<QPlainTextEdit>(control::kReadingBox)->y(), kHomePixels);
        QCOMPARE(driver.label(control::kElapsedMinutes), QStringLiteral("0.5"));
        QCOMPARE(driver.label(control::kResult), QStringLiteral("212") + kSuffix);
        // Cleared so that the same speed can be chosen again at once: a click on an option that is
        // still selected starts nothing.
        QVERIFY(!driver.option(1)->isChecked());
    }

    void sixPagesStopByThemselvesWithTheResult()
    {
        const WindowDriver driver;
        driver.click(driver.option(8));
        // Stops one tick before the sixth page ends. The clock ticks have to come before that last
        // tick, because it ends the run and the time is taken then. No mode is chosen here, so six
        // pages is the mode a new window starts in.
        driver.fire(control::kScrollTimer, 6 * kTicksPerPage - 1);
        driver.fire(control::kClockTimer, 92);
        driver.fire(control::kScrollTimer);
        // The number has already moved on to 7 when the run ends, yet the total holds the words of
        // six pages only.
        QCOMPARE(driver.label(control::kPageNumber), QStringLiteral("7"));
        QCOMPARE(driver.box(control::kTotalWords), QString::number(testing::kSixPageWords));
        // 92 seconds are 1.533333 minutes, rounded to six places, and the speed is worked out from
        // that rounded figure: 609 / 1.533333 gives 397.173999385652, where 609 / (92 / 60) would
        // give 397.173913. Rounding later, or not at all, changes the expected digits.
        QCOMPARE(driver.label(control::kElapsedMinutes), QStringLiteral("1.533333"));
        QCOMPARE(driver.label(control::kResult), QStringLiteral("397.173999385652") + kSuffix);
        // Unlike the slower option in the test above, the fastest one stays selected after the
        // run.
        QVERIFY(driver.option(8)->isChecked());
        // Screen readers hear the result once, from a notification that takes no focus or click.
        auto* announcer = driver.find<QWidget>(control::kResultAnnouncer);
        const QAccessibleInterface* announcement = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(announcement->role(), QAccessible::Notification);
        // In whole words a minute: read aloud, fifteen digits would say nothing more.
        QCOMPARE(announcement->text(QAccessible::Name), QStringLiteral("397 كلمة بالدقيقة تقريبا"));
        // The label itself shows all the digits; its accessible name is rounded like the
        // announcement, so both say the same to a screen reader.
        QCOMPARE(QAccessible::queryAccessibleInterface(driver.find<QWidget>(control::kResult))->text(QAccessible::Name),
            QStringLiteral("397 كلمة بالدقيقة تقريبا"));
        // Shown, so that it counts as present to assistive tools, but with an empty size, so that
        // it takes no room in the window.
        QVERIFY(announcer->isVisible());
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->size().isEmpty());
        auto* result = driver.find<QLabel>(control::kResult);
        // The result is on screen when the blinking starts, so odd toggles hide it and even ones
        // show it. The tenth is even, and the timer stops there with the result in view.
        for (int toggle = 1; toggle <= 10; ++toggle) {
            driver.fire(control::kBlinkTimer);
            QCOMPARE(result->isVisible(), toggle % 2 == 0);
        }
        QVERIFY(!driver.find<SteadyTimer>(control::kBlinkTimer)->isActive());
    }

    // Two presses of Stop within a blink, one toggle apart: the result ends on screen, and so
    // does the next run's.
    void aSecondStopInMidBlinkEndsWithTheResultShown()
    {
        const WindowDriver driver;
        auto* stop = driver.find<QWidget>(control::kStopButton);
        auto* result = driver.find<QLabel>(control::kResult);
        driver.click(driver.option(3));
        driver.fire(control::kClockTimer, 45);
        driver.click(stop);
        driver.fire(control::kBlinkTimer);
        // One toggle in, the result is hidden, which is the state the second press must not start
        // from.
        QVERIFY(!result->isVisible());
        driver.click(stop);
        // The second press shows the result at once. Had it stayed hidden, the ten toggles that
        // follow would have ended on hidden as well, ten being even.
        QVERIFY(result->isVisible());
        driver.fire(control::kBlinkTimer, 10);
        QVERIFY(result->isVisible());
        QVERIFY(!driver.find<SteadyTimer>(control::kBlinkTimer)->isActive());

        // A later run must not inherit the broken-off blink either: again ten toggles from a
        // visible result.
        driver.click(driver.option(2));
        driver.fire(control::kClockTimer, 45);
        driver.click(stop);
        driver.fire(control::kBlinkTimer, 10);
        QVERIFY(result->isVisible());
    }

    void typingAndPastingRecount()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        box->setFocus();
        // With everything selected, the first typed character replaces the passage, so the counts
        // below start from nothing.
        box->selectAll();
        WindowDriver::type(box, QStringLiteral("كلمة"));
        QCOMPARE(driver.box(control::kPageWords), QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Return);
        WindowDriver::type(box, QStringLiteral("أخرى"));
        QCOMPARE(driver.box(control::kPageWords), QStringLiteral("2"));
        // A hyphen at the end of a line joins the word to the next line: the two pieces typed here
        // are one word, making 3 and not 4. The two Backspaces then take away the last letter and
        // the line break, and the piece that is left still counts as a word.
        WindowDriver::type(box, QStringLiteral(" كتا-"));
        QTest::keyClick(box, Qt::Key_Return);
        WindowDriver::type(box, QStringLiteral("ب"));
        QCOMPARE(driver.box(control::kPageWords), QStringLiteral("3"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(driver.box(control::kPageWords), QStringLiteral("3"));

        // The leading space keeps the first pasted word apart from the text before it, so three
        // words are added, 3 + 3 = 6. The line ending of two characters parts words just as a
        // single one does. One undo takes back the whole paste.
        QApplication::clipboard()->setText(QStringLiteral(" واحد اثنان\r\nثلاثة"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(driver.box(control::kPageWords), QStringLiteral("6"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(driver.box(control::kPageWords), QStringLiteral("3"));
        // Editing recounts the page only; the total keeps the words of passage 1.
        QCOMPARE(driver.box(control::kTotalWords), QString::number(testing::kPassageWords[0]));
    }

    void tabLeavesTheReadingBoxAndControlTabTypesATab()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        box->setFocus();
        box->selectAll();
        WindowDriver::type(box, QStringLiteral("كلمة"));
        // With Control the key reaches the text as a character. A tab does not part words for the
        // count, so the two typed words stay 1 below.
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        WindowDriver::type(box, QStringLiteral("أخرى"));
        QCOMPARE(box->toPlainText(), QStringLiteral("كلمة\tأخرى"));
        QCOMPARE(driver.box(control::kPageWords), QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != box);
        QCOMPARE(box->toPlainText(), QStringLiteral("كلمة\tأخرى"));
    }

    void tabReachesEveryActionInTheOrderOfTheWork()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        box->setFocus();
        QStringList order;
        // Walks the focus until it comes back to a control already seen, so each name is listed
        // once. The limit of 30 presses ends the loop if the focus never comes round.
        for (int press = 0; press < 30 && !order.contains(QApplication::focusWidget()->objectName()); ++press) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const auto at = [&order](const char* name) { return order.indexOf(QString::fromLatin1(name)); };
        // indexOf gives -1 for a name that was not reached, and -1 is less than every real
        // position, so this has to hold before the comparisons of order below mean anything.
        for (const char* name : {control::kReadingBox, control::kStopButton, control::kExitButton,
                 control::kMethodButton, control::kAboutButton, control::kProgressButton}) {
            QVERIFY2(at(name) >= 0, name);
        }
        // Tab stops at one option of a group and the arrow keys move within it, so a group counts
        // as reached when one of its options is.
        const auto reachesOneOf = [&at](const auto& names) {
            return std::any_of(names.begin(), names.end(), [&at](const char* name) { return at(name) >= 0; });
        };
        QVERIFY(reachesOneOf(control::kSpeedOptions));
        QVERIFY(reachesOneOf(std::array{control::kSixPagesOption, control::kContinuousOption}));
        QVERIFY(at(control::kReadingBox) < at(control::kStopButton));
        QVERIFY(at(control::kStopButton) < at(control::kAboutButton));
        QVERIFY(at(control::kAboutButton) < at(control::kProgressButton));
        QVERIFY(at(control::kMethodButton) < at(control::kProgressButton));
        QVERIFY(at(control::kProgressButton) < at(control::kExitButton));
    }

    void optionsRaiseClicksOnlyWhenTheyBecomeSelected()
    {
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        driver.click(driver.option(2));
        // Ten ticks move the box off its home place; a second click that started the run again
        // would put it back, and the next check would see it.
        driver.fire(control::kScrollTimer, 10);
        driver.click(driver.option(2));
        QCOMPARE(box->y(), kHomePixels - 10);

        driver.option(2)->setFocus();
        // An arrow key selects the next option, which counts as choosing it: the run starts again
        // from home at the new speed.
        QTest::keyClick(driver.option(2), Qt::Key_Down);
        QVERIFY(driver.option(3)->isChecked());
        QCOMPARE(driver.find<SteadyTimer>(control::kScrollTimer)->interval(), testing::kSpeedIntervals[3]);
        QCOMPARE(box->y(), kHomePixels);

        driver.click(driver.find<QWidget>(control::kStopButton));
        QVERIFY(!driver.option(3)->isChecked());
        driver.click(driver.option(3));
        QVERIFY(driver.find<SteadyTimer>(control::kScrollTimer)->isActive());

        driver.click(driver.find<QWidget>(control::kContinuousOption));
        QVERIFY(driver.find<QRadioButton>(control::kContinuousOption)->isChecked());
        QVERIFY(!driver.find<QRadioButton>(control::kSixPagesOption)->isChecked());
        // The mode was changed while the run was going and takes effect at once: after six pages
        // the run goes on instead of stopping.
        driver.fire(control::kScrollTimer, 6 * kTicksPerPage);
        QCOMPARE(driver.label(control::kPageNumber), QStringLiteral("7"));
        QVERIFY(driver.find<SteadyTimer>(control::kScrollTimer)->isActive());

        // The two fastest options stay selected after Stop, so a click on one starts nothing
        // until another option has been chosen.
        driver.click(driver.option(7));
        // Five seconds on the clock serve as a mark: a new start would set the label to "0", so
        // the "5" at the end shows that the last click started nothing.
        driver.fire(control::kClockTimer, 5);
        driver.click(driver.find<QWidget>(control::kStopButton));
        QVERIFY(driver.option(7)->isChecked());
        driver.click(driver.option(7));
        QVERIFY(!driver.find<SteadyTimer>(control::kScrollTimer)->isActive());
        QCOMPARE(driver.label(control::kClockSeconds), QStringLiteral("5"));
    }

    void messageBoxesShowTheirTextsRightAligned_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("firstLine");
        // The spaces before the first line are part of the text and are compared exactly. The line
        // count takes in blank lines too.
        QTest::newRow("method help") << QString::fromLatin1(control::kMethodButton)
                                     << QStringLiteral("طريقة حساب السرعة يدويا") << 5
                                     << QString(12, u' ')
                + QStringLiteral("(عدد الكلمات بالصفحة × عدد الصفحات ) ÷ الوقت بالدقيقة");
        QTest::newRow("about") << QString::fromLatin1(control::kAboutButton)
                               << QString(32, u' ') + QStringLiteral("نبذة عن البرنامج و المبرمج") << 18
                               << QString(43, u' ') + QStringLiteral("برنامج القراءة السريعة  ( الإصـدار الأول ) ");
    }

    void messageBoxesShowTheirTextsRightAligned()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(QString, firstLine);
        const WindowDriver driver;
        // A run is going while the box is open, so that the last check can show that the box does
        // not stop it.
        driver.click(driver.option(4));
        // The click is passed in as a function, so that the driver can note and answer the box
        // that the click brings up.
        const SeenMessage seen
            = WindowDriver::answerMessage([&] { driver.click(driver.find<QWidget>(button.toLatin1().constData())); });
        QVERIFY(seen.shown);
        QVERIFY(seen.modal);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.text.split(u'\n').size(), lines);
        QCOMPARE(seen.text.split(u'\n').first(), firstLine);
        QVERIFY(!seen.text.contains(u'\r'));
        QVERIFY(seen.alignment & Qt::AlignRight);
        QCOMPARE(seen.direction, Qt::RightToLeft);
        QCOMPARE(seen.buttonCount, 1);
        QCOMPARE(seen.icons, 0);
        QVERIFY(!seen.folds);
        QVERIFY(driver.find<SteadyTimer>(control::kScrollTimer)->isActive());
    }

    // A screen reader reads a dialog's name and description and may skip the label inside it; a
    // box that asks before deleting goes back on Enter.
    void messageBoxesSayTheirTextAndGoBackOnEnter()
    {
        const WindowDriver driver;
        // The description drops the padding and the blank lines: the box shows five lines, the
        // first with 12 spaces before it, and the description has three, without them.
        const MessageDialog help(MessageText::methodHelp(), &driver.window());
        QCOMPARE(help.accessibleDescription(),
            QStringLiteral("(عدد الكلمات بالصفحة × عدد الصفحات ) ÷ الوقت بالدقيقة\n"
                           "أي (إجمالي عـدد الكلمات ÷ إجمالي الوقت بالدقيقة)\n"
                           "ملاحظة : يجب تحويل كل من الثواني و الساعات لدقائق ثم إضافتها للدقائق"));

        // A confirmation caption is what gives the box its second button; the boxes without one
        // have a single button to close them.
        MessageDialog asking({.title = QStringLiteral("حذف تجربة"),
                                 .text = QStringLiteral("هل تحذفها؟"),
                                 .confirmation = QStringLiteral("احذفها")},
            &driver.window());
        asking.show();
        QVERIFY(QTest::qWaitForWindowExposed(&asking));
        auto* cancel = asking.findChild<QPushButton*>(QStringLiteral("Cancel"));
        auto* confirm = asking.findChild<QPushButton*>(QStringLiteral("Confirm"));
        QVERIFY(cancel->isDefault());
        QVERIFY(!confirm->isDefault());
        QSignalSpy rejected(&asking, &QDialog::rejected);
        // Sent to the dialog and not to a button: QDialog passes Enter on to its default button
        // when that is visible, which is why the dialog is shown first.
        QTest::keyClick(&asking, Qt::Key_Return);
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(asking.result(), static_cast<int>(QDialog::Rejected));
    }

    // The captions keep the spaces that lay them out; their accessible names say their words.
    void paddedCaptionsAreNamedByTheirWords()
    {
        const WindowDriver driver;
        const auto name
            = [](QWidget* control) { return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name); };
        // Runs of spaces inside the caption shrink to one and those at the ends go.
        QCOMPARE(name(driver.option(0)), QStringLiteral("80 بطيء جدا"));
        QCOMPARE(name(driver.option(8)), QStringLiteral("05 سريع جدا"));
        QCOMPARE(name(driver.find<QWidget>(control::kContinuousOption)), QStringLiteral("مستمر"));
        QCOMPARE(name(driver.find<QWidget>(control::kClockFrame)), QStringLiteral("الوقت"));
        // The window's title ends in 30 spaces, which its accessible name leaves out.
        QCOMPARE(name(&driver.window()), QStringLiteral("تطبيق بسيط للقراءة السريعة"));
        QCOMPARE(driver.option(0)->text(), QStringLiteral("80      بطيء جدا ")); // shown as laid out
    }

    void aboutBoxNamesTheAuthorOfTheBuild()
    {
        const WindowDriver driver;
        const SeenMessage seen
            = WindowDriver::answerMessage([&] { driver.click(driver.find<QWidget>(control::kAboutButton)); });
        const QStringList lines = seen.text.split(u'\n');
        // Positions count from 0, so these are the eleventh, twelfth and fifteenth lines. They
        // follow the author details the driver supplies; a line added higher up in the text moves
        // them all.
        QCOMPARE(lines.at(10), QStringLiteral(" قام ببرمجة و تصميم هذا البرنامج أخوكم / اسم المؤلف "));
        QCOMPARE(lines.at(11), QString(27, u' ') + QStringLiteral("المدينة، البلد "));
        QCOMPARE(
            lines.at(14), QString(6, u' ') + QStringLiteral("one@example.org  أو two@example.org") + QString(16, u' '));
    }

    void aboutBoxOfABuildWithoutAddressesInvitesNoMail()
    {
        const QStringList withBoth = MessageText::about(WindowDriver::author()).text.split(u'\n');
        // A copy, so clearing its addresses leaves the driver's own details as they were. The text
        // is built directly, without a window.
        AuthorDetails author = WindowDriver::author();
        author.firstAddress.clear();
        author.secondAddress.clear();
        const QStringList without = MessageText::about(author).text.split(u'\n');
        QCOMPARE(without.size(), withBoth.size() - 3);
        QCOMPARE(without.mid(0, 13), withBoth.mid(0, 13));
        QCOMPARE(without.mid(13), withBoth.mid(16));
        QVERIFY(!without.join(u'\n').contains(u'@'));
        QVERIFY(!without.join(u'\n').contains(QStringLiteral("للتواصل")));

        // One address is enough to bring all three lines back, even when it is the second. It
        // stands alone in its line, without the word that joins two.
        author.secondAddress = QStringLiteral("two@example.org");
        const QStringList withOne = MessageText::about(author).text.split(u'\n');
        QCOMPARE(withOne.size(), withBoth.size());
        QCOMPARE(withOne.at(13), withBoth.at(13));
        QCOMPARE(withOne.at(14), QString(6, u' ') + QStringLiteral("two@example.org") + QString(16, u' '));
    }

    void everyWayOfClosingSaysGoodbye_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("exit button") << QStringLiteral("exit button");
        QTest::newRow("escape in the reading box") << QStringLiteral("escape in the reading box");
        QTest::newRow("escape on an option") << QStringLiteral("escape on an option");
        QTest::newRow("title bar") << QStringLiteral("title bar");
        QTest::newRow("during a run") << QStringLiteral("during a run");
    }

    void everyWayOfClosingSaysGoodbye()
    {
        QFETCH(QString, way);
        const WindowDriver driver;
        TrainerWindow& window = driver.window();
        // Closing brings up the farewell box, so every way of closing has to run inside
        // answerMessage, which answers it.
        const SeenMessage seen = WindowDriver::answerMessage([&] {
            if (way == QStringLiteral("exit button")) {
                driver.click(driver.find<QWidget>(control::kExitButton));
            } else if (way == QStringLiteral("escape in the reading box")) {
                auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (way == QStringLiteral("escape on an option")) {
                driver.option(5)->setFocus();
                QTest::keyClick(driver.option(5), Qt::Key_Escape);
            } else if (way == QStringLiteral("title bar")) {
                window.close();
            } else {
                // Reached by the "during a run" row, and by any row whose name is not tested
                // above. Escape goes to the control the start gave the focus to, with both timers
                // still running.
                driver.click(driver.option(6));
                driver.fire(control::kScrollTimer, 50);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("إلى اللقاء"));
        QCOMPARE(seen.text, QStringLiteral("أتمنى أن تكون قد إستفدت من هذا البرنامج .. لا تنسنا من خالص دعائك"));
        // The farewell runs left to right, unlike the help and about boxes, though its text is
        // still aligned to the right.
        QCOMPARE(seen.direction, Qt::LeftToRight);
        QVERIFY(seen.alignment & Qt::AlignRight);
        QVERIFY(!window.isVisible());
    }
};

} // namespace lamha

// Supplies main(), which sets up the application object and runs the slots. The class is declared
// in a source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(lamha::Form1Test)
#include "Form1Test.moc"
