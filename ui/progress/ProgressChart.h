#pragma once

#include "ProgressRun.h"
#include "RunHistory.h"

#include <QChartView>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <vector>

class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QXYSeries;
class QScatterSeries;
class QValueAxis;

namespace lamha {

class ChartLegend;

// The chart of the progress window: words per minute over time, one point per run, the
// moving average of the last five runs as a second line, the effective speed of each run that
// had a comprehension check as a line of its own, one diamond per check, and the best effective
// speed marked by a star; the legend it is given names the four, each by its mark.
// Time runs from right to left and the numbers stand on the right, as a right-to-left reader
// reads; dates and numbers are written the Arabic way of the trainer (month names, the digits
// 0 to 9), one day's runs by their times. The axis of words a minute reaches as far as the
// runs a person usually reads; a point beyond it stands on its edge, and the tip shown over
// any point tells its day and its own figure. It draws what it is given and reads nothing itself.
// Of many runs it draws what the plot's columns of pixels can show (see pointsToDraw): the
// lines and the points look as all the runs would, each point drawn is a run with its own tip,
// and a chart of a few runs has every run drawn; a new width thins them anew once a resize
// has come to rest.
class ProgressChart : public QChartView {
    Q_OBJECT

public:
    ProgressChart(ChartLegend* legend, QWidget* parent);

    // The runs oldest first, at least one, with their figures.
    void showRuns(const std::vector<ProgressRun>& oldestFirst, const ProgressSummary& summary);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A series' points, oldest first, each with its run (none: the n-th point is the n-th run),
    // and those of them drawn.
    struct Plotted {
        std::vector<std::size_t> runs;
        std::vector<double> x;
        std::vector<double> values;
        std::vector<std::size_t> drawn;
    };

    void fitDateTicks();
    void drawPoints();
    void showTip(QXYSeries* series, const QPointF& point, bool entered);

    QLineSeries* speeds_;
    QLineSeries* average_;
    QLineSeries* effective_;
    QScatterSeries* best_;
    QDateTimeAxis* dates_;
    QValueAxis* wordsPerMinute_;
    QLabel* effectiveName_ = nullptr;
    QLabel* averageName_ = nullptr;
    QLabel* bestName_ = nullptr;
    std::vector<RecordedAt> moments_; // of each run, for its tip
    Plotted speedPoints_;
    Plotted averagePoints_;
    Plotted effectivePoints_;
    Plotted bestPoint_;
    std::size_t drawnColumns_ = 0;
    QTimer rethinning_; // thins the points to the plot's width once a resize has come to rest
};

} // namespace lamha
