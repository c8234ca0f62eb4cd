#pragma once

#include "JournalEntry.h"
#include "JournalKeeper.h"
#include "RunHistory.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

namespace lamha {

// The runs of the journal as the progress window's table shows them, newest first, one
// column per figure: date, speed option, mode, pages, words, time, words per minute,
// comprehension and effective speed ("—" for a run without a check), source.
//
// It holds every run's figures (RunHistory), which give each row its date, its words a minute
// and its check at once, and only a few pages of runs whole, read as the table scrolls to
// them: a row whose page has not come yet shows those figures and leaves its other cells
// empty until it comes, a moment later. The newest page comes with the runs. It asks for
// pages through the function it is given and reads nothing itself.
class RunTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column : std::uint8_t {
        Date,
        Speed,
        Mode,
        Pages,
        Words,
        Time,
        WordsPerMinute,
        Comprehension,
        EffectiveSpeed,
        Source,
        ColumnCount
    };
    // Runs a page holds, and how many pages are kept whole at most: a few screens of rows.
    static constexpr std::int64_t kPageRuns = 128;
    static constexpr std::size_t kPagesKept = 8;

    // Asks for at most count runs whole, newest first, from the run recorded then with that
    // number; their answer is given to takePage.
    using PageRequest = std::function<void(RecordedAt from, std::int64_t id, std::int64_t count)>;

    RunTableModel(PageRequest requestPage, QObject* parent);

    // The runs as read, their newest ones whole.
    void setRuns(RunsRead runs);
    void clearRuns();
    // A run recorded now joins in its row; the value is that row.
    auto addRun(const JournalEntry& entry) -> int;
    // False when no run has that number.
    auto addCheck(std::int64_t id, const CheckRecord& check) -> bool;
    // Runs asked for, newest first.
    void takePage(const std::vector<JournalEntry>& newestFirst);

    [[nodiscard]] auto history() const -> const RunHistory& { return history_; }
    // The run shown in a row.
    [[nodiscard]] auto runAt(int row) const -> const ProgressRun&;

    [[nodiscard]] auto rowCount(const QModelIndex& parent = {}) const -> int override;
    [[nodiscard]] auto columnCount(const QModelIndex& parent = {}) const -> int override;
    [[nodiscard]] auto data(const QModelIndex& index, int role) const -> QVariant override;
    [[nodiscard]] auto headerData(int section, Qt::Orientation orientation, int role) const -> QVariant override;

private:
    void keep(const std::vector<JournalEntry>& newestFirst);
    // The run of the row whole, or its page asked for and none yet.
    auto wholeRun(int row) const -> const JournalEntry*;

    PageRequest requestPage_;
    RunHistory history_;
    std::unordered_map<std::int64_t, JournalEntry> whole_;
    std::deque<std::vector<std::int64_t>> pages_; // the numbers of the pages kept, oldest first
    // The first run of each page asked for and not come yet; a page is asked for once.
    mutable std::set<std::int64_t> asked_;
};

} // namespace lamha
