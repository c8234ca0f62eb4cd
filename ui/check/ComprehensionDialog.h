#pragma once

#include "CheckedRun.h"
#include "ComprehensionCheck.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace lamha {

class AnswerButton;
class ResultAnnouncer;

// The comprehension check's window: modal, right to left, in the look of the program's message
// boxes. It asks the check's questions one at a time, under a line that says which of how many,
// and which passage it is on, with the four answers in the order the check shows them; an answer
// is chosen with a click, with the arrow keys and Enter, or with its digit, 1 to 4. Each new
// question reaches assistive technology: the focus moves to its first answer, or, where the focus
// is there already, the question is announced. After the last answer it shows the score, the
// comprehension as a percentage, the run's speed and the effective speed in whole words a
// minute, the speed to train at next and, for each wrong answer, the right one, and tells
// assistive technology of the outcome once.
//
// It is a view over the check it is given: it hands every choice to the check and shows what the
// check then says, counting and scoring nothing itself. It says allAnswered once, as the outcome
// appears; closed before the end, by its close button or by Esc once the user has said to leave,
// it keeps nothing: the check goes with it.
class ComprehensionDialog : public QDialog {
    Q_OBJECT

public:
    // run is the run the check asks about, with its exact speed.
    ComprehensionDialog(ComprehensionCheck check, CheckedRun run, QWidget* parent);

    [[nodiscard]] auto check() const -> const ComprehensionCheck& { return check_; }

Q_SIGNALS:
    // Every question is answered; check() holds the answers.
    void allAnswered();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildQuestionPage();
    void buildOutcomePage();
    void choose(std::size_t choice);
    // The next question, or the outcome once every question is answered.
    void showWhereTheCheckStands();
    void showQuestion();
    void showOutcome();
    void showPage(QWidget& page);
    // Moves the focus to the answer step places after the one that has it, no further than the
    // first or the last.
    void moveAmongAnswers(int step);
    void writeCorrections();
    // Esc with answers given: they are dropped only once the user says so.
    void askToLeave();
    // "عن الفقرة 2: «…»" for the passage a question is on.
    [[nodiscard]] auto aboutPassage(std::size_t question) const -> QString;
    [[nodiscard]] auto nextStepText() const -> QString;

    ComprehensionCheck check_;
    CheckedRun run_;
    QStackedWidget* pages_;
    QWidget* questionPage_;
    QLabel* progress_ = nullptr;
    QLabel* question_ = nullptr;
    std::array<AnswerButton*, kAnswersPerQuestion> answers_{};
    QWidget* outcomePage_;
    QLabel* score_ = nullptr;
    QLabel* comprehension_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* effectiveSpeed_ = nullptr;
    QLabel* nextStep_ = nullptr;
    QLabel* correctionsTitle_ = nullptr;
    QTextEdit* corrections_ = nullptr;
    QPushButton* close_ = nullptr;
    ResultAnnouncer* announcer_;
};

} // namespace lamha
