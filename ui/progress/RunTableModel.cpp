#include "RunTableModel.h"

#include "RunTexts.h"

#include <array>

namespace lamha {

RunTableModel::RunTableModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void RunTableModel::setRuns(const std::vector<JournalEntry>& oldestFirst)
{
    beginResetModel();
    newestFirst_.assign(oldestFirst.rbegin(), oldestFirst.rend());
    endResetModel();
}

auto RunTableModel::runAt(int row) const -> const JournalEntry&
{
    return newestFirst_.at(static_cast<std::size_t>(row));
}

auto RunTableModel::rowCount(const QModelIndex& parent) const -> int
{
    return parent.isValid() ? 0 : static_cast<int>(newestFirst_.size());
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
    const JournalEntry& entry = runAt(index.row());
    const RunRecord& run = entry.run;
    switch (index.column()) {
    case Date: return runDateText(entry.recordedAt);
    case Speed: return runSpeedText(run);
    case Mode: return runModeText(run);
    case Pages: return QString::number(run.pagesFinished);
    case Words: return QString::number(run.totalWords);
    case Time: return runTimeText(run);
    case WordsPerMinute: return wholeSpeedText(run.wordsPerMinute);
    case Comprehension: return runComprehensionText(entry.check);
    case EffectiveSpeed: return runEffectiveSpeedText(entry.check);
    case Source: return runSourceText(run);
    default: return {};
    }
}

auto RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const -> QVariant
{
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
