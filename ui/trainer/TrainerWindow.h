#pragma once

#include "CompanionWindows.h"
#include "FieldSet.h"
#include "FormControls.h"
#include "JournalClock.h"
#include "JournalKeeper.h"
#include "MessageText.h"
#include "TrainerState.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace lamha {

class ReadingBox;
class ResultAnnouncer;

// The trainer's one window. Every event of a control runs one operation of its TrainerState,
// and the window then shows what that operation changed. It holds no rule of the trainer
// itself and never reads a value back from a control. Its controls are built from the
// layout table by FormControls.
//
// Each run a stop gives a number to is handed to the journal keeper, which keeps it on a
// thread of its own and is stamped by the clock, and so is the check the trainer counts for
// that run; the first problem the journal meets with a run or a check is told once, in a
// message box that leaves the trainer as it is.
//
// The check, the progress window and the texts window are opened through the companions it is
// made with; a text chosen in the texts window is the source of the next run, and after a run of
// a text from a file its place is kept. A file dropped on the window opens there. Its
// object name is Form1, the name assistive technology and the tests know it by.
class TrainerWindow : public QWidget {
    Q_OBJECT

public:
    TrainerWindow(AuthorDetails author, CompanionWindows companions, QWidget* parent = nullptr);
    TrainerWindow(AuthorDetails author, JournalClock clock, CompanionWindows companions, QWidget* parent = nullptr);

    [[nodiscard]] auto trainer() const -> const TrainerState& { return state_; }

    // Opens the files in the texts window, which it shows, one after another: the program's
    // command line, and files dropped on the window.
    void openFiles(const std::vector<std::filesystem::path>& files);

protected:
    auto event(QEvent* event) -> bool override;
    auto eventFilter(QObject* watched, QEvent* event) -> bool override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the user or a timer did to the control of this row.
    void act(const ControlRow& row);
    // Runs one operation of the trainer, then shows what it changed, but for the fields the
    // window already shows as they are.
    template <typename Operation> void perform(Operation operation, FieldSet alreadyShown = {});
    void showChanges(FieldSet changes);
    void showField(const ControlRow& row, QObject* control, Field field);
    void showMessage(const MessageText& message);
    void openCheck();
    // The last answer of an open check: the trainer decides whether it counts for the run.
    void finishCheck(const ComprehensionCheck& check, std::optional<RunToken> run);
    // Stop, by the user or by the six-page run: the result, then its record to the journal.
    void stop();
    void showProgress();
    void showTexts();
    // The text the next run reads, chosen in the texts window or read again at start.
    void chooseText(ChosenText text);
    // Which text from a file a run reads and its page, or the next run's; nothing for others.
    void showChosenText();
    void showNextTextInTextsWindow();
    // After a run of a text from a file: its place kept, and the next run goes on from there.
    void keepPlace(const RunRecord& run);
    void tellOfJournalProblem(const JournalReport& report);
    void showWaitingProblem();
    // A modal box, given the object name, that returns to the caller at once.
    void openWithoutWaiting(const MessageText& message, const char* name);
    // The result as a screen reader hears it: whole words a minute, its words once spaced.
    [[nodiscard]] auto spokenResult() const -> QString;
    // The last check's effective speed, in whole words a minute.
    static auto lastCheckText(const CheckRecord& check) -> QString;

    TrainerState state_;
    AuthorDetails author_;
    CompanionWindows companions_;
    FormControls controls_;
    std::array<std::vector<std::size_t>, kFieldCount> viewers_; // the rows that show each field
    ReadingBox& readingBox_;
    QAbstractButton& stopButton_;
    QLabel& hint_;
    ResultAnnouncer* announcer_ = nullptr;
    JournalKeeper* journal_;
    std::optional<RunToken> lastRun_; // the last run handed to the journal
    std::size_t checkedSpeed_ = 0; // the speed option of that run, which its check advises from
    QPointer<QWidget> progress_;
    QPointer<QWidget> texts_;
    QLabel& chosenTextLabel_;
    ChosenText chosen_; // the next run's text; no source for the built-in passages
    ChosenText earlierChosen_; // the one before it, which a run going on may still read
    bool textChosen_ = false; // this session chose a text: the one kept from before is not restored
    bool journalProblemTold_ = false;
    std::optional<MessageText> waitingProblem_; // told once the result has stopped blinking
    QString backgroundPicture_;
    QPixmap background_;
    bool activated_ = false;
    bool closing_ = false;
};

} // namespace lamha
