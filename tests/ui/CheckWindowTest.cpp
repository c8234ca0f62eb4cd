/*
 * Drives the trainer's window through whole runs and then through the comprehension check, by keys
 * and clicks, and compares what the check shows and announces with figures worked out by hand. The
 * helpers before the test class form the path: a run is played by firing its timers, the check is
 * opened and made active, questions are matched with the built-in bank, and answers go to
 * whichever widget has the focus. Keys depend on that focus, so a window is activated before any
 * are sent. Some tests instead build the dialog themselves with a fixed seed, and a second check
 * made from the same seed tells them where the right answers stand.
 */
#include "AnswerButton.h"
#include "BuiltInPassageIds.h"
#include "BuiltInPassages.h"
#include "BuiltInQuestions.h"
#include "CheckPartNames.h"
#include "ComprehensionDialog.h"
#include "MessageDialog.h"
#include "PassageHeading.h"
#include "Pixels.h"
#include "QtText.h"
#include "RunFigures.h"
#include "RunTexts.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace lamha {
namespace {

using testing::contrastRatio;
using testing::kTicksPerPage;
using testing::WindowDriver;

constexpr int kRunSeconds = 92; // the worked run: 1 min 32 s on the stopwatch, 1.533333 minutes
// An index into the speed options, counted from 0 at the slowest. The outcome texts below show
// option 0 as «80», option 4 as «40» and option 8 as «05», so a higher index is a faster run.
constexpr std::size_t kFastest = 8;

// How a question of the check is answered: by its digit, by the arrows and Enter, by an
// Arabic-Indic digit, or by a click.
enum class Way : std::uint8_t { Digit, UpAndDownThenReturn, ArabicDigit, LeftThenKeypadEnter, Click };

// Compared word for word with the check button's description and tool tip, so a change to the
// program's wording must be made here too.
const QString kReadyHint = QStringLiteral("يسألك عن النصوص التي عرضتها التجربة الأخيرة كاملة، ويحسب سرعتك الفعلية");
const QString kAnsweredHint = QStringLiteral(
    "أجبت عن أسئلة هذه التجربة، ولا يُحسب لها إلا اختبارك الأول؛ ابدأ تجربة جديدة لتختبر فهمك مرة أخرى");

// Lets six pages go by at the fastest speed with the stopwatch at the worked run's time: the
// run stops by itself and shows 397.173999385652.
void sixPageRun(const WindowDriver& driver)
{
    // The option's click starts the run, and the stopwatch has to have its 92 seconds before the
    // scroll ticks are fired: the last of those ticks ends the run, and the speed is worked out
    // from the time counted by then.
    driver.click(driver.option(kFastest));
    driver.fire(control::kClockTimer, kRunSeconds);
    driver.fire(control::kScrollTimer, 6 * kTicksPerPage);
}

// The speed of the worked run, from its figures: 609 words in 1.533333 minutes.
auto workedSpeed() -> double
{
    // Uses the minutes rounded to six places, as the worked figure does. 609 / 1.533333 is about
    // 397.174, which the check shows as 397.
    return static_cast<double>(testing::kSixPageWords) / 1.533333;
}

// The run the worked check asks about, read at the given option.
auto checkedRun(const std::set<PassageId>& passages, std::size_t option) -> CheckedRun
{
    // Every test that builds its own dialog gets the same speed from here; just the option and the
    // passages differ, and the option is what the advice on the next run is tested with.
    return {.wordsPerMinute = workedSpeed(),
        .speedOption = option,
        .passages = passageHeadings(BuiltInPassages::source(), passages)};
}

// How the check names a built-in passage, from the passage's own text.
auto passageNamed(std::size_t page) -> QString
{
    // The page is counted from 0 and shown from 1: page 0 is named as passage 1, followed by its
    // opening words in quotation marks.
    return QStringLiteral("عن الفقرة %1: «%2»")
        .arg(page + 1)
        .arg(toQString(passageOpening(BuiltInPassages::source().page(page))));
}

// Deletes the windows closed so far, as the event loop would.
void letClosedWindowsGo()
{
    // Qt holds a deleteLater() back until control returns to the event loop, unless that event
    // type is asked for by name as here. The tests that check a QPointer for null after closing a
    // window call this first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the check as a user would and hands back a dialog that is ready for keys, or null when
// none appeared or it did not become active. It reports by its result because a QVERIFY leaves
// just the function it stands in, so the caller has to do the verifying. The dialog belongs to the
// window.
auto openCheck(const WindowDriver& driver) -> ComprehensionDialog*
{
    driver.click(driver.find<QWidget>(control::kCheckButton));
    auto* dialog = driver.window().findChild<ComprehensionDialog*>(QString::fromLatin1(checkpart::kDialog));
    if (dialog == nullptr) {
        return nullptr;
    }
    // As a window manager makes a new window active.
    dialog->activateWindow();
    // Activation comes from the window system some time after the request. Until then
    // QApplication::focusWidget() does not give a widget of this dialog, and the keys that follow
    // would go astray.
    return QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }) ? dialog : nullptr;
}

// Finds a child by its object name and its type together, so a part of the right name but another
// type counts as missing. A missing part ends the whole test program through qFatal, which is why
// callers use the result without a null check.
template <typename Part> auto part(const QDialog& dialog, const char* name) -> Part*
{
    auto* found = dialog.findChild<Part*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("the check has no part named %s", name);
    }
    return found;
}

// The choice is the answer's place on the screen, from 0 to 3. It is not the answer's index in the
// Question, since the check shows the answers in an order of its own.
auto answerButton(const QDialog& dialog, std::size_t choice) -> AnswerButton*
{
    return part<AnswerButton>(dialog, checkpart::kAnswers.at(choice));
}

auto text(const QDialog& dialog, const char* name) -> QString
{
    return part<QLabel>(dialog, name)->text();
}

