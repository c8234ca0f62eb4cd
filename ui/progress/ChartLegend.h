#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

namespace lamha {

// The names of the chart's lines and marks, each beside the very mark the chart draws, read
// from the right as the window reads: two a row, the first at the right. A legend of its own
// rather than the chart's, which lays its names out left to right and shortens those it has no
// room for; these fold instead, and a screen reader finds each by its name.
class ChartLegend : public QWidget {
    Q_OBJECT

public:
    explicit ChartLegend(QWidget* parent);

    // Adds a name after the last; the returned label is the name's, to be renamed or hidden.
    auto addEntry(const QString& objectName, const QPixmap& mark, const QString& text) -> QLabel*;
    // Shows or hides a name with its mark.
    static void setEntryShown(QLabel* entry, bool shown);

private:
    QGridLayout* grid_;
    int entries_ = 0;
};

} // namespace lamha
