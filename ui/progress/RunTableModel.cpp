/*
 * Serves the table's rows from two stores: the history, which has the speed and check figures of
 * each row, and a bounded set of whole journal entries for the remaining columns. When the view
 * asks for a cell whose entry is not held, the model requests that entry's page and leaves the
 * cell blank. The page comes back later through takePage, which stores it and has the view ask
 * again. A fresh reading replaces both stores, while a new run or check is worked into them in
 * place.
 */
#include "RunTableModel.h"

#include "RunTexts.h"

#include <array>
#include <unordered_set>
#include <utility>

namespace lamha {

RunTableModel::RunTableModel(PageRequest requestPage, QObject* parent)
    : QAbstractTableModel(parent), requestPage_(std::move(requestPage))
{
}

void RunTableModel::setRuns(RunsRead runs)
{
    beginResetModel();
    history_ = std::move(runs.history);
    whole_.clear();
    pages_.clear();
    // Requests still pending are forgotten too, so the new rows can ask for their pages afresh.
    asked_.clear();
    keep(runs.newest);
    endResetModel();
}

void RunTableModel::clearRuns()
{
    setRuns({});
}

auto RunTableModel::addRun(const JournalEntry& entry) -> int
{
    // The row is worked out before the run is added, as the size must be the old one. With 5 runs,
    // a place of 5 gives row 0, and a place of 3 gives row 2.
    const ProgressRun run = progressRunOf(entry);
    // Newest first: the run's row counts from the other end.
    const auto row = static_cast<int>(history_.size() - history_.placeFor(run));
    beginInsertRows({}, row, row);
    history_.add(run);
    // Kept for good: it is in no page, so that none lets it go.
    whole_.insert_or_assign(entry.id, entry);
    endInsertRows();
    return row;
}

auto RunTableModel::addCheck(std::int64_t id, const CheckRecord& check) -> bool
{
    if (!history_.attachCheck(id,
            {.comprehensionPercent = check.comprehensionPercent,
                .effectiveWordsPerMinute = check.effectiveWordsPerMinute})) {
        return false;
    }
    if (const auto kept = whole_.find(id); kept != whole_.end()) {
        kept->second.check = check;
    }
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    return true;
}

void RunTableModel::takePage(const std::vector<JournalEntry>& newestFirst)
{
    if (newestFirst.empty()) {
        return;
    }
    // Requests are noted under the id of their first run, so the page's first entry tells which
    // one was answered.
    asked_.erase(newestFirst.front().id);
    keep(newestFirst);
    // The page that arrived earliest goes first, however recently its rows were shown. Pages can
    // overlap, so an entry goes only if no remaining page lists it: dropping 9, 8, 7 while another
    // page holds 7, 6, 5 erases just 9 and 8.
    while (pages_.size() > kPagesKept) {
        std::unordered_set<std::int64_t> kept;
        for (std::size_t page = 1; page < pages_.size(); ++page) {
            kept.insert(pages_[page].begin(), pages_[page].end());
        }
        for (const std::int64_t id : pages_.front()) {
            if (!kept.contains(id)) {
                whole_.erase(id);
            }
        }
        pages_.pop_front();
    }
    // The rows the page fills may have moved since it was asked for: the view draws anew the
    // rows it shows, which is all this costs.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void RunTableModel::keep(const std::vector<JournalEntry>& newestFirst)
{
    std::vector<std::int64_t>& page = pages_.emplace_back();
    page.reserve(newestFirst.size());
    for (const JournalEntry& entry : newestFirst) {
        // A check given since the page was read is the history's to know.
        whole_.insert_or_assign(entry.id, entry);
        page.push_back(entry.id);
    }
}

auto RunTableModel::runAt(int row) const -> const ProgressRun&
{
    // The history runs oldest to newest, so row 0 of 5 runs is its element 4. A row out of range
    // makes at() throw.
    return history_.runs().at(history_.size() - 1 - static_cast<std::size_t>(row));
}

auto RunTableModel::wholeRun(int row) const -> const JournalEntry*
{
    const ProgressRun& run = runAt(row);
    if (const auto kept = whole_.find(run.id); kept != whole_.end()) {
        return &kept->second;
    }
    // Rounds down to the page's first row: were kPageRuns 100, row 250 would ask from row 200. The
    // insert succeeds once per pending page, so repainting its rows sends no second request.
    const int first = row - row % static_cast<int>(kPageRuns);
    const ProgressRun& start = runAt(first);
    if (asked_.insert(start.id).second) {
        requestPage_(start.recordedAt, start.id, kPageRuns);
    }
    return nullptr;
}

auto RunTableModel::rowCount(const QModelIndex& parent) const -> int
{
    return parent.isValid() ? 0 : static_cast<int>(history_.size());
}

auto RunTableModel::columnCount(const QModelIndex& parent) const -> int
{
    return parent.isValid() ? 0 : ColumnCount;
}

auto RunTableModel::data(const QModelIndex& index, int role) const -> QVariant
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return index.column() == Source ? QVariant() : QVariant(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // These four columns need no page, so they are filled at once even while the entry is still
    // being read.
    const ProgressRun& figures = runAt(index.row());
    switch (index.column()) {
    case Date: return runDateText(figures.recordedAt);
    case WordsPerMinute: return wholeSpeedText(figures.wordsPerMinute);
    case Comprehension:
        return figures.check ? comprehensionText(figures.check->comprehensionPercent) : notCheckedText();
    case EffectiveSpeed:
        return figures.check ? wholeSpeedText(figures.check->effectiveWordsPerMinute) : notCheckedText();
    default: break;
    }
    const JournalEntry* entry = wholeRun(index.row());
    if (entry == nullptr) {
        return QString();
    }
    const RunRecord& run = entry->run;
    switch (index.column()) {
    case Speed: return runSpeedText(run);
    case Mode: return runModeText(run);
    case Pages: return QString::number(run.pagesFinished);
    case Words: return QString::number(run.totalWords);
    case Time: return runTimeText(run);
    case Source: return runSourceText(run);
    default: return {};
    }
}

auto RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const -> QVariant
{
    // The titles must stand in the order of the column enum, since the section number picks them.
    static const std::array<QString, ColumnCount> kTitles = {
        QStringLiteral("التاريخ"),
        QStringLiteral("خيار السرعة"),
        QStringLiteral("وضع العرض"),
        QStringLiteral("الصفحات"),
        QStringLiteral("الكلمات"),
        QStringLiteral("الوقت"),
        QStringLiteral("كلمة في الدقيقة"),
        QStringLiteral("الفهم"),
        QStringLiteral("السرعة الفعلية"),
        QStringLiteral("النص"),
    };
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return kTitles.at(static_cast<std::size_t>(section));
}

} // namespace lamha
