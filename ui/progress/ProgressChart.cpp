#include "ProgressChart.h"

#include "ChartLegend.h"
#include "Fonts.h"
#include "InterfaceColours.h"
#include "ProgressFigures.h"
#include "ProgressTexts.h"
#include "RunTexts.h"

#include <QChart>
#include <QCursor>
#include <QDate>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <QtMath>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lamha {
namespace {

const QColor kSpeedColour = QColor::fromRgb(colours::kSpeedLine);
const QColor kAverageColour = QColor::fromRgb(colours::kAverageLine);
const QColor kBestColour = QColor::fromRgb(colours::kBestMark);
const QColor kEffectiveColour = QColor::fromRgb(colours::kEffectiveLine);

constexpr qreal kSpeedLine = 1;
constexpr qreal kAverageLine = 2;
constexpr qreal kPointSize = 7;
constexpr qreal kDiamondSize = 9; // as much ink as the dot: a diamond fills half its square
constexpr qreal kStarSize = 18;
constexpr int kDateTicks = 6;
constexpr int kLeastDateTicks = 2;
constexpr int kSpeedTicks = 6;
// A chart of one run, or of runs within an hour, spans half a day on either side; runs of one
// day, an hour.
constexpr qint64 kLeastHalfSpan = 12LL * 3600 * 1000;
constexpr qint64 kLeastHalfSpanOfADay = 3600LL * 1000;
constexpr double kSpanMargin = 0.04;
// Beyond this many days the dates name the year: a year's runs show May twice.
constexpr qint64 kDaysWithoutYear = 300;
constexpr qint64 kMillisecondsPerDay = 86400LL * 1000;
constexpr qreal kLegendLineLength = 18;
constexpr int kStarPoints = 5;
constexpr qreal kStarInnerShare = 0.4;
// A resize that stops for this long has come to rest: a hand dragging a window's edge moves it
// every few milliseconds.
constexpr std::chrono::milliseconds kRestAfterResizing{150};

enum class Mark : std::uint8_t { Dot, Diamond, Star };

// A run's point: a mark drawn once as a picture and stamped on every run, which thousands of
// runs draw in a few milliseconds, where markers drawn as shapes take a good part of a second.
// The speed's dot and the effective speed's diamond differ in shape as well as in colour.
auto markPicture(Mark mark, qreal size, const QColor& colour, qreal density) -> QImage
{
    const int side = qCeil(size * density);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(), 1));
    painter.setBrush(colour);
    const QRectF box(0.5, 0.5, size - 1, size - 1);
    if (mark == Mark::Dot) {
        painter.drawEllipse(box);
    } else if (mark == Mark::Star) {
        QPolygonF star;
        const QPointF centre = box.center();
        const qreal outer = box.width() / 2;
        for (int corner = 0; corner < 2 * kStarPoints; ++corner) {
            const qreal radius = corner % 2 == 0 ? outer : outer * kStarInnerShare;
            const qreal angle = -M_PI / 2 + M_PI * corner / kStarPoints;
            star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        painter.drawPolygon(star);
    } else {
        const QPointF centre = box.center();
        painter.drawPolygon(QPolygonF{QPointF(centre.x(), box.top()), QPointF(box.right(), centre.y()),
            QPointF(centre.x(), box.bottom()), QPointF(box.left(), centre.y())});
    }
    return image;
}

// The average's mark in the legend: a stretch of its line.
auto linePicture(const QPen& pen, qreal height, qreal density) -> QImage
{
    QImage image(qCeil(kLegendLineLength * density), qCeil(height * density), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, height / 2), QPointF(kLegendLineLength, height / 2));
    return image;
}

auto moment(const ProgressRun& run) -> qreal
{
    return static_cast<qreal>(run.recordedAt.unixSeconds) * 1000;
}

auto tipText(RecordedAt when, const QString& name, double wordsPerMinute) -> QString
{
    return QStringLiteral("%1\n%2: %3 كلمة في الدقيقة").arg(runDateText(when), name, wholeSpeedText(wordsPerMinute));
}

} // namespace