// The one number written in a text, as a number.
auto numberIn(const QString& written) -> double
{
    // Takes the first run of ASCII digits, with decimals if there are any, so a label reading 397
    // words a minute gives 397. The pattern has no sign, so -1 can only mean that no number was
    // found.
    static const QRegularExpression kNumber(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch match = kNumber.match(written);
    return match.hasMatch() ? match.captured().toDouble() : -1;
}

// Sends a key press and release. With text given, the event carries that text as it stands, which
// is how a digit of another script is typed: no Qt key code stands for it, so the key is
// Key_unknown and the text alone tells which digit it is.
void press(QWidget* widget, Qt::Key key, const QString& typed = {})
{
    if (!typed.isEmpty()) {
        QTest::sendKeyEvent(QTest::Click, widget, key, typed, Qt::NoModifier);
    } else {
        QTest::keyClick(widget, key);
    }
}

// Asked afresh for each key, because an answer or an arrow can move the focus. It is null while no
// window of the program is active.
auto focused() -> QWidget*
{
    return QApplication::focusWidget();
}

// Chooses the answer in place choice of the question shown, the way given; false when the
// keys do not land on it.
auto choose(QDialog& dialog, std::size_t choice, Way way) -> bool
{
    const auto index = static_cast<int>(choice);
    switch (way) {
    // The key codes for digits are consecutive, so place 0 is Key_1 and place 3 is Key_4. This way
    // and the next work from wherever the focus is and leave it where it was, so there is no
    // landing place to check.
    case Way::Digit: press(focused(), static_cast<Qt::Key>(Qt::Key_1 + index)); return true;
    // U+0661 is the Arabic-Indic digit one and the others follow it in order: place 2 gives
    // U+0663, the digit three.
    case Way::ArabicDigit: press(focused(), Qt::Key_unknown, QString(QChar(u'\u0661' + index))); return true;
    case Way::Click: QTest::mouseClick(answerButton(dialog, choice), Qt::LeftButton); return true;
    case Way::UpAndDownThenReturn:
        // Down past the last answer stays on it; then up to the one wanted.
        for (std::size_t step = 0; step < kAnswersPerQuestion + 1; ++step) {
            press(focused(), Qt::Key_Down);
        }
        // The five presses of Down have left the focus on the last answer, place 3, wherever it
        // began. For place 1 the step takes the values 3 and 2, so two presses of Up reach it.
        for (auto step = static_cast<int>(kAnswersPerQuestion) - 1; step > index; --step) {
            press(focused(), Qt::Key_Up);
        }
        break;
    case Way::LeftThenKeypadEnter:
        // The answers read from the right: left moves on from the first.
        press(focused(), Qt::Key_Right);
        // One press of Left for each place after the first: none for place 0, three for place 3.
        // This count holds because the Right before it has been pressed with the focus on the
        // first answer or the second.
        for (int step = 0; step < index; ++step) {
            press(focused(), Qt::Key_Left);
        }
        break;
    }
    // Looked at before the confirming key is sent, so that arrows which went astray make the
    // caller's test fail instead of quietly giving another answer.
    if (focused() != answerButton(dialog, choice)) {
        return false;
    }
    // Key_Return is the main Enter key and Key_Enter the one on the keypad. Each has a code of its
    // own, so both are tried.
    press(focused(), way == Way::UpAndDownThenReturn ? Qt::Key_Return : Qt::Key_Enter);
    return true;
}

// The place at which the question shown has its right answer, checking on the way that the
// four answers shown are the question's own.
auto rightPlace(const QDialog& dialog, const Question& written) -> std::optional<std::size_t>
{
    std::vector<QString> shown;
    std::vector<QString> own;
    for (std::size_t choice = 0; choice < kAnswersPerQuestion; ++choice) {
        shown.push_back(answerButton(dialog, choice)->text());
        own.push_back(toQString(written.answers.at(choice)));
    }
    // Order is ignored here but repeats are not: a text shown twice while another is left out
    // gives no value. Both lists have kAnswersPerQuestion entries, which the form of the call with
    // three iterators relies on.
    if (!std::is_permutation(shown.begin(), shown.end(), own.begin())) {
        return std::nullopt;
    }
    // Looks the right answer up by its text. If the bank has A, B, C, D with A right and the
    // dialog shows C, A, D, B, the result is 1. The permutation check above means the search does
    // find it.
    const auto right = std::find(shown.begin(), shown.end(), own.at(written.rightAnswer));
    return static_cast<std::size_t>(right - shown.begin());
}

// The question of the bank on a built-in passage that the check shows now: one the passage has,
// asked in the bank's order, so after the one asked before it on the passage (none: -1). Its
// index, or none when the shown question is not such a one.
auto shownQuestion(const QuestionBank& bank, const ComprehensionDialog& dialog, std::size_t page, int before)
    -> std::optional<std::size_t>
{
    // The search begins after the question asked before, so a repeated or out-of-order question is
    // not found. With before at -1 it begins at index 0, with before at 2 at index 3. The caller
    // passes each result back in as the next before, and starts again from -1 with each passage.
    const std::vector<Question>& onPassage = bank.at(lamha::testing::builtInPassage(page));
    const QString shown = text(dialog, checkpart::kQuestion);
    const std::size_t first = before < 0 ? 0 : static_cast<std::size_t>(before) + 1;
    for (std::size_t index = first; index < onPassage.size(); ++index) {
        if (toQString(onPassage[index].prompt) == shown) {
            return index;
        }
    }
    return std::nullopt;
}

// Answers with the third choice each time, right or wrong, for tests in which just the number of
// answers matters. The check must be open and active, with at least this many questions left.
void answerFirstQuestions(int count)
{
    for (int question = 0; question < count; ++question) {
        press(focused(), Qt::Key_3);
    }
}

// What a notification says each time it comes into view, as assistive technology hears it.
class ShowCounter : public QObject {
public:
    // The counter is a child of the widget it watches, so tests create it with new and never
    // delete it: it goes when the dialog does. Nothing shown before it was installed is recorded.
    explicit ShowCounter(QWidget& watched) : QObject(&watched), watched_(watched) { watched.installEventFilter(this); }

    [[nodiscard]] auto heard() const -> const QStringList& { return heard_; }

protected:
    auto eventFilter(QObject* /*watched*/, QEvent* event) -> bool override
    {
        // A filter runs before the widget handles the event, so the name read is the one already
        // set when the widget is shown. A widget that stays visible while its name changes sends
        // no Show event and adds nothing here.
        if (event->type() == QEvent::Show) {
            heard_ << watched_.accessibleName();
        }
        // False lets the event go on to the widget; true would swallow it.
        return false;
    }

private:
    QWidget& watched_;
    QStringList heard_;
};

// Counts the times a widget takes the focus.
class FocusCounter : public QObject {
public:
    explicit FocusCounter(QWidget& watched) : QObject(&watched) { watched.installEventFilter(this); }

    [[nodiscard]] auto taken() const -> int { return taken_; }

protected:
    auto eventFilter(QObject* /*watched*/, QEvent* event) -> bool override
    {
        // Counts arrivals only. Focus that stays on the widget sends no FocusIn, and telling these
        // two cases apart is what the counter is for.
        taken_ += event->type() == QEvent::FocusIn ? 1 : 0;
        return false;
    }

private:
    int taken_ = 0;
};

// What has happened in the window before the check's button is tried. The test table stores the
// values as int, and the test casts them back for its switch.
enum class Before : std::uint8_t {
    Nothing,
    RunGoingOn,
    StopInsidePageOne,
    OwnTextGoneBy,
    NoStopwatchTime,
    SixPages,
    SixPagesChecked,
    SixPagesCheckedThenAnotherRun,
};

} // namespace

