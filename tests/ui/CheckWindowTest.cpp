#include "AnswerButton.h"
#include "BuiltInPassageIds.h"
#include "BuiltInQuestions.h"
#include "CheckPartNames.h"
#include "ComprehensionDialog.h"
#include "QtText.h"
#include "RunFigures.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>
#include <set>

namespace lamha {
namespace {

using testing::kTicksPerPage;
using testing::WindowDriver;

constexpr int kRunSeconds = 92; // the worked run: 1 min 32 s on the stopwatch, 1.533333 minutes
constexpr std::size_t kFastest = 8;

// How a question of the check is answered: by its digit, by the arrows and Enter, by an
// Arabic-Indic digit, or by a click.
enum class Way : std::uint8_t { Digit, UpAndDownThenReturn, ArabicDigit, LeftThenKeypadEnter, Click };

const QString kReadyHint = QStringLiteral("يسألك عن النصوص التي عرضها التدريب الأخير كاملة، ويحسب سرعتك الفعلية");

// Lets six pages go by at the fastest speed with the stopwatch at the worked run's time: the
// run stops by itself and shows 397.173999385652.
void sixPageRun(const WindowDriver& driver)
{
    driver.click(driver.option(kFastest));
    driver.fire(control::kClockTimer, kRunSeconds);
    driver.fire(control::kScrollTimer, 6 * kTicksPerPage);
}

// The speed of the worked run, from its figures: 609 words in 1.533333 minutes.
auto workedSpeed() -> double
{
    return static_cast<double>(testing::kSixPageWords) / 1.533333;
}

// Deletes the windows closed so far, as the event loop would.
void letClosedWindowsGo()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

auto openCheck(const WindowDriver& driver) -> ComprehensionDialog*
{
    driver.click(driver.find<QWidget>(control::kCheckButton));
    auto* dialog = driver.window().findChild<ComprehensionDialog*>(QString::fromLatin1(checkpart::kDialog));
    if (dialog == nullptr) {
        return nullptr;
    }
    // As a window manager makes a new window active.
    dialog->activateWindow();
    return QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }) ? dialog : nullptr;
}

template <typename Part> auto part(const QDialog& dialog, const char* name) -> Part*
{
    auto* found = dialog.findChild<Part*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qFatal("the check has no part named %s", name);
    }
    return found;
}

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
    static const QRegularExpression kNumber(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch match = kNumber.match(written);
    return match.hasMatch() ? match.captured().toDouble() : -1;
}

void press(QWidget* widget, Qt::Key key, const QString& typed = {})
{
    if (!typed.isEmpty()) {
        QTest::sendKeyEvent(QTest::Click, widget, key, typed, Qt::NoModifier);
    } else {
        QTest::keyClick(widget, key);
    }
}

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
    case Way::Digit: press(focused(), static_cast<Qt::Key>(Qt::Key_1 + index)); return true;
    case Way::ArabicDigit: press(focused(), Qt::Key_unknown, QString(QChar(u'\u0661' + index))); return true;
    case Way::Click: QTest::mouseClick(answerButton(dialog, choice), Qt::LeftButton); return true;
    case Way::UpAndDownThenReturn:
        // Down past the last answer stays on it; then up to the one wanted.
        for (std::size_t step = 0; step < kAnswersPerQuestion + 1; ++step) {
            press(focused(), Qt::Key_Down);
        }
        for (auto step = static_cast<int>(kAnswersPerQuestion) - 1; step > index; --step) {
            press(focused(), Qt::Key_Up);
        }
        break;
    case Way::LeftThenKeypadEnter:
        // The answers read from the right: left moves on from the first.
        press(focused(), Qt::Key_Right);
        for (int step = 0; step < index; ++step) {
            press(focused(), Qt::Key_Left);
        }
        break;
    }
    if (focused() != answerButton(dialog, choice)) {
        return false;
    }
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
    if (!std::is_permutation(shown.begin(), shown.end(), own.begin())) {
        return std::nullopt;
    }
    const auto right = std::find(shown.begin(), shown.end(), own.at(written.rightAnswer));
    return static_cast<std::size_t>(right - shown.begin());
}

