#include "RunTexts.h"

#include "NumberFormat.h"
#include "QtText.h"
#include "RunWording.h"
#include "SpeedTable.h"

#include <algorithm>

namespace lamha {

auto progressLocale() -> QLocale
{
    // Arabic month names with the digits 0 to 9 and the decimal point, as the trainer writes
    // its figures; most Arabic locales write Arabic-Indic digits and a decimal comma.
    return {QLocale::Arabic, QLocale::UnitedArabEmirates};
}

auto recordedDateTime(RecordedAt when) -> QDateTime
{
    return QDateTime::fromSecsSinceEpoch(when.unixSeconds, Qt::OffsetFromUTC, when.utcOffsetSeconds);
}

auto runDateText(RecordedAt when) -> QString
{
    return progressLocale().toString(recordedDateTime(when), QStringLiteral("d MMMM yyyy، HH:mm"));
}

auto speedOptionText(std::size_t option) -> QString
{
    return toQString(kSpeedCaptions.at(std::min(option, kSpeedCount - 1))).section(u' ', 0, 0);
}

auto runSpeedText(const RunRecord& run) -> QString
{
    if (run.speedOption >= kSpeedCaptions.size()) {
        return QString::number(run.scrollInterval);
    }
    return speedOptionText(run.speedOption);
}

auto wholeSpeedText(double wordsPerMinute) -> QString
{
    return toQString(formatNumber(roundHalfUp(wordsPerMinute)));
}

auto isolated(const QString& text) -> QString
{
    constexpr char16_t kFirstStrongIsolate = u'\u2068';
    constexpr char16_t kPopDirectionalIsolate = u'\u2069';
    return QChar(kFirstStrongIsolate) + text + QChar(kPopDirectionalIsolate);
}

auto runModeText(const RunRecord& run) -> QString
{
    return toQString(displayModeName(run.displayMode));
}

auto runTimeText(const RunRecord& run) -> QString
{
    return QStringLiteral("%1:%2:%3")
        .arg(run.clockHours)
        .arg(run.clockMinutes, 2, 10, QLatin1Char('0'))
        .arg(run.clockSeconds, 2, 10, QLatin1Char('0'));
}

auto runSourceText(const RunRecord& run) -> QString
{
    // The program's passages come in sets, and a book is one of many: the title says which.
    if (run.source == TextSource::BuiltInPassages || run.source == TextSource::FileText) {
        return QStringLiteral("%1 «%2»").arg(toQString(textSourceName(run.source)), isolated(toQString(run.textTitle)));
    }
    // The user's words read in their own direction: "'); DROP" set in the Arabic sentence's
    // right-to-left order would come out as ")DROP ;('".
    return QStringLiteral("نصك «%1»، عدد كلماته %2").arg(isolated(toQString(run.ownTextOpening))).arg(run.ownTextWords);
}

auto runComprehensionText(const std::optional<CheckRecord>& check) -> QString
{
    return check ? comprehensionText(check->comprehensionPercent) : notCheckedText();
}

auto runEffectiveSpeedText(const std::optional<CheckRecord>& check) -> QString
{
    return check ? wholeSpeedText(check->effectiveWordsPerMinute) : notCheckedText();
}

auto notCheckedText() -> QString
{
    return QStringLiteral("—");
}

auto comprehensionText(int percent) -> QString
{
    return QString::number(percent) + u'%';
}

auto effectiveSpeedName() -> QString
{
    return QStringLiteral("السرعة الفعلية (السرعة × نسبة الفهم)");
}

} // namespace lamha