// QTest runs each private slot as a test, and a slot whose name ends in _data fills the table for
// the test of the same name, which then runs once for each row. Every test makes its own
// WindowDriver, so no run or finished check carries over from one test or row to the next.
class CheckWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSixPageRunIsCheckedByKeysWithTheRightFigures()
    {
        const WindowDriver driver;
        sixPageRun(driver);
        QVERIFY(driver.find<QWidget>(control::kCheckButton)->isEnabled());
        ComprehensionDialog* dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("اختبر فهمك"));
        // Installed before the first answer, so that the list holds every announcement made
        // between the questions as well as the outcome at the end.
        const auto* announcements = new ShowCounter(*part<QWidget>(*dialog, checkpart::kAnnouncer));

        const QuestionBank& questions = builtInQuestions();
        // Counted from 0, so these are questions 2, 5, 10 and 17 on the screen. Four wrong of 18
        // leave 14 right, the count on which the percentages and speeds below rest.
        const std::set<int> answeredWrong = {1, 4, 9, 16};
        std::size_t lastOnPassage = 0;
        // Taken in turn by the question's number modulo 5, so over 18 questions each way is used
        // at least three times. The wrong answers fall on the second way, for questions 1 and 16,
        // and on the fifth, for 4 and 9.
        const std::array<Way, 5> ways
            = {Way::Digit, Way::UpAndDownThenReturn, Way::ArabicDigit, Way::LeftThenKeypadEnter, Way::Click};
        constexpr int kQuestions = 18;
        // Points into the bank's own questions, so that the corrections can be compared after the
        // dialog has moved on. The pointers hold as long as the bank is not changed.
        std::vector<const Question*> shown;
        for (int question = 0; question < kQuestions; ++question) {
            const auto asked = static_cast<std::size_t>(question);
            const QByteArray where = "question " + QByteArray::number(question + 1);
            // Three questions are asked on each passage, so asked / 3 is the passage and asked % 3
            // the place within it. At place 0 a new passage begins and the index left from the
            // last one must not count.
            const int before = asked % 3 == 0 ? -1 : static_cast<int>(lastOnPassage);
            const std::optional<std::size_t> index = shownQuestion(questions, *dialog, asked / 3, before);
            QVERIFY2(index.has_value(), where.constData());
            lastOnPassage = *index;
            const Question& written = questions.at(lamha::testing::builtInPassage(asked / 3)).at(*index);
            shown.push_back(&written);
            QCOMPARE(text(*dialog, checkpart::kProgress),
                QStringLiteral("السؤال %1 من 18، ").arg(question + 1) + passageNamed(asked / 3));
            // Each question starts with the focus on its first answer, even after one that was
            // answered from another button.
            QCOMPARE(focused(), answerButton(*dialog, 0));
            const std::optional<std::size_t> right = rightPlace(*dialog, written);
            QVERIFY2(right.has_value(), where.constData());
            // A wrong answer stands one to three places after the right one, going round at the
            // end. The shift is never a multiple of four, so it cannot come back to the right
            // place: for question 4 with the right answer at 3, (3 + 1 + 1) % 4 gives 1.
            const std::size_t choice
                = answeredWrong.contains(question) ? (*right + 1 + asked % 3) % kAnswersPerQuestion : *right;
            QVERIFY2(choose(*dialog, choice, ways.at(asked % ways.size())), where.constData());
        }

        QCOMPARE(part<QStackedWidget>(*dialog, checkpart::kPages)->currentWidget(),
            part<QWidget>(*dialog, checkpart::kOutcomePage));
        QCOMPARE(text(*dialog, checkpart::kScore), QStringLiteral("الإجابات الصحيحة: 14 من 18"));
        QCOMPARE(text(*dialog, checkpart::kComprehension), QStringLiteral("نسبة الفهم: 78%")); // 77.8 %
        // Whole words a minute: 397.17... and 397.17... * 14 / 18 = 308.91...
        QCOMPARE(text(*dialog, checkpart::kSpeed), QStringLiteral("سرعة القراءة: 397 كلمة في الدقيقة"));
        QCOMPARE(
            text(*dialog, checkpart::kEffectiveSpeed), effectiveSpeedName() + QStringLiteral(": 309 كلمة في الدقيقة"));
        QCOMPARE(text(*dialog, checkpart::kNextStep),
            QStringLiteral("فهمت 78% مما قرأت. جرّب السرعة نفسها مرة أخرى: خيار السرعة «05»."));

        // Each wrong answer with the right one, and nothing of the questions answered right.
        const QString corrections = part<QTextEdit>(*dialog, checkpart::kCorrections)->toPlainText();
        QVERIFY(part<QTextEdit>(*dialog, checkpart::kCorrections)->isVisible());
        for (int question = 0; question < kQuestions; ++question) {
            const Question& written = *shown.at(static_cast<std::size_t>(question));
            // Passages share some questions' words: the number and the passage tell them apart.
            const QString prompt = QStringLiteral("السؤال %1، ").arg(question + 1)
                + passageNamed(static_cast<std::size_t>(question) / 3) + u'\n' + toQString(written.prompt);
            const QString rightAnswer = toQString(written.answers.at(written.rightAnswer));
            const bool wrong = answeredWrong.contains(question);
            // Compared with wrong in both directions, so a missing correction fails and so does
            // one for a question answered right.
            QVERIFY2(corrections.contains(prompt) == wrong, qPrintable(prompt));
            QVERIFY2(corrections.contains(QStringLiteral("الإجابة الصحيحة: ") + rightAnswer) == wrong,
                qPrintable(rightAnswer));
        }
        // The count catches an entry that the loop, which looks only for texts it expects, would
        // not notice.
        QCOMPARE(corrections.count(QStringLiteral("إجابتك: ")), 4);

        // Assistive technology hears the outcome from a notification that takes no focus.
        auto* announcer = part<QWidget>(*dialog, checkpart::kAnnouncer);
        const QAccessibleInterface* announcement = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(announcement->role(), QAccessible::Notification);
        const QString heard = announcement->text(QAccessible::Name);
        QVERIFY2(heard.contains(QStringLiteral("14 من 18")) && heard.contains(QStringLiteral("78%"))
                && heard.contains(QStringLiteral("السرعة الفعلية 309 كلمة في الدقيقة"))
                && heard.contains(text(*dialog, checkpart::kNextStep)),
            qPrintable(heard));
        QVERIFY(announcer->isVisible());
        // The outcome once, after the questions that the focus did not tell of.
        const QStringList& heardAll = announcements->heard();
        QCOMPARE(std::count_if(heardAll.begin(), heardAll.end(),
                     [](const QString& each) { return each.startsWith(QStringLiteral("نتيجة الاختبار")); }),
            1);
        // Nothing is announced after the outcome, which would otherwise be talked over.
        QVERIFY(announcements->heard().last().startsWith(QStringLiteral("نتيجة الاختبار")));
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);

        // The plain pointer dangles once the dialog is deleted; the QPointer turns null instead,
        // and so shows that closing also deletes the dialog.
        const QPointer<ComprehensionDialog> open(dialog);
        QCOMPARE(focused(), part<QWidget>(*dialog, checkpart::kClose));
        press(focused(), Qt::Key_Return);
        letClosedWindowsGo();
        QVERIFY(open.isNull());
        QCOMPARE(driver.find<QWidget>(control::kCheckButton)->accessibleDescription(), kAnsweredHint);
        // The window keeps the last check's effective speed in view, in whole words a minute.
        QCOMPARE(driver.label(control::kLastEffectiveSpeed), QStringLiteral("سرعتك الفعلية: 309 كلمة في الدقيقة"));
        QVERIFY(driver.find<QWidget>(control::kLastEffectiveSpeed)->isVisible());
        // Back on the check's button, which stays active: not on to the exit button, where one
        // more Enter would end the program. That Enter says a run is checked once.
        QCOMPARE(driver.window().focusWidget(), driver.find<QWidget>(control::kCheckButton));
    }

    // Nine pages of a continuous run still give six passages, so a passage that comes round again
    // adds no questions. A stop 100 ticks into page 3 gives two, since a passage counts once it
    // has been shown to its end.
    void aRunsPassagesAreAskedAboutEachOnceInOrder_data()
    {
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("passages");
        QTest::newRow("six pages") << false << 6 * kTicksPerPage << 6;
        QTest::newRow("a continuous run of nine pages") << true << 9 * kTicksPerPage << 6;
        QTest::newRow("a stop on page 3") << false << 2 * kTicksPerPage + 100 << 2;
    }

    void aRunsPassagesAreAskedAboutEachOnceInOrder()
    {
        QFETCH(bool, continuous);
        QFETCH(int, ticks);
        QFETCH(int, passages);
        const WindowDriver driver;
        if (continuous) {
            // Chosen before the speed, because the click on the speed option already starts the
            // run.
            driver.click(driver.find<QWidget>(control::kContinuousOption));
        }
        driver.click(driver.option(kFastest));
        driver.fire(control::kClockTimer, kRunSeconds);
        driver.fire(control::kScrollTimer, ticks);
        // The plain six-page run has ended by itself and its timer is idle. The other two rows are
        // still scrolling, and the check does not open while a run goes on.
        if (driver.find<SteadyTimer>(control::kScrollTimer)->isActive()) {
            driver.click(driver.find<QWidget>(control::kStopButton));
        }
        ComprehensionDialog* dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        const int count = 3 * passages;
        const QuestionBank& questions = builtInQuestions();
        int lastOnPassage = -1;
        for (int question = 0; question < count; ++question) {
            const auto asked = static_cast<std::size_t>(question);
            QCOMPARE(text(*dialog, checkpart::kProgress),
                QStringLiteral("السؤال %1 من %2، ").arg(question + 1).arg(count) + passageNamed(asked / 3));
            const std::optional<std::size_t> index
                = shownQuestion(questions, *dialog, asked / 3, asked % 3 == 0 ? -1 : lastOnPassage);
            QVERIFY2(index.has_value(), qPrintable(text(*dialog, checkpart::kQuestion)));
            lastOnPassage = static_cast<int>(*index);
            // Which answer is given does not matter here, as just the passages, their order and
            // the number of questions are tested.
            press(focused(), Qt::Key_4);
        }
        // Section 1 is what follows the first separator: from a score of 5 out of 18 it takes the
        // 18.
        QCOMPARE(text(*dialog, checkpart::kScore).section(QStringLiteral(" من "), 1), QString::number(count));
        press(focused(), Qt::Key_Escape);
    }

    void closingBeforeTheEndKeepsNothing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("escape") << true;
        QTest::newRow("the close button of its title bar") << false;
    }

    // Leaves a check after five answers by one of two ways. Esc asks for confirmation, while
    // closing the window, as its title bar does, goes through at once. Either way the run's result
    // must be as before and the check can be taken again from the start.
    void closingBeforeTheEndKeepsNothing()
    {
        QFETCH(bool, byEscape);
        const WindowDriver driver;
        sixPageRun(driver);
        const TrainerState& trainer = driver.window().trainer();
        // The speed and the result's text are copied before the check opens, since the trainer is
        // held by reference and would show any change to both sides of the comparison.
        const std::optional<double> speed = trainer.wordsPerMinute();
        const QString result = driver.label(control::kResult);

        QPointer<ComprehensionDialog> dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        answerFirstQuestions(5);
        QCOMPARE(dialog->check().answeredCount(), 5U);
        if (byEscape) {
            // Asked first; Enter, pressed out of habit, keeps the check where it was.
            for (const bool leave : {false, true}) {
                press(focused(), Qt::Key_Escape);
                auto* box = dialog->findChild<QDialog*>(QStringLiteral("MessageBox"));
                QVERIFY(box != nullptr);
                box->activateWindow();
                QVERIFY(QTest::qWaitFor([box] { return box->isActiveWindow(); }));
                QCOMPARE(box->findChild<QLabel*>(QStringLiteral("MessageText"))->text(),
                    QStringLiteral("أتريد ترك الاختبار؟ لن تُحسب إجاباتك."));
                auto* stay = box->findChild<QPushButton*>(QStringLiteral("Cancel"));
                QCOMPARE(stay->text(), QStringLiteral("تابع الاختبار"));
                QCOMPARE(focused(), stay);
                QVERIFY(stay->isDefault());
                if (leave) {
                    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("Confirm")), Qt::LeftButton);
                } else {
                    press(focused(), Qt::Key_Return);
                    // Deletes the declined question box. Without this the search by name in the
                    // second pass could find the old box instead of the new one.
                    letClosedWindowsGo();
                    QVERIFY(!dialog.isNull());
                    QVERIFY(dialog->isVisible());
                    QCOMPARE(dialog->check().answeredCount(), 5U);
                    // Closing the box does not by itself make the check active here, and the next
                    // Esc is sent to the focused widget, which has to be one of the check's.
                    dialog->activateWindow();
                    QVERIFY(QTest::qWaitFor([&dialog] { return dialog->isActiveWindow(); }));
                }
            }
        } else {
            dialog->close();
        }
        letClosedWindowsGo();
        QVERIFY(dialog.isNull());
        QVERIFY(driver.window().findChild<ComprehensionDialog*>() == nullptr);
        // This is the focus the window remembers for itself, which can be read whether or not the
        // window is active again by now.
        QCOMPARE(driver.window().focusWidget(), driver.find<QWidget>(control::kCheckButton));
        QCOMPARE(trainer.wordsPerMinute(), speed);
        // An abandoned check does not use up the one check a run is allowed; only a finished one
        // does that.
        QCOMPARE(trainer.checkAvailability(), CheckAvailability::Ready);
        QCOMPARE(driver.label(control::kResult), result);

        dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->check().answeredCount(), 0U);
        QVERIFY(text(*dialog, checkpart::kProgress).startsWith(QStringLiteral("السؤال 1 من 18، ")));
        // Nothing answered yet, nothing to lose: Esc closes at once.
        press(focused(), Qt::Key_Escape);
        letClosedWindowsGo();
        QVERIFY(dialog.isNull());
    }

    void theButtonOpensTheCheckOnlyWhenThereIsSomethingToAskAndElseSaysWhy_data()
    {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("hint");
        QTest::newRow("no run yet") << static_cast<int>(Before::Nothing) << false
                                    << QStringLiteral(
                                           "ابدأ تجربة أولًا: يسألك الاختبار عن النصوص التي تعرضها التجربة كاملة");
        QTest::newRow("a run going on") << static_cast<int>(Before::RunGoingOn) << false
                                        << QStringLiteral("أوقف التجربة أولًا، ثم اختبر فهمك لما قرأت");
        const QString noPassage = QStringLiteral("لم تعرض هذه التجربة نصًا من نصوص البرنامج حتى آخره، والأسئلة عن "
                                                 "نصوص البرنامج وحدها لا عن نص تكتبه بنفسك");
        QTest::newRow("a stop in the middle of page 1")
            << static_cast<int>(Before::StopInsidePageOne) << false << noPassage;
        QTest::newRow("a run over the user's own text")
            << static_cast<int>(Before::OwnTextGoneBy) << false << noPassage;
        // All six passages went by, yet the clock timer never fired. There is no time to divide
        // the words by, so the check is refused for want of a speed and not for want of a passage.
        QTest::newRow("six pages with the stopwatch at zero")
            << static_cast<int>(Before::NoStopwatchTime) << false
            << QStringLiteral(
                   "توقفت التجربة قبل أن تعدّ ساعة الإيقاف ثانية واحدة، فلا سرعة لها تُحسب منها سرعتك الفعلية");
        QTest::newRow("a six-page run") << static_cast<int>(Before::SixPages) << true << kReadyHint;
        QTest::newRow("a six-page run whose check was finished")
            << static_cast<int>(Before::SixPagesChecked) << false << kAnsweredHint;
        // The new run shows one passage to its end and stops ten ticks into the next, which is
        // enough to make the check ready again after the earlier one was used.
        QTest::newRow("a run stopped on page 2 after a finished check")
            << static_cast<int>(Before::SixPagesCheckedThenAnotherRun) << true << kReadyHint;
    }

    // Brings the window to the state of the row, then reads the hint in the three ways a user can
    // meet it: the button's accessible description, its tool tip, and the message that Enter opens
    // when there is no check to take.
    void theButtonOpensTheCheckOnlyWhenThereIsSomethingToAskAndElseSaysWhy()
    {
        QFETCH(int, shownBefore);
        const auto before = static_cast<Before>(shownBefore);
        QFETCH(bool, opens);
        QFETCH(QString, hint);
        const WindowDriver driver;
        switch (before) {
        case Before::Nothing: break;
        case Before::RunGoingOn:
            driver.click(driver.option(2));
            driver.fire(control::kClockTimer, 10);
            driver.fire(control::kScrollTimer, kTicksPerPage + 10);
            break;
        case Before::StopInsidePageOne:
            driver.click(driver.option(3));
            driver.fire(control::kClockTimer, 10);
            // Half a page of ticks: the first passage has not been shown to its end, so there is
            // nothing to ask about.
            driver.fire(control::kScrollTimer, kTicksPerPage / 2);
            driver.click(driver.find<QWidget>(control::kStopButton));
            break;
        case Before::OwnTextGoneBy: {
            driver.click(driver.option(3));
            auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
            box->setFocus();
            // The passage is replaced after the run has started and before its page ends, so what
            // goes by is the user's text. The stop ten ticks into the next page keeps a built-in
            // passage from being completed.
            box->selectAll();
            WindowDriver::type(box, QStringLiteral("نص كتبته بنفسي"));
            driver.fire(control::kClockTimer, 10);
            driver.fire(control::kScrollTimer, kTicksPerPage + 10);
            driver.click(driver.find<QWidget>(control::kStopButton));
            break;
        }
        case Before::NoStopwatchTime:
            driver.click(driver.option(kFastest));
            driver.fire(control::kScrollTimer, 6 * kTicksPerPage);
            break;
        case Before::SixPages: sixPageRun(driver); break;
        case Before::SixPagesChecked:
        case Before::SixPagesCheckedThenAnotherRun: {
            sixPageRun(driver);
            const QPointer<ComprehensionDialog> dialog = openCheck(driver);
            QVERIFY(dialog != nullptr);
            // The count is read before the first key, so every question gets an answer and the
            // check is finished when it is closed. Closed any earlier it would not count as taken.
            answerFirstQuestions(static_cast<int>(dialog->check().questionCount()));
            dialog->close();
            letClosedWindowsGo();
            if (before == Before::SixPagesCheckedThenAnotherRun) {
                driver.click(driver.option(3));
                driver.fire(control::kClockTimer, 10);
                driver.fire(control::kScrollTimer, kTicksPerPage + 10);
                driver.click(driver.find<QWidget>(control::kStopButton));
            }
            break;
        }
        }
        auto* button = driver.find<QWidget>(control::kCheckButton);
        // Active, so that Tab reaches it and Enter on it tells a keyboard user what a tool tip
        // tells the mouse's.
        QVERIFY(button->isEnabled());
        QCOMPARE(button->accessibleDescription(), hint);
        // Made by hand and sent straight to the button, which stands for the mouse resting on it
        // without waiting for the tool tip's delay.
        QHelpEvent rest(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &rest);
        QCOMPARE(QToolTip::text(), hint);
        // The tool tip is shared by the whole program, so it is hidden before the keys are tried
        // and cannot be taken for that of a later row.
        QToolTip::hideText();

        button->setFocus(Qt::TabFocusReason);
        press(button, Qt::Key_Return);
        auto* dialog = driver.window().findChild<ComprehensionDialog*>();
        auto* refusal = driver.window().findChild<MessageDialog*>(QStringLiteral("CheckRefusal"));
        // One or the other must appear: rows that open the check must bring no refusal, and rows
        // that refuse must not open the check.
        QCOMPARE(dialog != nullptr, opens);
        QCOMPARE(refusal != nullptr, !opens);
        if (dialog != nullptr) {
            dialog->close();
            return;
        }
        QVERIFY(refusal->isVisible());
        QVERIFY(refusal->isModal());
        QCOMPARE(refusal->windowTitle(), QStringLiteral("اختبر فهمك"));
        QCOMPARE(refusal->findChild<QLabel*>(QStringLiteral("MessageText"))->text(), hint);
        QCOMPARE(refusal->accessibleDescription(), hint);
        // Its OK gives the focus back to the button, not to the exit beyond it.
        refusal->activateWindow();
        QVERIFY(QTest::qWaitFor([refusal] { return refusal->isActiveWindow(); }));
        const QPointer<MessageDialog> open(refusal);
        press(focused(), Qt::Key_Return);
        letClosedWindowsGo();
        QVERIFY(open.isNull());
        // The focus can be read from the application only once the main window is active again
        // after the message has gone.
        QVERIFY(QTest::qWaitFor([&driver] { return driver.window().isActiveWindow(); }));
        QCOMPARE(focused(), button);
    }

    // After the help buttons and the progress, before the user's texts and the exit: the check
    // comes when the reading is done. Before it can be taken too, when it says why.
    void tabReachesTheButtonAfterTheHelpButtonsAndTheProgress_data()
    {
        QTest::addColumn<bool>("afterARun");
        QTest::newRow("before any run") << false;
        QTest::newRow("after a six-page run") << true;
    }

    // The order is the same with and without a run behind it, since the check's button stays
    // enabled in both cases. Comparing object names lets a failure say which control Tab reached
    // instead.
    void tabReachesTheButtonAfterTheHelpButtonsAndTheProgress()
    {
        QFETCH(bool, afterARun);
        const WindowDriver driver;
        if (afterARun) {
            sixPageRun(driver);
        }
        driver.find<QWidget>(control::kMethodButton)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(control::kProgressButton));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(control::kCheckButton));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(control::kTextsButton));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(control::kExitButton));
    }

    void aCheckAnsweredRightHasNothingToCorrect()
    {
        const WindowDriver driver;
        constexpr std::uint64_t kSeed = 7;
        // The order of the answers follows from the passages, the bank and the seed, so this
        // second check has its right answers in the same places as the dialog's. It tells the test
        // what to press without looking into the dialog.
        const ComprehensionCheck same(lamha::testing::builtInPassages({5}), builtInQuestions(), kSeed);
        // On the stack and declared after the driver, so it is destroyed before the window that is
        // its parent. In the other order the window would delete an object it did not allocate.
        ComprehensionDialog dialog(ComprehensionCheck(lamha::testing::builtInPassages({5}), builtInQuestions(), kSeed),
            checkedRun(lamha::testing::builtInPassages({5}), 4), &driver.window());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isActiveWindow(); }));
        for (std::size_t question = 0; question < same.questionCount(); ++question) {
            press(focused(), static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(same.rightChoice(question))));
        }
        QCOMPARE(text(dialog, checkpart::kScore), QStringLiteral("الإجابات الصحيحة: 3 من 3"));
        QCOMPARE(text(dialog, checkpart::kComprehension), QStringLiteral("نسبة الفهم: 100%"));
        // With every answer right the share understood is 1, so the effective speed equals the
        // reading speed.
        QCOMPARE(numberIn(text(dialog, checkpart::kEffectiveSpeed)), numberIn(text(dialog, checkpart::kSpeed)));
        QCOMPARE(text(dialog, checkpart::kCorrectionsTitle), QStringLiteral("أصبت في كل الأسئلة."));
        QCOMPARE(text(dialog, checkpart::kNextStep),
            QStringLiteral("فهمت 100% مما قرأت. جرّب في المرة القادمة سرعة أعلى: خيار السرعة «30»."));
        QVERIFY(!part<QTextEdit>(dialog, checkpart::kCorrections)->isVisible());
    }

    // The check's own order, drawn from its seed, is the order shown; either script's digits
    // choose, and the arrows stop at the first and the last answer.
    void answersStandInTheChecksOrderAndKeysChooseThem()
    {
        const WindowDriver driver;
        constexpr std::uint64_t kSeed = 20240613;
        const ComprehensionCheck same(lamha::testing::builtInPassages({0, 3}), builtInQuestions(), kSeed);
        ComprehensionDialog dialog(
            ComprehensionCheck(lamha::testing::builtInPassages({0, 3}), builtInQuestions(), kSeed),
            checkedRun(lamha::testing::builtInPassages({0, 3}), kFastest), &driver.window());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isActiveWindow(); }));
        // One entry for each of the six questions on two passages. Besides the Latin and the
        // Arabic-Indic digits, the fifth entry is the Persian form of two, which is a character of
        // its own.
        const std::array<QString, 6> typed = {QStringLiteral("1"), QStringLiteral("٢"), QStringLiteral("3"),
            QStringLiteral("٤"), QStringLiteral("۲"), QStringLiteral("4")};
        for (std::size_t question = 0; question < same.questionCount(); ++question) {
            for (std::size_t choice = 0; choice < kAnswersPerQuestion; ++choice) {
                QCOMPARE(answerButton(dialog, choice)->text(), toQString(same.answer(question, choice)));
            }
            // Both keys lead backwards, and the focus already stands on the first answer, so
            // neither may move it or go round to the last.
            press(focused(), Qt::Key_Up);
            press(focused(), Qt::Key_Right);
            QCOMPARE(focused(), answerButton(dialog, 0));
            press(focused(), Qt::Key_5); // no fifth answer
            press(focused(), Qt::Key_0);
            // The count still equals the index of the current question, which shows that 5 and 0
            // were ignored and not taken for the nearest answer.
            QCOMPARE(dialog.check().answeredCount(), question);
            press(focused(), Qt::Key_unknown, typed.at(question));
            // digitValue() reads a digit of any script, so the Arabic-Indic four gives 4 and the
            // place expected is 3.
            QCOMPARE(dialog.check().chosen(question),
                std::optional<std::size_t>(typed.at(question).front().digitValue() - 1));
        }
        QVERIFY(dialog.check().finished());
    }

    // The share understood decides the advice: three of three goes one option faster, two of three
    // (67%) stays, one of three (33%) goes one slower. At either end of the options there is no
    // further one to go to, and the text says so.
    void theOutcomeSaysWhatToTrainNext_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("said");
        QTest::newRow("all right at 40: faster")
            << 4 << 3 << QStringLiteral("فهمت 100% مما قرأت. جرّب في المرة القادمة سرعة أعلى: خيار السرعة «30».");
        QTest::newRow("two of three at 40: the same")
            << 4 << 2 << QStringLiteral("فهمت 67% مما قرأت. جرّب السرعة نفسها مرة أخرى: خيار السرعة «40».");
        QTest::newRow("one of three at 40: slower")
            << 4 << 1 << QStringLiteral("فهمت 33% مما قرأت. جرّب في المرة القادمة سرعة أقل: خيار السرعة «50».");
        QTest::newRow("all right at the fastest: it again")
            << 8 << 3 << QStringLiteral("فهمت 100% مما قرأت. هذا أسرع الخيارات، فجرّبه مرة أخرى: خيار السرعة «05».");
        QTest::newRow("none right at the slowest: it again")
            << 0 << 0 << QStringLiteral("فهمت 0% مما قرأت. هذا أبطأ الخيارات، فجرّبه مرة أخرى: خيار السرعة «80».");
    }

    void theOutcomeSaysWhatToTrainNext()
    {
        QFETCH(int, option);
        QFETCH(int, right);
        QFETCH(QString, said);
        const WindowDriver driver;
        constexpr std::uint64_t kSeed = 3;
        const std::set<PassageId> passages = lamha::testing::builtInPassages({2});
        const ComprehensionCheck same(passages, builtInQuestions(), kSeed);
        ComprehensionDialog dialog(ComprehensionCheck(passages, builtInQuestions(), kSeed),
            checkedRun(passages, static_cast<std::size_t>(option)), &driver.window());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isActiveWindow(); }));
        for (std::size_t question = 0; question < same.questionCount(); ++question) {
            const std::size_t place = same.rightChoice(question);
            // The first right questions are answered correctly and the rest with the next place
            // round. With right at 2, questions 0 and 1 are correct and question 2 is wrong.
            // std::cmp_less compares the unsigned index with the signed count without converting
            // either.
            const std::size_t choice = std::cmp_less(question, right) ? place : (place + 1) % kAnswersPerQuestion;
            press(focused(), static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(choice)));
        }
        QCOMPARE(text(dialog, checkpart::kNextStep), said);
        QVERIFY(part<QWidget>(dialog, checkpart::kAnnouncer)->accessibleName().endsWith(said));
    }

    void eachNewQuestionReachesAssistiveTechnology_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("announced");
        // Where the focus stays on the first answer it tells nothing: the question is announced.
        QTest::newRow("the digit 1") << static_cast<int>(Way::Digit) << 0 << true;
        QTest::newRow("the digit 3") << static_cast<int>(Way::Digit) << 2 << true;
        QTest::newRow("Enter on the first answer") << static_cast<int>(Way::UpAndDownThenReturn) << 0 << true;
        // Here the focus is on another answer when the question changes, so it comes back to the
        // first one, and that move is what makes the new question heard.
        QTest::newRow("Enter on the second answer") << static_cast<int>(Way::UpAndDownThenReturn) << 1 << false;
        QTest::newRow("a click on the fourth answer") << static_cast<int>(Way::Click) << 3 << false;
    }

    // Answers two questions the same way and looks at what the second one brings. The first gets
    // past the opening of the check, whose focus and announcements are not what is tested.
    void eachNewQuestionReachesAssistiveTechnology()
    {
        QFETCH(int, way);
        QFETCH(int, choice);
        QFETCH(bool, announced);
        const WindowDriver driver;
        sixPageRun(driver);
        ComprehensionDialog* dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        auto* first = answerButton(*dialog, 0);
        const auto* announcements = new ShowCounter(*part<QWidget>(*dialog, checkpart::kAnnouncer));
        QVERIFY(choose(*dialog, static_cast<std::size_t>(choice), static_cast<Way>(way)));
        // Counted from the moment the answer is chosen: the keys that reach it move the focus too.
        const auto* focusings = new FocusCounter(*first);
        // Marks how much has been heard so far, so that the list taken below holds just what the
        // second answer brings.
        const int before = static_cast<int>(announcements->heard().size());
        QVERIFY(choose(*dialog, static_cast<std::size_t>(choice), static_cast<Way>(way)));
        const QString progress = text(*dialog, checkpart::kProgress);
        QVERIFY(progress.startsWith(QStringLiteral("السؤال 3 من 18، ")));
        QCOMPARE(focused(), first);
        const QString prompt = text(*dialog, checkpart::kQuestion);
        const QStringList heard = announcements->heard().mid(before);
        // Either the focus comes to the first answer, which names the question, or the question
        // is announced; never both, nor neither.
        if (announced) {
            QCOMPARE(heard, QStringList{progress + QStringLiteral(": ") + prompt});
        } else {
            QVERIFY2(heard.isEmpty(), qPrintable(heard.join(u'|')));
            // The arrows on the way to the second answer go down to the last and back up to it
            // without passing the first. A focus counted here therefore comes from the new
            // question.
            QVERIFY(focusings->taken() >= 1);
            QVERIFY(first->accessibleDescription().contains(progress + QStringLiteral(": ") + prompt));
        }
        dialog->close();
    }

    // The focused answer wears a ring at least two pixels thick, of at least 3:1 against the
    // window around it, the button's face inside it and the same pixels unfocused.
    void theFocusedAnswerHasARingThatStandsOut()
    {
        const WindowDriver driver;
        sixPageRun(driver);
        ComprehensionDialog* dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        auto* answer = answerButton(*dialog, 1);
        // Reads one column of device pixels across the answer's top edge, from three pixels above
        // it to six below, and returns it with the index of the edge. At a ratio of 1.5 that is 4
        // device pixels above and 9 below, 13 in all, with the edge at index 4.
        const auto columnOf = [dialog, answer] {
            const QImage shot = dialog->grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            const QPoint topMiddle = answer->mapTo(dialog, QPoint(answer->width() / 3, 0));
            const int x = static_cast<int>(topMiddle.x() * ratio);
            const int top = static_cast<int>(topMiddle.y() * ratio);
            constexpr int kAround = 3;
            std::vector<QColor> column;
            for (int y = top - static_cast<int>(kAround * ratio); y < top + static_cast<int>(kAround * 2 * ratio);
                 ++y) {
                column.push_back(shot.pixelColor(x, y));
            }
            return std::pair{column, static_cast<int>(kAround * ratio)};
        };
        // The check opens with the focus on its first answer, so the second one is still unfocused
        // in this first column.
        const auto [unfocused, edge] = columnOf();
        answer->setFocus(Qt::TabFocusReason);
        QVERIFY(answer->hasFocus());
        const auto [focusedColumn, sameEdge] = columnOf();
        // The top of the column lies outside the button and the bottom on its face, as long as the
        // ring is thinner than the six pixels looked at. The two columns are equally long, so an
        // index means the same pixel in both.
        const QColor outside = focusedColumn.front();
        const QColor face = focusedColumn.back();
        int ring = 0;
        // Counts from the edge inwards and stops at the first pixel that lacks the contrast in any
        // of the three comparisons, so only an unbroken ring at the very edge counts.
        for (auto y = static_cast<std::size_t>(sameEdge); y < focusedColumn.size(); ++y) {
            const QColor pixel = focusedColumn.at(y);
            if (contrastRatio(pixel, outside) < 3 || contrastRatio(pixel, face) < 3
                || contrastRatio(pixel, unfocused.at(y)) < 3) {
                break;
            }
            ++ring;
        }
        const double ratio = dialog->devicePixelRatioF();
        // Two pixels are turned into device pixels and rounded up: 2 at a ratio of 1, and 3 at
        // 1.25 or 1.5.
        QVERIFY2(ring >= static_cast<int>(std::ceil(2 * ratio)),
            qPrintable(
                QStringLiteral("a ring of %1 device pixels at %2 against %3 outside and %4 inside")
                    .arg(ring)
                    .arg(focusedColumn.at(static_cast<std::size_t>(sameEdge)).name(), outside.name(), face.name())));
        dialog->close();
    }
};

} // namespace lamha

// Provides main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(lamha::CheckWindowTest)
#include "CheckWindowTest.moc"