// The question of the bank on a built-in passage that the check shows now: one the passage has,
// asked in the bank's order, so after the one asked before it on the passage (none: -1). Its
// index, or none when the shown question is not such a one.
auto shownQuestion(const QuestionBank& bank, const ComprehensionDialog& dialog, std::size_t page, int before)
    -> std::optional<std::size_t>
{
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

void answerFirstQuestions(int count)
{
    for (int question = 0; question < count; ++question) {
        press(focused(), Qt::Key_3);
    }
}

// Counts the times a widget comes into view, as assistive technology hears a notification do.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget& watched) : QObject(&watched) { watched.installEventFilter(this); }

    [[nodiscard]] auto shown() const -> int { return shown_; }

protected:
    auto eventFilter(QObject* /*watched*/, QEvent* event) -> bool override
    {
        shown_ += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }

private:
    int shown_ = 0;
};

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
        const auto* announcements = new ShowCounter(*part<QWidget>(*dialog, checkpart::kAnnouncer));

        const QuestionBank& questions = builtInQuestions();
        const std::set<int> answeredWrong = {1, 4, 9, 16};
        std::size_t lastOnPassage = 0;
        const std::array<Way, 5> ways
            = {Way::Digit, Way::UpAndDownThenReturn, Way::ArabicDigit, Way::LeftThenKeypadEnter, Way::Click};
        constexpr int kQuestions = 18;
        std::vector<const Question*> shown;
        for (int question = 0; question < kQuestions; ++question) {
            const auto asked = static_cast<std::size_t>(question);
            const QByteArray where = "question " + QByteArray::number(question + 1);
            const int before = asked % 3 == 0 ? -1 : static_cast<int>(lastOnPassage);
            const std::optional<std::size_t> index = shownQuestion(questions, *dialog, asked / 3, before);
            QVERIFY2(index.has_value(), where.constData());
            lastOnPassage = *index;
            const Question& written = questions.at(lamha::testing::builtInPassage(asked / 3)).at(*index);
            shown.push_back(&written);
            QCOMPARE(text(*dialog, checkpart::kProgress), QStringLiteral("السؤال %1 من 18").arg(question + 1));
            QCOMPARE(focused(), answerButton(*dialog, 0));
            const std::optional<std::size_t> right = rightPlace(*dialog, written);
            QVERIFY2(right.has_value(), where.constData());
            const std::size_t choice
                = answeredWrong.contains(question) ? (*right + 1 + asked % 3) % kAnswersPerQuestion : *right;
            QVERIFY2(choose(*dialog, choice, ways.at(asked % ways.size())), where.constData());
        }

        QCOMPARE(part<QStackedWidget>(*dialog, checkpart::kPages)->currentWidget(),
            part<QWidget>(*dialog, checkpart::kOutcomePage));
        QCOMPARE(text(*dialog, checkpart::kScore), QStringLiteral("الإجابات الصحيحة: 14 من 18"));
        QCOMPARE(text(*dialog, checkpart::kComprehension), QStringLiteral("نسبة الفهم: 78%")); // 77.8 %
        const QString speed = text(*dialog, checkpart::kSpeed);
        QVERIFY(speed.contains(driver.label(control::kResult).section(u'\n', 0, 0)));
        QVERIFY(qAbs(numberIn(speed) - workedSpeed()) < 1e-9);
        const double effective = numberIn(text(*dialog, checkpart::kEffectiveSpeed));
        QVERIFY2(qAbs(effective - workedSpeed() * 14 / 18) < 1e-9, qPrintable(QString::number(effective, 'g', 17)));
        QVERIFY2(qAbs(effective - 397.0 * 14 / 18) > 0.1, "not from the speed rounded to whole words");

        // Each wrong answer with the right one, and nothing of the questions answered right.
        const QString corrections = part<QTextEdit>(*dialog, checkpart::kCorrections)->toPlainText();
        QVERIFY(part<QTextEdit>(*dialog, checkpart::kCorrections)->isVisible());
        for (int question = 0; question < kQuestions; ++question) {
            const Question& written = *shown.at(static_cast<std::size_t>(question));
            // Passages share some questions' words: the number tells them apart.
            const QString prompt = QStringLiteral("السؤال %1: ").arg(question + 1) + toQString(written.prompt);
            const QString rightAnswer = toQString(written.answers.at(written.rightAnswer));
            const bool wrong = answeredWrong.contains(question);
            QVERIFY2(corrections.contains(prompt) == wrong, qPrintable(prompt));
            QVERIFY2(corrections.contains(QStringLiteral("الصحيحة: ") + rightAnswer) == wrong, qPrintable(rightAnswer));
        }
        QCOMPARE(corrections.count(QStringLiteral("إجابتك: ")), 4);

        // Assistive technology hears the outcome from a notification that takes no focus.
        auto* announcer = part<QWidget>(*dialog, checkpart::kAnnouncer);
        const QAccessibleInterface* announcement = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(announcement->role(), QAccessible::Notification);
        const QString heard = announcement->text(QAccessible::Name);
        QVERIFY2(heard.contains(QStringLiteral("14 من 18")) && heard.contains(QStringLiteral("78%"))
                && heard.contains(text(*dialog, checkpart::kEffectiveSpeed).section(QStringLiteral(": "), 1)),
            qPrintable(heard));
        QVERIFY(announcer->isVisible());
        QCOMPARE(announcements->shown(), 1);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);

        const QPointer<ComprehensionDialog> open(dialog);
        QCOMPARE(focused(), part<QWidget>(*dialog, checkpart::kClose));
        press(focused(), Qt::Key_Return);
        letClosedWindowsGo();
        QVERIFY(open.isNull());
        QVERIFY2(!driver.find<QWidget>(control::kCheckButton)->isEnabled(), "a run is checked once");
        // Not on to the exit button, where one more Enter would end the program.
        QCOMPARE(driver.window().focusWidget(), driver.find<QWidget>(control::kProgressButton));
    }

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
            driver.click(driver.find<QWidget>(control::kContinuousOption));
        }
        driver.click(driver.option(kFastest));
        driver.fire(control::kClockTimer, kRunSeconds);
        driver.fire(control::kScrollTimer, ticks);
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
            QCOMPARE(
                text(*dialog, checkpart::kProgress), QStringLiteral("السؤال %1 من %2").arg(question + 1).arg(count));
            const std::optional<std::size_t> index
                = shownQuestion(questions, *dialog, asked / 3, asked % 3 == 0 ? -1 : lastOnPassage);
            QVERIFY2(index.has_value(), qPrintable(text(*dialog, checkpart::kQuestion)));
            lastOnPassage = static_cast<int>(*index);
            press(focused(), Qt::Key_4);
        }
        QCOMPARE(text(*dialog, checkpart::kScore).section(QStringLiteral(" من "), 1), QString::number(count));
        press(focused(), Qt::Key_Escape);
    }

    void closingBeforeTheEndKeepsNothing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("escape") << true;
        QTest::newRow("the close button of its title bar") << false;
    }

    void closingBeforeTheEndKeepsNothing()
    {
        QFETCH(bool, byEscape);
        const WindowDriver driver;
        sixPageRun(driver);
        const TrainerState& trainer = driver.window().trainer();
        const std::optional<double> speed = trainer.wordsPerMinute();
        const QString result = driver.label(control::kResult);

        QPointer<ComprehensionDialog> dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        answerFirstQuestions(5);
        QCOMPARE(dialog->check().answeredCount(), 5U);
        if (byEscape) {
            press(focused(), Qt::Key_Escape);
        } else {
            dialog->close();
        }
        letClosedWindowsGo();
        QVERIFY(dialog.isNull());
        QVERIFY(driver.window().findChild<ComprehensionDialog*>() == nullptr);
        QCOMPARE(trainer.wordsPerMinute(), speed);
        QCOMPARE(trainer.checkAvailability(), CheckAvailability::Ready);
        QCOMPARE(driver.label(control::kResult), result);

        dialog = openCheck(driver);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->check().answeredCount(), 0U);
        QCOMPARE(text(*dialog, checkpart::kProgress), QStringLiteral("السؤال 1 من 18"));
        dialog->close();
    }

    void theButtonIsInactiveUntilThereIsSomethingToAskAndSaysWhy_data()
    {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("hint");
        QTest::newRow("no run yet") << static_cast<int>(Before::Nothing) << false
                                    << QStringLiteral(
                                           "ابدأ تدريبًا أولًا: يسألك الاختبار عن النصوص التي يعرضها التدريب كاملة");
        QTest::newRow("a run going on") << static_cast<int>(Before::RunGoingOn) << false
                                        << QStringLiteral("أوقف التدريب أولًا، ثم اختبر فهمك لما قرأت");
        const QString noPassage = QStringLiteral("لم يعرض هذا التدريب نصًا من نصوص البرنامج حتى آخره، والأسئلة عن "
                                                 "نصوص البرنامج وحدها لا عن نص تكتبه بنفسك");
        QTest::newRow("a stop in the middle of page 1")
            << static_cast<int>(Before::StopInsidePageOne) << false << noPassage;
        QTest::newRow("a run over the user's own text")
            << static_cast<int>(Before::OwnTextGoneBy) << false << noPassage;
        QTest::newRow("six pages with the stopwatch at zero")
            << static_cast<int>(Before::NoStopwatchTime) << false
            << QStringLiteral("توقف التدريب قبل أن تعدّ ساعة الإيقاف ثانية واحدة، فلا سرعة له تُحسب منها سرعتك الفعلية");
        QTest::newRow("a six-page run") << static_cast<int>(Before::SixPages) << true << kReadyHint;
        QTest::newRow("a six-page run whose check was finished")
            << static_cast<int>(Before::SixPagesChecked) << false
            << QStringLiteral(
                   "أجبت عن أسئلة هذا التدريب، ولا يُحسب له إلا اختبارك الأول؛ ابدأ تدريبًا جديدًا لتختبر فهمك مرة أخرى");
        QTest::newRow("a run stopped on page 2 after a finished check")
            << static_cast<int>(Before::SixPagesCheckedThenAnotherRun) << true << kReadyHint;
    }

    void theButtonIsInactiveUntilThereIsSomethingToAskAndSaysWhy()
    {
        QFETCH(int, shownBefore);
        const auto before = static_cast<Before>(shownBefore);
        QFETCH(bool, active);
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
            driver.fire(control::kScrollTimer, kTicksPerPage / 2);
            driver.click(driver.find<QWidget>(control::kStopButton));
            break;
        case Before::OwnTextGoneBy: {
            driver.click(driver.option(3));
            auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
            box->setFocus();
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
        QCOMPARE(button->isEnabled(), active);
        QCOMPARE(button->accessibleDescription(), hint);

        // The tip shows on an inactive button too, where the pointer rests.
        QHelpEvent rest(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &rest);
        QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();

        driver.click(button);
        auto* dialog = driver.window().findChild<ComprehensionDialog*>();
        QCOMPARE(dialog != nullptr, active);
        if (dialog != nullptr) {
            dialog->close();
        }
    }

    // After the help buttons and the progress, before the exit: the check comes when the
    // reading is done.
    void tabReachesTheButtonAfterTheHelpButtonsAndTheProgress()
    {
        const WindowDriver driver;
        sixPageRun(driver);
        driver.find<QWidget>(control::kMethodButton)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(control::kProgressButton));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(control::kCheckButton));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused()->objectName(), QString::fromLatin1(control::kExitButton));
    }

    void aCheckAnsweredRightHasNothingToCorrect()
    {
        const WindowDriver driver;
        constexpr std::uint64_t kSeed = 7;
        const ComprehensionCheck same(lamha::testing::builtInPassages({5}), builtInQuestions(), kSeed);
        ComprehensionDialog dialog(ComprehensionCheck(lamha::testing::builtInPassages({5}), builtInQuestions(), kSeed),
            workedSpeed(), &driver.window());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isActiveWindow(); }));
        for (std::size_t question = 0; question < same.questionCount(); ++question) {
            press(focused(), static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(same.rightChoice(question))));
        }
        QCOMPARE(text(dialog, checkpart::kScore), QStringLiteral("الإجابات الصحيحة: 3 من 3"));
        QCOMPARE(text(dialog, checkpart::kComprehension), QStringLiteral("نسبة الفهم: 100%"));
        QCOMPARE(numberIn(text(dialog, checkpart::kEffectiveSpeed)), numberIn(text(dialog, checkpart::kSpeed)));
        QCOMPARE(text(dialog, checkpart::kCorrectionsTitle), QStringLiteral("أصبت في كل الأسئلة."));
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
            ComprehensionCheck(lamha::testing::builtInPassages({0, 3}), builtInQuestions(), kSeed), workedSpeed(),
            &driver.window());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitFor([&dialog] { return dialog.isActiveWindow(); }));
        const std::array<QString, 6> typed = {QStringLiteral("1"), QStringLiteral("٢"), QStringLiteral("3"),
            QStringLiteral("٤"), QStringLiteral("۲"), QStringLiteral("4")};
        for (std::size_t question = 0; question < same.questionCount(); ++question) {
            for (std::size_t choice = 0; choice < kAnswersPerQuestion; ++choice) {
                QCOMPARE(answerButton(dialog, choice)->text(), toQString(same.answer(question, choice)));
            }
            press(focused(), Qt::Key_Up);
            press(focused(), Qt::Key_Right);
            QCOMPARE(focused(), answerButton(dialog, 0));
            press(focused(), Qt::Key_5); // no fifth answer
            press(focused(), Qt::Key_0);
            QCOMPARE(dialog.check().answeredCount(), question);
            press(focused(), Qt::Key_unknown, typed.at(question));
            QCOMPARE(dialog.check().chosen(question),
                std::optional<std::size_t>(typed.at(question).front().digitValue() - 1));
        }
        QVERIFY(dialog.check().finished());
    }
};

} // namespace lamha

QTEST_MAIN(lamha::CheckWindowTest)
#include "CheckWindowTest.moc"
