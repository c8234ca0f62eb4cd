/*
 * Lays out a grid of entries, each a small widget holding a mark and its name; callers keep only
 * the name's label and reach the rest of the entry through it.
 */
#include "ChartLegend.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace lamha {
namespace {

constexpr int kEntriesPerRow = 2;
constexpr int kMarkSpacing = 6;
constexpr int kColumnSpacing = 24;

} // namespace

ChartLegend::ChartLegend(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("ChartLegend"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(kColumnSpacing);
}

auto ChartLegend::addEntry(const QString& objectName, const QPixmap& mark, const QString& text) -> QLabel*
{
    auto* entry = new QWidget(this);
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kMarkSpacing);
    auto* picture = new QLabel(entry);
    picture->setPixmap(mark);
    // In logical pixels: a mark 14 pixels wide at density 2 takes 7.
    picture->setFixedSize(mark.deviceIndependentSize().toSize());
    picture->setAccessibleName(QString());
    auto* name = new QLabel(text, entry);
    name->setObjectName(objectName);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    layout->addWidget(picture);
    layout->addWidget(name, 1);
    // The grid follows the window's direction: its first column stands at the right.
    grid_->addWidget(entry, entries_ / kEntriesPerRow, entries_ % kEntriesPerRow);
    // Never goes down, so a hidden entry keeps its number: the third, number 2, stands at row 1,
    // column 0.
    ++entries_;
    return name;
}

void ChartLegend::setEntryShown(QLabel* entry, bool shown)
{
    // The parent is the widget addEntry made around mark and name, so only a label it returned
    // belongs here.
    entry->parentWidget()->setVisible(shown);
}

} // namespace lamha