ProgressChart::ProgressChart(ChartLegend* legend, QWidget* parent)
    // Made with its chart: a chart set later leaves the view's first one to whoever set it.
    : QChartView(new QChart, parent), speeds_(new QLineSeries(this)), average_(new QLineSeries(this)),
      effective_(new QLineSeries(this)), best_(new QScatterSeries(this)), dates_(new QDateTimeAxis(this)),
      wordsPerMinute_(new QValueAxis(this))
{
    setObjectName(QStringLiteral("ProgressChart"));
    setRenderHint(QPainter::Antialiasing);
    QChart* chart = this->chart();
    chart->setLocalizeNumbers(true);
    // Numbers as the window writes them, "1200", never "1,200".
    QLocale locale = progressLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    const QFont font = messageFont();
    chart->setTitleFont(font);

    speeds_->setObjectName(QStringLiteral("Speeds"));
    speeds_->setName(QStringLiteral("سرعتك في كل تجربة"));
    const qreal density = devicePixelRatioF();
    speeds_->setPen(QPen(kSpeedColour, kSpeedLine));
    speeds_->setMarkerSize(kPointSize);
    speeds_->setLightMarker(markPicture(Mark::Dot, kPointSize, kSpeedColour, density));
    effective_->setObjectName(QStringLiteral("EffectiveSpeeds"));
    effective_->setName(effectiveSpeedName());
    effective_->setPen(QPen(kEffectiveColour, kSpeedLine));
    effective_->setMarkerSize(kDiamondSize);
    effective_->setLightMarker(markPicture(Mark::Diamond, kDiamondSize, kEffectiveColour, density));
    average_->setObjectName(QStringLiteral("MovingAverage"));
    average_->setName(averageName(kAverageSpan));
    average_->setPen(QPen(kAverageColour, kAverageLine));
    best_->setObjectName(QStringLiteral("BestRun"));
    best_->setName(QStringLiteral("أفضل سرعة فعلية"));
    best_->setMarkerSize(kStarSize);
    best_->setLightMarker(markPicture(Mark::Star, kStarSize, kBestColour, density));

    // The legend in reading order: the run's speed, its effective speed, the average, the best.
    const auto entry = [legend](QXYSeries* series, const QImage& mark) {
        return legend->addEntry(
            series->objectName() + QStringLiteral("Name"), QPixmap::fromImage(mark), series->name());
    };
    entry(speeds_, speeds_->lightMarker());
    effectiveName_ = entry(effective_, effective_->lightMarker());
    averageName_ = entry(average_, linePicture(average_->pen(), kPointSize, density));
    bestName_ = entry(best_, best_->lightMarker());

    // Later series are drawn above: the star over the line it stands on.
    chart->addSeries(average_);
    chart->addSeries(speeds_);
    chart->addSeries(effective_);
    chart->addSeries(best_);
    // The window's legend names them. The chart's stays, with no name in it: hidden, it would no
    // longer have the chart laid out anew when a range changes, and the axis would keep the room
    // of its former numbers, cutting "500" to "5…".
    for (QLegendMarker* marker : chart->legend()->markers()) {
        marker->setVisible(false);
    }

    dates_->setObjectName(QStringLiteral("Dates"));
    dates_->setFormat(QStringLiteral("d MMM"));
    dates_->setTitleText(QStringLiteral("تاريخ التجربة"));
    dates_->setTickCount(kDateTicks);
    dates_->setReverse(true);
    wordsPerMinute_->setObjectName(QStringLiteral("WordsPerMinute"));
    wordsPerMinute_->setTitleText(QStringLiteral("كلمة في الدقيقة"));
    wordsPerMinute_->setLabelFormat(QStringLiteral("%.0f"));
    wordsPerMinute_->setTickCount(kSpeedTicks);
    // The paper and the axes' ink are the program's, not a chart theme's, so that the contrast
    // of the lines and the numbers on it is the one the program was made with.
    chart->setBackgroundBrush(QColor::fromRgb(colours::kPaper));
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{dates_, wordsPerMinute_}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
        axis->setLabelsColor(QColor::fromRgb(colours::kChartInk));
        axis->setTitleBrush(QColor::fromRgb(colours::kChartInk));
    }
    chart->addAxis(dates_, Qt::AlignBottom);
    chart->addAxis(wordsPerMinute_, Qt::AlignRight);
    // Drawn again, thinned to the new width, when the plot's width changes: at once when it
    // has not been drawn since the runs came, and otherwise once a resize has come to rest. Meanwhile
    // the points drawn stay where they are, each a run of its own, and the chart scales them.
    rethinning_.setSingleShot(true);
    rethinning_.setInterval(kRestAfterResizing);
    connect(&rethinning_, &QTimer::timeout, this, [this] { drawPoints(); });
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        if (drawnColumns_ == 0) {
            drawPoints();
        } else {
            rethinning_.start();
        }
    });
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{average_, speeds_, effective_, best_}) {
        series->attachAxis(dates_);
        series->attachAxis(wordsPerMinute_);
        connect(series, &QXYSeries::hovered, this,
            [this, series](const QPointF& point, bool entered) { showTip(series, point, entered); });
    }
}

void ProgressChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    fitDateTicks();
}

void ProgressChart::fitDateTicks()
{
    // As many dates as stand side by side whole, the widest month with its year for each: the
    // chart shortens a date with too little room to "ديسمبر 20…".
    const QFontMetrics metrics(dates_->labelsFont());
    const QString widest = progressLocale().toString(QDate(2026, 9, 30), QStringLiteral("MMMM yyyy"));
    const int room = metrics.horizontalAdvance(widest) + 2 * metrics.averageCharWidth();
    const int ticks = static_cast<int>(chart()->plotArea().width()) / std::max(room, 1) + 1;
    dates_->setTickCount(std::clamp(ticks, kLeastDateTicks, kDateTicks));
}

void ProgressChart::showTip(QXYSeries* series, const QPointF& point, bool entered)
{
    const Plotted* plotted = series == speeds_ ? &speedPoints_
        : series == average_                   ? &averagePoints_
        : series == effective_                 ? &effectivePoints_
                                               : &bestPoint_;
    const QList<QPointF> points = series->points();
    if (!entered || points.isEmpty() || plotted->drawn.size() != static_cast<std::size_t>(points.size())) {
        QToolTip::hideText();
        return;
    }
    // The run nearest in time to where the pointer touches the line.
    const auto after = std::lower_bound(
        points.begin(), points.end(), point.x(), [](const QPointF& one, qreal x) { return one.x() < x; });
    qsizetype nearest = after - points.begin();
    if (nearest == points.size() || (nearest > 0 && point.x() - points.at(nearest - 1).x() < after->x() - point.x())) {
        --nearest;
    }
    const std::size_t drawn = plotted->drawn.at(static_cast<std::size_t>(nearest));
    const std::size_t run = plotted->runs.empty() ? drawn : plotted->runs.at(drawn);
    QToolTip::showText(QCursor::pos(), tipText(moments_.at(run), series->name(), plotted->values.at(drawn)), this);
}

