#pragma once

#include "JournalEntry.h"
#include "RunHistory.h"

#include <QChartView>

#include <vector>

class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace lamha {

// The chart of the progress window: words per minute over time, one point per run, the
// moving average of the last five runs as a second line, the best run marked by a star, and
// the effective speed of each run that had a comprehension check as a line of its own, one
// diamond per check; the legend under it names the four.
// Time runs from right to left and the numbers stand on the right, as a right-to-left reader
// reads; dates and numbers are written the Arabic way of the trainer (month names, the digits
// 0 to 9). It draws what it is given and reads nothing itself.
class ProgressChart : public QChartView {
    Q_OBJECT

public:
    explicit ProgressChart(QWidget* parent);

    // The runs oldest first, at least one, with their figures.
    void showRuns(const std::vector<JournalEntry>& oldestFirst, const ProgressSummary& summary);

private:
    QLineSeries* speeds_;
    QLineSeries* average_;
    QLineSeries* effective_;
    QScatterSeries* best_;
    QDateTimeAxis* dates_;
    QValueAxis* wordsPerMinute_;
};

} // namespace lamha
