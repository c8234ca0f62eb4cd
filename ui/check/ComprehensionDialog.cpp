/*
 * Runs a comprehension check as a two-page modal window. The constructor builds both pages once
 * with empty labels and buttons; showWhereTheCheckStands then fills and shows one of them, going
 * by what the check says. A click or a digit goes through choose, which hands the place of the
 * answer to the check and comes back to the same decision, so the questions advance until the
 * check is finished and the outcome takes their place. The dialog keeps no question number of its
 * own: it takes it from the check's count of answers.
 */
#include "ComprehensionDialog.h"

#include "AnswerButton.h"
#include "CheckPartNames.h"
#include "Fonts.h"
#include "MessageDialog.h"
#include "NextStep.h"
#include "NumberFormat.h"
#include "ProgressRun.h"
#include "QtText.h"
#include "ResultAnnouncer.h"
#include "RunTexts.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace lamha {
namespace {

// As the message boxes have them.
constexpr int kMargin = 18;
// The gap between groups on a page. The layouts already put kAnswerSpacing between widgets, so the
// builders add just the difference, 14 - 8 = 6.
constexpr int kSpacing = 14;
constexpr int kAnswerSpacing = 8;
// The width of the questions, the answers and the figures, in which each built-in question and
// nearly every answer stands on one line; a longer one folds.
constexpr int kContentWidth = 520;
// Fixed, so that a long list of corrections scrolls within its box and does not stretch the
// window.
constexpr int kCorrectionsHeight = 220;
constexpr int kCorrectionGap = 10;
// Room around a label's text for the ink its letters draw past their advances and line box, as
// the message boxes leave it: a label sized to its lines otherwise cuts the pixel or two that a
// mark reaches beyond them, as the hamza under the alif of "الإدخال" does in DejaVu Sans.
constexpr int kInkRoom = 2;

const QString kWordsPerMinute = QStringLiteral("كلمة في الدقيقة");

auto number(std::size_t value) -> QString
{
    return toQString(formatNumber(static_cast<std::int64_t>(value)));
}

// A speed as a person reads it: whole words a minute.
auto speedText(double wordsPerMinute) -> QString
{
    return wholeSpeedText(wordsPerMinute) + u' ' + kWordsPerMinute;
}

// The number a speed option's caption starts with: "40", "05".
auto optionText(std::size_t option) -> QString
{
    // The record carries nothing but the option, so the number is worded by runSpeedText, as for a
    // real run.
    RunRecord run;
    run.speedOption = option;
    return runSpeedText(run);
}

// Every label of both pages comes from here. Plain text keeps a "<" in a question from being read
// as markup, and the fixed width gives the word wrap a line length to fold at.
auto makeLabel(QWidget& parent, const char* name, const QString& description) -> QLabel*
{
    auto* label = new QLabel(&parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(kContentWidth);
    label->setContentsMargins(kInkRoom, kInkRoom, kInkRoom, kInkRoom);
    // AlignAbsolute is needed because the window is laid out right to left: without it Qt mirrors
    // AlignRight and the text stands at the left.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    label->setAccessibleDescription(description);
    return label;
}

// Works on its own copy, so the window's font passed in stays as it was.
auto boldened(QFont font) -> QFont
{
    font.setBold(true);
    return font;
}

// The digit a key press names, 1 to 4, in Western or Arabic-Indic figures; 0 for any other key.
auto answerNumber(const QKeyEvent& event) -> int
{
    // Keys such as the arrows give no text, and the digit is read from a single character.
    if (event.text().size() != 1) {
        return 0;
    }
    // digitValue is -1 for a character that is no digit, so "a" gives -1 and "5" gives 5, and both
    // end as 0, while "3" and "٣" both give 3.
    const int digit = event.text().front().digitValue();
    return digit >= 1 && digit <= static_cast<int>(kAnswersPerQuestion) ? digit : 0;
}

} // namespace

// The pages are created as children of pages_, so pages_ has to stay declared before them in the
// class: members are initialised in the order of their declaration.
ComprehensionDialog::ComprehensionDialog(ComprehensionCheck check, CheckedRun run, QWidget* parent)
    : QDialog(parent), check_(std::move(check)), run_(std::move(run)), pages_(new QStackedWidget(this)),
      questionPage_(new QWidget(pages_)), outcomePage_(new QWidget(pages_)),
      announcer_(new ResultAnnouncer(checkpart::kAnnouncer, this))
{
    setObjectName(QString::fromLatin1(checkpart::kDialog));
    setModal(true);
    setWindowTitle(QStringLiteral("اختبر فهمك"));
    // Set before the pages are built, since their bold labels take a copy of font() and would
    // otherwise keep the default face.
    setFont(messageFont());
    setLayoutDirection(Qt::RightToLeft);
    setAccessibleDescription(QStringLiteral("أسئلة عن النصوص التي قرأتها في التجربة الأخيرة"));

    pages_->setObjectName(QString::fromLatin1(checkpart::kPages));
    pages_->setAccessibleDescription(QStringLiteral("سؤال الاختبار أو نتيجته"));
    buildQuestionPage();
    buildOutcomePage();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(pages_);
    // Keeps the window at its layout's size hint: the user cannot resize it, and it grows or
    // shrinks when showPage changes the page that counts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last, as it writes into labels and buttons that the two builders create.
    showWhereTheCheckStands();
}

// Makes the widgets once for all the questions; showQuestion later changes their texts alone. The
// line on the keys never changes, so no member holds it.
void ComprehensionDialog::buildQuestionPage()
{
    questionPage_->setObjectName(QString::fromLatin1(checkpart::kQuestionPage));
    questionPage_->setAccessibleDescription(QStringLiteral("السؤال وإجاباته الأربع"));
    progress_ = makeLabel(*questionPage_, checkpart::kProgress, QStringLiteral("رقم السؤال وعدد الأسئلة"));
    question_ = makeLabel(*questionPage_, checkpart::kQuestion, QStringLiteral("نص السؤال"));
    question_->setFont(boldened(font()));
    auto* layout = new QVBoxLayout(questionPage_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kAnswerSpacing);
    layout->addWidget(progress_);
    layout->addWidget(question_);
    layout->addSpacing(kSpacing - kAnswerSpacing);
    for (std::size_t choice = 0; choice < kAnswersPerQuestion; ++choice) {
        auto* answer = new AnswerButton(static_cast<int>(choice) + 1, questionPage_);
        answer->setObjectName(QString::fromLatin1(checkpart::kAnswers.at(choice)));
        answer->setFixedWidth(kContentWidth);
        // The button is tied to its place, 0 to 3, and not to an answer's text, so the one
        // connection serves each question. Enter on a focused answer arrives here too, as a click.
        connect(answer, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        layout->addWidget(answer);
        answers_.at(choice) = answer;
    }
    auto* keys = makeLabel(*questionPage_, checkpart::kKeys, QStringLiteral("طرق اختيار الإجابة"));
    keys->setText(QStringLiteral("اختر الإجابة بالنقر عليها، أو بالأسهم ثم مفتاح الإدخال، أو برقمها من 1 إلى 4"));
    layout->addSpacing(kSpacing - kAnswerSpacing);
    layout->addWidget(keys);
    layout->addStretch();
    pages_->addWidget(questionPage_);
}

// Makes the labels, the corrections box and the close button without any figures; showOutcome
// fills them once the check is finished.
void ComprehensionDialog::buildOutcomePage()
{
    outcomePage_->setObjectName(QString::fromLatin1(checkpart::kOutcomePage));
    outcomePage_->setAccessibleDescription(QStringLiteral("نتيجة الاختبار"));
    score_ = makeLabel(*outcomePage_, checkpart::kScore, QStringLiteral("عدد الإجابات الصحيحة من عدد الأسئلة"));
    score_->setFont(boldened(font()));
    comprehension_ = makeLabel(
        *outcomePage_, checkpart::kComprehension, QStringLiteral("نسبة الأسئلة التي أجبت عنها إجابة صحيحة"));
    speed_ = makeLabel(*outcomePage_, checkpart::kSpeed, QStringLiteral("سرعة قراءتك في التجربة الأخيرة"));
    effectiveSpeed_
        = makeLabel(*outcomePage_, checkpart::kEffectiveSpeed, QStringLiteral("سرعة القراءة مضروبة في نسبة الفهم"));
    effectiveSpeed_->setFont(boldened(font()));
    nextStep_
        = makeLabel(*outcomePage_, checkpart::kNextStep, QStringLiteral("السرعة التي تتدرب عليها بعد هذه التجربة"));
    correctionsTitle_
        = makeLabel(*outcomePage_, checkpart::kCorrectionsTitle, QStringLiteral("عنوان تصحيح الإجابات الخاطئة"));
    corrections_ = new QTextEdit(outcomePage_);
    corrections_->setObjectName(QString::fromLatin1(checkpart::kCorrections));
    corrections_->setReadOnly(true);
    // Has to follow setReadOnly, which resets these flags to selection by mouse alone; the
    // keyboard flag lets the corrections be walked through without a mouse.
    corrections_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    corrections_->setFixedSize(kContentWidth, kCorrectionsHeight);
    corrections_->setAccessibleName(QStringLiteral("تصحيح الإجابات"));
    corrections_->setAccessibleDescription(QStringLiteral("كل سؤال أخطأت فيه، وإجابتك، والإجابة الصحيحة"));
    auto* buttons = new QDialogButtonBox(outcomePage_);
    close_ = buttons->addButton(QStringLiteral("إغلاق"), QDialogButtonBox::AcceptRole);
    close_->setObjectName(QString::fromLatin1(checkpart::kClose));
    close_->setAccessibleDescription(QStringLiteral("يغلق نتيجة الاختبار"));
    // The button has the accept role, so closing the outcome ends the dialog as accepted, while
    // leaving the questions early ends it as rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(outcomePage_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kAnswerSpacing);
    for (QWidget* figure :
        std::initializer_list<QWidget*>{score_, comprehension_, speed_, effectiveSpeed_, nextStep_}) {
        layout->addWidget(figure);
    }
    layout->addSpacing(kSpacing - kAnswerSpacing);
    layout->addWidget(correctionsTitle_);
    layout->addWidget(corrections_);
    layout->addStretch();
    layout->addWidget(buttons);
    pages_->addWidget(outcomePage_);
}

// The one way an answer reaches the check, with choice counted from 0. Its callers belong to the
// question page, so once the outcome shows, no further choice is made.
void ComprehensionDialog::choose(std::size_t choice)
{
    check_.choose(choice);
    showWhereTheCheckStands();
}

void ComprehensionDialog::showWhereTheCheckStands()
{
    if (check_.finished()) {
        showOutcome();
    } else {
        showQuestion();
    }
}

void ComprehensionDialog::showQuestion()
{
    // The count of answers given is also the index of the next question: after two answers the
    // index is 2, and the reader sees question 3. It is valid only while the check is unfinished,
    // which showWhereTheCheckStands has tested.
    const std::size_t question = check_.answeredCount();
    const QString progress = QStringLiteral("السؤال %1 من %2").arg(number(question + 1), number(check_.questionCount()))
        + aboutPassage(question);
    const QString prompt = toQString(check_.prompt(question));
    progress_->setText(progress);
    question_->setText(prompt);
    for (std::size_t choice = 0; choice < kAnswersPerQuestion; ++choice) {
        AnswerButton* answer = answers_.at(choice);
        answer->setText(toQString(check_.answer(question, choice)));
        // Heard with the answer when it takes the focus: which answer of which question.
        answer->setAccessibleDescription(QStringLiteral("الإجابة %1 من %2، %3: %4")
                                             .arg(number(choice + 1), number(kAnswersPerQuestion), progress, prompt));
    }
    showPage(*questionPage_);
    // The focus moving to the first answer tells of the new question with the answer's
    // description; focus that stays where it was tells nothing, so the question is announced.
    const bool focusStays = answers_.front()->hasFocus();
    answers_.front()->setFocus(Qt::TabFocusReason);
    // If the second answer had the focus, moving to the first is heard by itself; if the first was
    // chosen with Enter, the focus does not move and the announcement speaks instead. The first
    // question is left out, as it is filled in before the window is shown.
    if (question > 0 && focusStays) {
        announcer_->announce(progress + QStringLiteral(": ") + prompt);
    }
}

// Gives an empty text when the run has no heading for the question's passage, so callers append
// the result without a test. The text starts with its own comma for that reason.
auto ComprehensionDialog::aboutPassage(std::size_t question) const -> QString
{
    const auto heading = run_.passages.find(check_.passage(question));
    if (heading == run_.passages.end()) {
        return {};
    }
    // Both values go in with one arg call, so a "%1" within the passage's opening stays as it is
    // and is not replaced in turn.
    return QStringLiteral("، عن الفقرة %1: «%2»")
        .arg(number(heading->second.number), toQString(heading->second.opening));
}

// Words the advice in two parts: how much was understood, then the step nextStep picks for this
// option and percentage, with the number of the option to use.
auto ComprehensionDialog::nextStepText() const -> QString
{
    // The advice the progress window gives from the journal, from this one run.
    ProgressRun run;
    run.speedOption = run_.speedOption;
    run.check = ProgressCheck{.comprehensionPercent = check_.comprehensionPercent(), .effectiveWordsPerMinute = 0};
    const std::array<ProgressRun, 1> runs = {run};
    const NextStep step = nextStep(runs);
    // A step without an option falls back to the run's own, which also makes atTheEnd true. If the
    // run used option 3, Faster with option 4 advises a higher speed, and Faster with 3 or with
    // none says this is the fastest.
    const std::size_t option = step.speedOption.value_or(run_.speedOption);
    // At the fastest or the slowest option, faster or slower keeps it.
    const bool atTheEnd = option == run_.speedOption;
    QString advice;
    switch (step.kind) {
    case NextStepKind::Faster:
        advice = atTheEnd ? QStringLiteral("هذا أسرع الخيارات، فجرّبه مرة أخرى")
                          : QStringLiteral("جرّب في المرة القادمة سرعة أعلى");
        break;
    case NextStepKind::Slower:
        advice = atTheEnd ? QStringLiteral("هذا أبطأ الخيارات، فجرّبه مرة أخرى")
                          : QStringLiteral("جرّب في المرة القادمة سرعة أقل");
        break;
    // These kinds share one wording, so advice is never left empty for them. With no default
    // label, a compiler can warn when a new kind has no case.
    case NextStepKind::SameSpeed:
    case NextStepKind::StartARun:
    case NextStepKind::TakeACheck: advice = QStringLiteral("جرّب السرعة نفسها مرة أخرى"); break;
    }
    return QStringLiteral("فهمت %1 مما قرأت. %2: خيار السرعة «%3».")
        .arg(comprehensionText(check_.comprehensionPercent()), advice, optionText(option));
}

// Each figure is worded once and used both for its label and for the announcement, so what is
// heard matches what is seen.
void ComprehensionDialog::showOutcome()
{
    const QString right = QStringLiteral("%1 من %2").arg(number(check_.rightCount()), number(check_.questionCount()));
    const QString percent = comprehensionText(check_.comprehensionPercent());
    // The exact speed goes into the calculation and only the result is made whole; starting from
    // the rounded speed could end on a different number.
    const QString effective = speedText(check_.effectiveSpeed(run_.wordsPerMinute));
    score_->setText(QStringLiteral("الإجابات الصحيحة: ") + right);
    comprehension_->setText(QStringLiteral("نسبة الفهم: ") + percent);
    speed_->setText(QStringLiteral("سرعة القراءة: ") + speedText(run_.wordsPerMinute));
    effectiveSpeed_->setText(effectiveSpeedName() + QStringLiteral(": ") + effective);
    const QString next = nextStepText();
    nextStep_->setText(next);
    writeCorrections();
    showPage(*outcomePage_);
    // Follows showPage because a button on a hidden page cannot take the keyboard focus.
    close_->setFocus(Qt::TabFocusReason);
    announcer_->announce(QStringLiteral("نتيجة الاختبار: الإجابات الصحيحة %1، نسبة الفهم %2، السرعة الفعلية %3. %4")
                             .arg(right, percent, effective, next));
    // Sent last, when the page is filled and shown, so a receiver finds the outcome in place.
    Q_EMIT allAnswered();
}

// Both pages stay in the stack, whose size hint covers them all; an Ignored policy takes a page
// out of that reckoning. The fixed-size layout of the window then follows the page that is left.
void ComprehensionDialog::showPage(QWidget& page)
{
    // The window takes the size of the page it shows, not of the largest.
    for (QWidget* each : {questionPage_, outcomePage_}) {
        each->setSizePolicy(each == &page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
            each == &page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    pages_->setCurrentWidget(&page);
}

// Writes four blocks for each mistake: the question's number and passage, its prompt, the answer
// given and the right one. With no mistakes the title says so and the empty box is hidden.
void ComprehensionDialog::writeCorrections()
{
    const std::vector<ComprehensionCheck::Mistake> mistakes = check_.mistakes();
    correctionsTitle_->setText(
        mistakes.empty() ? QStringLiteral("أصبت في كل الأسئلة.") : QStringLiteral("تصحيح ما أخطأت فيه:"));
    corrections_->setVisible(!mistakes.empty());
    corrections_->clear();
    QTextCursor cursor(corrections_->document());
    QTextBlockFormat block;
    block.setLayoutDirection(Qt::RightToLeft);
    // Absolute for the same reason as in makeLabel: these blocks run right to left, where a plain
    // AlignRight could be mirrored.
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bool first = true;
    for (const ComprehensionCheck::Mistake& mistake : mistakes) {
        const std::size_t question = mistake.question;
        QTextBlockFormat opening = block;
        opening.setTopMargin(first ? 0 : kCorrectionGap);
        if (first) {
            // A cleared document still holds one empty block, so the first correction formats that
            // one; inserting a block here would leave a blank line at the top.
            cursor.setBlockFormat(opening);
        } else {
            cursor.insertBlock(opening);
        }
        first = false;
        cursor.insertText(QStringLiteral("السؤال %1").arg(number(question + 1)) + aboutPassage(question), bold);
        cursor.insertBlock(block);
        cursor.insertText(toQString(check_.prompt(question)), bold);
        cursor.insertBlock(block);
        // chosen and right count places in the same order as the buttons did, so answer() finds
        // the texts the user saw.
        cursor.insertText(QStringLiteral("إجابتك: ") + toQString(check_.answer(question, mistake.chosen)), plain);
        cursor.insertBlock(block);
        cursor.insertText(
            QStringLiteral("الإجابة الصحيحة: ") + toQString(check_.answer(question, mistake.right)), plain);
    }
    // Writing leaves the box's own cursor behind the inserted text; this brings the view back to
    // the first correction.
    corrections_->moveCursor(QTextCursor::Start);
}

// Does not wait for the reply: open() returns at once, and the check stays as it is until the box
// is answered.
void ComprehensionDialog::askToLeave()
{
    auto* box = new MessageDialog({.title = QStringLiteral("ترك الاختبار"),
                                      .text = QStringLiteral("أتريد ترك الاختبار؟ لن تُحسب إجاباتك."),
                                      .confirmation = QStringLiteral("اترك الاختبار"),
                                      .staying = QStringLiteral("تابع الاختبار")},
        this);
    // The box outlives this function, so it deletes itself on closing and does not pile up under
    // the dialog each time Esc is pressed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Only confirming rejects the dialog; staying just closes the box, with the question and the
    // answers given untouched.
    connect(box, &QDialog::accepted, this, &QDialog::reject);
    box->open();
}

// When no answer has the focus, either direction goes to the first one. Otherwise the ends hold
// and do not wrap: from index 3 a step of 1 stays at 3, from 0 a step of -1 stays at 0.
void ComprehensionDialog::moveAmongAnswers(int step)
{
    const auto* focused = std::find(answers_.begin(), answers_.end(), focusWidget());
    const int now = focused == answers_.end() ? 0 : static_cast<int>(focused - answers_.begin());
    const int next
        = focused == answers_.end() ? 0 : std::clamp(now + step, 0, static_cast<int>(kAnswersPerQuestion) - 1);
    answers_.at(static_cast<std::size_t>(next))->setFocus(Qt::TabFocusReason);
}

// Gets the keys that the focused widget has not used. Digits and arrows count on the question page
// alone, so on the outcome page they choose nothing.
void ComprehensionDialog::keyPressEvent(QKeyEvent* event)
{
    if (pages_->currentWidget() == questionPage_) {
        // Chooses at once, whichever answer has the focus. The digit is lowered by one because
        // choose counts from 0.
        if (const int digit = answerNumber(*event); digit != 0) {
            choose(static_cast<std::size_t>(digit - 1));
            return;
        }
        // The answers stand one under the other and read from the right: up and right go back
        // towards the first, down and left on towards the last.
        switch (event->key()) {
        case Qt::Key_Escape:
            // With no answers yet there is nothing to lose, so Esc goes on to QDialog, which
            // closes the window without asking.
            if (check_.answeredCount() > 0) {
                askToLeave();
                return;
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Right: moveAmongAnswers(-1); return;
        case Qt::Key_Down:
        case Qt::Key_Left: moveAmongAnswers(1); return;
        default: break;
        }
    }
    // Everything not returned above ends here, so the usual dialog keys, such as Esc on the
    // outcome page, keep working.
    QDialog::keyPressEvent(event);
}

} // namespace lamha