void ProgressChart::showRuns(const std::vector<ProgressRun>& oldestFirst, const ProgressSummary& summary)
{
    if (oldestFirst.empty() || summary.speeds.size() != oldestFirst.size()
        || summary.movingAverages.size() != oldestFirst.size()
        || summary.effectiveSpeeds.size() != oldestFirst.size()) {
        return;
    }
    moments_.clear(); // nothing is drawn while the ranges change
    const QString averageTitle = averageName(oldestFirst.size());
    average_->setName(averageTitle);
    averageName_->setText(averageTitle);

    // The ranges first, with the series empty: a range set over thousands of points lays each
    // series out again at once, while points replaced are laid out once, when next drawn.
    speeds_->clear();
    average_->clear();
    effective_->clear();
    best_->clear();
    const auto first = static_cast<qint64>(moment(oldestFirst.front()));
    const auto last = static_cast<qint64>(moment(oldestFirst.back()));
    const qint64 leastHalfSpan = summary.withinOneDay ? kLeastHalfSpanOfADay : kLeastHalfSpan;
    const qint64 margin = std::max(
        leastHalfSpan - (last - first) / 2, static_cast<qint64>(static_cast<double>(last - first) * kSpanMargin));
    dates_->setRange(QDateTime::fromMSecsSinceEpoch(first - margin), QDateTime::fromMSecsSinceEpoch(last + margin));
    if (summary.withinOneDay) {
        // One day's runs by their times, the day named once.
        dates_->setFormat(QStringLiteral("HH:mm"));
        dates_->setTitleText(QStringLiteral("وقت التجربة، يوم %1").arg(dayText(oldestFirst.front().recordedAt)));
    } else {
        dates_->setFormat(last - first > kDaysWithoutYear * kMillisecondsPerDay ? QStringLiteral("MMM yyyy")
                                                                                : QStringLiteral("d MMM"));
        dates_->setTitleText(QStringLiteral("تاريخ التجربة"));
    }
    fitDateTicks();
    wordsPerMinute_->setRange(0, summary.axisTop);
    wordsPerMinute_->applyNiceNumbers();

    moments_.reserve(oldestFirst.size());
    for (Plotted* plotted : {&speedPoints_, &averagePoints_, &effectivePoints_, &bestPoint_}) {
        *plotted = Plotted();
    }
    speedPoints_.x.reserve(oldestFirst.size());
    for (std::size_t run = 0; run < oldestFirst.size(); ++run) {
        moments_.push_back(oldestFirst[run].recordedAt);
        speedPoints_.x.push_back(moment(oldestFirst[run]));
        if (const std::optional<double> effective = summary.effectiveSpeeds[run]) {
            effectivePoints_.runs.push_back(run);
            effectivePoints_.x.push_back(speedPoints_.x.back());
            effectivePoints_.values.push_back(*effective);
        }
    }
    speedPoints_.values = summary.speeds;
    averagePoints_.x = speedPoints_.x;
    averagePoints_.values = summary.movingAverages;
    if (summary.bestEffective) {
        bestPoint_.runs = {*summary.bestEffective};
        bestPoint_.x = {speedPoints_.x.at(*summary.bestEffective)};
        bestPoint_.values = {summary.effectiveSpeeds.at(*summary.bestEffective).value_or(0)};
    }
    ChartLegend::setEntryShown(effectiveName_, !effectivePoints_.runs.empty());
    ChartLegend::setEntryShown(bestName_, summary.bestEffective.has_value());
    drawnColumns_ = 0;
    drawPoints();
}

void ProgressChart::drawPoints()
{
    if (moments_.empty()) {
        return;
    }
    // Device pixels: at twice the pixels, twice the columns. Before the chart is laid out it
    // has no width, and nothing is drawn until it has one.
    const auto columns = static_cast<std::size_t>(std::max(0.0, chart()->plotArea().width() * devicePixelRatioF()));
    if (columns == 0 || columns == drawnColumns_) {
        return;
    }
    drawnColumns_ = columns;
    const double left = static_cast<double>(dates_->min().toMSecsSinceEpoch());
    const double right = static_cast<double>(dates_->max().toMSecsSinceEpoch());
    // A run beyond the axis stands on its edge; its tip tells its own figure.
    const double edge = wordsPerMinute_->max();
    for (const auto& [series, plotted] :
        std::initializer_list<std::pair<QXYSeries*, Plotted*>>{{speeds_, &speedPoints_}, {average_, &averagePoints_},
            {effective_, &effectivePoints_}, {best_, &bestPoint_}}) {
        plotted->drawn = pointsToDraw(plotted->x, plotted->values, left, right, columns);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(plotted->drawn.size()));
        for (const std::size_t point : plotted->drawn) {
            points.append(QPointF(plotted->x[point], std::min(plotted->values[point], edge)));
        }
        series->replace(points);
    }
}

} // namespace lamha
