#include "ProgressChart.h"

#include "Fonts.h"
#include "RunTexts.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <QtMath>
#include <algorithm>

#include <cmath>

namespace lamha {
namespace {

const QColor kSpeedColour(0x2B, 0x4C, 0xB8);
const QColor kAverageColour(0x1B, 0x8A, 0x4F);
const QColor kBestColour(0xE0, 0x66, 0x1B);
const QColor kEffectiveColour(0x9C, 0x27, 0xB0);

constexpr qreal kSpeedLine = 1;
constexpr qreal kAverageLine = 2;
constexpr qreal kPointSize = 7;
constexpr qreal kDiamondSize = 9; // as much ink as the dot: a diamond fills half its square
constexpr qreal kStarSize = 18;
constexpr int kDateTicks = 6;
constexpr int kSpeedTicks = 6;
// A chart of one run, or of runs within an hour, spans half a day on either side.
constexpr qint64 kLeastHalfSpan = 12LL * 3600 * 1000;
constexpr double kRoomAboveBest = 1.15;
constexpr double kSpanMargin = 0.04;

enum class Mark : std::uint8_t { Dot, Diamond };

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
    } else {
        const QPointF centre = box.center();
        painter.drawPolygon(QPolygonF{QPointF(centre.x(), box.top()), QPointF(box.right(), centre.y()),
            QPointF(centre.x(), box.bottom()), QPointF(box.left(), centre.y())});
    }
    return image;
}

auto moment(const JournalEntry& entry) -> qreal
{
    return static_cast<qreal>(entry.recordedAt.unixSeconds) * 1000;
}

} // namespace

ProgressChart::ProgressChart(QWidget* parent)
    // Made with its chart: a chart set later leaves the view's first one to whoever set it.
    : QChartView(new QChart, parent), speeds_(new QLineSeries(this)), average_(new QLineSeries(this)),
      effective_(new QLineSeries(this)), best_(new QScatterSeries(this)), dates_(new QDateTimeAxis(this)),
      wordsPerMinute_(new QValueAxis(this))
{
    setObjectName(QStringLiteral("ProgressChart"));
    setRenderHint(QPainter::Antialiasing);
    QChart* chart = this->chart();
    chart->setLocalizeNumbers(true);
    chart->setLocale(progressLocale());
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    const QFont font = messageFont();
    chart->setTitleFont(font);
    chart->legend()->setFont(font);
    chart->legend()->setAlignment(Qt::AlignBottom);

    speeds_->setObjectName(QStringLiteral("Speeds"));
    speeds_->setName(QStringLiteral("سرعتك في كل تجربة"));
    speeds_->setPen(QPen(kSpeedColour, kSpeedLine));
    speeds_->setMarkerSize(kPointSize);
    speeds_->setLightMarker(markPicture(Mark::Dot, kPointSize, kSpeedColour, devicePixelRatioF()));
    effective_->setObjectName(QStringLiteral("EffectiveSpeeds"));
    effective_->setName(effectiveSpeedName());
    effective_->setPen(QPen(kEffectiveColour, kSpeedLine));
    effective_->setMarkerSize(kDiamondSize);
    effective_->setLightMarker(markPicture(Mark::Diamond, kDiamondSize, kEffectiveColour, devicePixelRatioF()));
    average_->setObjectName(QStringLiteral("MovingAverage"));
    average_->setName(QStringLiteral("متوسط آخر خمس تجارب"));
    average_->setPen(QPen(kAverageColour, kAverageLine));
    best_->setObjectName(QStringLiteral("BestRun"));
    best_->setName(QStringLiteral("أفضل نتيجة"));
    best_->setMarkerShape(QScatterSeries::MarkerShapeStar);
    best_->setMarkerSize(kStarSize);
    best_->setColor(kBestColour);
    best_->setBorderColor(kBestColour.darker());

    // Later series are drawn above: the star over the line it stands on.
    chart->addSeries(average_);
    chart->addSeries(speeds_);
    chart->addSeries(effective_);
    chart->addSeries(best_);

    dates_->setObjectName(QStringLiteral("Dates"));
    dates_->setFormat(QStringLiteral("d MMM"));
    dates_->setTitleText(QStringLiteral("تاريخ التجربة"));
    dates_->setTickCount(kDateTicks);
    dates_->setReverse(true);
    wordsPerMinute_->setObjectName(QStringLiteral("WordsPerMinute"));
    wordsPerMinute_->setTitleText(QStringLiteral("كلمة في الدقيقة"));
    wordsPerMinute_->setLabelFormat(QStringLiteral("%.0f"));
    wordsPerMinute_->setTickCount(kSpeedTicks);
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{dates_, wordsPerMinute_}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
    chart->addAxis(dates_, Qt::AlignBottom);
    chart->addAxis(wordsPerMinute_, Qt::AlignRight);
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{average_, speeds_, effective_, best_}) {
        series->attachAxis(dates_);
        series->attachAxis(wordsPerMinute_);
    }
}

void ProgressChart::showRuns(const std::vector<JournalEntry>& oldestFirst, const ProgressSummary& summary)
{
    if (oldestFirst.empty() || summary.speeds.size() != oldestFirst.size()) {
        return;
    }
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(oldestFirst.size()));
    QList<QPointF> effectivePoints;
    for (const JournalEntry& entry : oldestFirst) {
        points.append(QPointF(moment(entry), entry.run.wordsPerMinute));
        if (entry.check) {
            effectivePoints.append(QPointF(moment(entry), entry.check->effectiveWordsPerMinute));
        }
    }
    const std::vector<double>& averages = summary.movingAverages;
    QList<QPointF> averagePoints;
    averagePoints.reserve(points.size());
    for (std::size_t run = 0; run < averages.size(); ++run) {
        averagePoints.append(QPointF(points.at(static_cast<qsizetype>(run)).x(), averages[run]));
    }
    const std::size_t best = summary.best.value_or(0);

    // The ranges first, with the series empty: a range set over thousands of points lays each
    // series out again at once, while points replaced are laid out once, when next drawn.
    speeds_->clear();
    average_->clear();
    effective_->clear();
    best_->clear();
    const auto first = static_cast<qint64>(points.first().x());
    const auto last = static_cast<qint64>(points.last().x());
    const qint64 margin = std::max(
        kLeastHalfSpan - (last - first) / 2, static_cast<qint64>(static_cast<double>(last - first) * kSpanMargin));
    dates_->setRange(QDateTime::fromMSecsSinceEpoch(first - margin), QDateTime::fromMSecsSinceEpoch(last + margin));
    wordsPerMinute_->setRange(0, std::max(1.0, summary.speeds[best] * kRoomAboveBest));
    wordsPerMinute_->applyNiceNumbers();
    speeds_->replace(points);
    average_->replace(averagePoints);
    effective_->replace(effectivePoints);
    best_->replace(QList<QPointF>{points.at(static_cast<qsizetype>(best))});
}

} // namespace lamha
