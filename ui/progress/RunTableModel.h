#pragma once

#include "JournalEntry.h"

#include <QAbstractTableModel>

#include <vector>

namespace lamha {

// The runs of the journal as the progress window's table shows them, newest first, one
// column per figure: date, speed option, mode, pages, words, time, words per minute,
// comprehension and effective speed ("—" for a run without a check), source. It holds a copy
// of the runs it was given and reads nothing itself.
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

    explicit RunTableModel(QObject* parent);

    // The runs oldest first, as the journal gives them.
    void setRuns(const std::vector<JournalEntry>& oldestFirst);
    // The run shown in a row.
    [[nodiscard]] auto runAt(int row) const -> const JournalEntry&;

    [[nodiscard]] auto rowCount(const QModelIndex& parent = {}) const -> int override;
    [[nodiscard]] auto columnCount(const QModelIndex& parent = {}) const -> int override;
    [[nodiscard]] auto data(const QModelIndex& index, int role) const -> QVariant override;
    [[nodiscard]] auto headerData(int section, Qt::Orientation orientation, int role) const -> QVariant override;

private:
    std::vector<JournalEntry> newestFirst_;
};

} // namespace lamha
