#pragma once

#include "JournalEntry.h"
#include "JournalKeeper.h"
#include "RunHistory.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace lamha {

class ChartLegend;
class ProgressChart;
class ResultAnnouncer;
class RunTableModel;

// The user's progress, from the journal: a chart of words per minute over time, with the
// effective speed of the runs that had a comprehension check, and, under it, the runs newest
// first; from here the user exports the journal as CSV, deletes one run or clears the journal,
// each deletion asked first. With no runs it says so in a sentence, and a journal it cannot read
// it names. A window of its own beside the trainer's, right to left, closed by Esc. A run the
// trainer records while it is open joins what it shows at once, and so does its check; after a
// deletion it reads the journal anew. It asks the keeper for everything and keeps no rule of the
// trainer. Over the chart it says what to train next, how this week's effective speed compares
// with last week's, and how many days in a row the user trained. Focus starts on the table; Tab
// leaves it and Delete there asks to delete the selected run; what an export, a deletion or a
// clearing came to is told to a screen reader as well as shown. The journal is read, exported
// and deleted from on the keeper's thread, and the table reads its rows a page at a time as it
// scrolls: with a hundred thousand runs the window answers all the while.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    ProgressWindow(JournalKeeper& keeper, QWidget* owner);

private:
    void showRuns(const RunsRead& runs);
    void addRun(const JournalEntry& entry);
    void addCheck(std::int64_t id, const CheckRecord& check);
    void showTheRuns();
    void showSummary(const ProgressSummary& summary);
    void showProblem(const JournalReport& report);
    void askToDeleteSelectedRun();
    void askToClear();
    void askWhereToExport();
    void exportTo(const QString& file);
    void tellExport(const ExportReport& report);
    void tellExportFailure(const QString& file, const QString& failure);
    void ask(const QString& title, const QString& question, const QString& confirmation, std::function<void()> then);
    void updateButtons();
    void tellRemoval();

    // What the user confirmed deleting, told once the journal has been read again.
    struct Removal {
        enum class What : std::uint8_t { Run, Journal };
        What what = What::Run;
        int row = 0;
        QString runDate;
    };

    JournalKeeper& keeper_;
    ProgressSummary figures_; // of the model's runs
    bool loaded_ = false;
    QString exporting_; // the file an export is being written to
    bool removalDone_ = false;
    std::optional<Removal> removal_;
    QStackedWidget* pages_;
    QLabel* sentence_;
    QLabel* summary_;
    QLabel* nextStep_;
    ChartLegend* legend_;
    ProgressChart* chart_;
    QTableView* table_;
    RunTableModel* model_;
    QLabel* status_;
    ResultAnnouncer* announcer_;
    QPushButton* export_;
    QPushButton* delete_;
    QPushButton* clear_;
};

} // namespace lamha
