/*
 * Words a reader's figures as Arabic sentences: the best and average speeds, the next step, the
 * week's change, the days in a row and the chart told in words. The functions keep no state and
 * take the summary, step or change already worked out. summaryText and chartDescription share
 * bestText and averageName, so both say the same of the same runs. Both need the list the summary
 * was made from, oldest first, since the summary points to its best run by index.
 */
#include "ProgressTexts.h"

#include "NumberFormat.h"
#include "ProgressFigures.h"
#include "RunTexts.h"
#include "SpeedTable.h"

#include <QStringList>

#include <algorithm>

namespace lamha {
namespace {

auto percentText(const NextStep& step) -> QString
{
    return comprehensionText(step.comprehensionPercent.value_or(0));
}

auto optionText(const NextStep& step) -> QString
{
    return QStringLiteral("«%1»").arg(speedOptionText(step.speedOption.value_or(0)));
}

// Without a trend the result is a null string, which chartDescription drops from its sentences.
auto trendText(SpeedTrend trend) -> QString
{
    switch (trend) {
    case SpeedTrend::Rising: return QStringLiteral("وسرعتك في تجاربك الأخيرة أعلى منها في تجاربك الأولى.");
    case SpeedTrend::Falling: return QStringLiteral("وسرعتك في تجاربك الأخيرة أقل منها في تجاربك الأولى.");
    case SpeedTrend::Steady: return QStringLiteral("وسرعتك في تجاربك الأخيرة قريبة منها في تجاربك الأولى.");
    case SpeedTrend::None: break;
    }
    return {};
}

auto timeText(RecordedAt when) -> QString
{
    return progressLocale().toString(recordedDateTime(when).time(), QStringLiteral("HH:mm"));
}

auto bestText(const std::vector<ProgressRun>& oldestFirst, const ProgressSummary& summary) -> QString
{
    if (!summary.bestEffective) {
        return QStringLiteral("أفضل سرعة فعلية: لم تبلغ نسبة فهمك %1 أو أكثر في أي تجربة بعدُ.")
            .arg(comprehensionText(kBestFromPercent));
    }
    // The index must lie within oldestFirst, and its run must have a check, which the next
    // statement reads without testing.
    const ProgressRun& best = oldestFirst.at(*summary.bestEffective);
    return QStringLiteral("أفضل سرعة فعلية: %1 كلمة في الدقيقة، يوم %2.")
        .arg(wholeSpeedText(best.check->effectiveWordsPerMinute), dayText(best.recordedAt));
}

} // namespace

auto averageName(std::size_t runs) -> QString
{
    // The first name says "five" in words, so it holds only while kAverageSpan is five. With four
    // runs the average is simply that of "your runs".
    return runs >= kAverageSpan ? QStringLiteral("متوسط آخر خمس تجارب") : QStringLiteral("متوسط تجاربك");
}

auto summaryText(const std::vector<ProgressRun>& oldestFirst, const ProgressSummary& summary) -> QString
{
    // With no averages the speed reads "0", so this text can be made before the first run, unlike
    // chartDescription's sentence, which takes the last average untested.
    return bestText(oldestFirst, summary) + u'\n'
        + QStringLiteral("%1: %2 كلمة في الدقيقة.   عدد التجارب المسجلة: %3.")
              .arg(averageName(oldestFirst.size()),
                  summary.movingAverages.empty() ? QStringLiteral("0") : wholeSpeedText(summary.movingAverages.back()),
                  QString::number(oldestFirst.size()));
}

auto nextStepText(const NextStep& step) -> QString
{
    const QString lead = QStringLiteral("خطوتك التالية: ");
    switch (step.kind) {
    case NextStepKind::StartARun: return lead + QStringLiteral("اختر سرعة في نافذة التدريب وابدأ تجربتك الأولى.");
    case NextStepKind::TakeACheck:
        return lead
            + QStringLiteral(
                "اختبر فهمك بعد تجربتك القادمة، لتعرف سرعتك الفعلية ويقترح عليك البرنامج خيار السرعة المناسب.");
    case NextStepKind::Faster:
        // Options count from 0, so kSpeedCount - 1 is the fastest and is named as such; at that
        // end "one step faster" could be untrue.
        return lead
            + QStringLiteral("فهمت %1 في آخر اختبار، فتدرّب على خيار السرعة %2، %3.")
                  .arg(percentText(step), optionText(step),
                      step.speedOption == kSpeedCount - 1 ? QStringLiteral("أسرع الخيارات")
                                                          : QStringLiteral("أسرع بخطوة"));
    case NextStepKind::SameSpeed:
        return lead
            + QStringLiteral("فهمت %1 في آخر اختبار، فابقَ على خيار السرعة %2 حتى تفهم %3 أو أكثر.")
                  .arg(percentText(step), optionText(step), comprehensionText(kFasterFromPercent));
    case NextStepKind::Slower:
        // Option 0 is the slowest, named so for the same reason. The goal told here is
        // kSlowerBelowPercent, where SameSpeed tells kFasterFromPercent.
        return lead
            + QStringLiteral("فهمت %1 في آخر اختبار، فتدرّب على خيار السرعة %2، %3، حتى يبلغ فهمك %4 أو أكثر.")
                  .arg(percentText(step), optionText(step),
                      step.speedOption == 0 ? QStringLiteral("أبطأ الخيارات") : QStringLiteral("أبطأ بخطوة"),
                      comprehensionText(kSlowerBelowPercent));
    }
    return {};
}

auto weeklyChangeText(const std::optional<WeeklyChange>& change) -> QString
{
    if (!change) {
        return QStringLiteral("لتقارن سرعتك الفعلية هذا الأسبوع بالأسبوع الماضي، اختبر فهمك بعد تجربة في كل منهما.");
    }
    // The wording follows the sign of the number shown, so the two cannot disagree: a shown 0
    // reads "as it was last week".
    const std::int64_t shown = shownChange(*change);
    const QString thisWeek
        = QStringLiteral("متوسط سرعتك الفعلية هذا الأسبوع: %1 كلمة في الدقيقة، ").arg(wholeSpeedText(change->thisWeek));
    if (shown > 0) {
        return thisWeek + QStringLiteral("أعلى من متوسط الأسبوع الماضي بـ%1.").arg(shown);
    }
    if (shown < 0) {
        // The words already say "lower", so the minus is dropped: -12 is told as lower by 12.
        return thisWeek + QStringLiteral("أقل من متوسط الأسبوع الماضي بـ%1.").arg(-shown);
    }
    return thisWeek + QStringLiteral("كما كان في الأسبوع الماضي.");
}

auto daysInARowText(std::int64_t days) -> QString
{
    if (days == 0) {
        return QStringLiteral("أيام تدريبك المتتالية: 0؛ تدرّب اليوم لتبدأ من جديد.");
    }
    return QStringLiteral("أيام تدريبك المتتالية: %1.").arg(days);
}

auto chartDescription(const std::vector<ProgressRun>& oldestFirst, const ProgressSummary& summary) -> QString
{
    // The first and last runs and the last average are taken below without a test, so an empty
    // list must end here.
    if (oldestFirst.empty()) {
        return {};
    }
    const RecordedAt first = oldestFirst.front().recordedAt;
    const RecordedAt last = oldestFirst.back().recordedAt;
    QStringList sentences;
    if (oldestFirst.size() == 1) {
        sentences << QStringLiteral("تجربة واحدة يوم %1، الساعة %2.").arg(dayText(first), timeText(first));
    } else if (summary.withinOneDay) {
        // The three texts fill %1 to %3 in one call; the count then takes %4, the lowest place
        // left.
        sentences << QStringLiteral("تجارب يوم %1، من الساعة %2 إلى الساعة %3، عددها %4.")
                         .arg(dayText(first), timeText(first), timeText(last))
                         .arg(oldestFirst.size());
    } else {
        sentences << QStringLiteral("تجاربك من %1 إلى %2، عددها %3.")
                         .arg(dayText(first), dayText(last))
                         .arg(oldestFirst.size());
    }
    sentences << bestText(oldestFirst, summary);
    sentences << QStringLiteral("%1: %2 كلمة في الدقيقة.")
                     .arg(averageName(oldestFirst.size()), wholeSpeedText(summary.movingAverages.back()));
    // Searched from the newest run back: of 180, none, 210, none it finds 210. Below, the first
    // star reads the iterator and the second the optional.
    const auto checked = std::find_if(summary.effectiveSpeeds.rbegin(), summary.effectiveSpeeds.rend(),
        [](const std::optional<double>& effective) { return effective.has_value(); });
    if (checked != summary.effectiveSpeeds.rend()) {
        sentences << QStringLiteral("سرعتك الفعلية في آخر تجربة اختبرت فيها فهمك: %1 كلمة في الدقيقة.")
                         .arg(wholeSpeedText(**checked));
    } else {
        sentences << QStringLiteral("لم تختبر فهمك في أي تجربة بعد.");
    }
    sentences << trendText(summary.trend);
    // A missing trend would otherwise leave a stray space at the end of the joined text.
    sentences.removeAll(QString());
    return sentences.join(u' ');
}

// Dates the best run, the description's span and the one-day chart's axis title, so a new format
// shows in all of them.
auto dayText(RecordedAt when) -> QString
{
    return progressLocale().toString(recordedDateTime(when).date(), QStringLiteral("d MMMM yyyy"));
}

} // namespace lamha
