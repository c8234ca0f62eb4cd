#include "JournalCsv.h"

#include "NumberFormat.h"
#include "RunWording.h"
#include "Utf8.h"

#include <array>

namespace lamha {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";

constexpr std::array<std::string_view, 19> kHeader = {
    "التاريخ والوقت المحلي",
    "فرق التوقيت عن UTC",
    "رقم خيار السرعة (1 الأبطأ)",
    "ميلي ثانية لكل خطوة",
    "وضع العرض",
    "توقف تلقائيًا بعد ست صفحات",
    "الصفحات المقروءة",
    "إجمالي الكلمات",
    "الساعات",
    "الدقائق",
    "الثواني",
    "كلمة في الدقيقة",
    "مصدر النص",
    "عنوان النص",
    "كلمات نص المستخدم",
    "بداية نص المستخدم",
    "نسبة الفهم (%)",
    "السرعة الفعلية (كلمة في الدقيقة)",
    "السرعة الفعلية بلا تقريب",
};

auto row(const JournalEntry& entry) -> std::array<std::string, kHeader.size()>
{
    const RunRecord& run = entry.run;
    const bool own = run.source == TextSource::OwnText;
    const std::optional<CheckRecord>& check = entry.check;
    return {
        localDateTimeText(entry.recordedAt),
        utcOffsetText(entry.recordedAt),
        std::to_string(run.speedOption + 1),
        std::to_string(run.scrollInterval),
        toUtf8(displayModeName(run.displayMode)),
        run.ending == RunEnding::StoppedAfterSixPages ? "نعم" : "لا",
        std::to_string(run.pagesFinished),
        std::to_string(run.totalWords),
        std::to_string(run.clockHours),
        std::to_string(run.clockMinutes),
        std::to_string(run.clockSeconds),
        toUtf8(run.wordsPerMinuteText),
        toUtf8(textSourceName(run.source)),
        toUtf8(run.textTitle),
        own ? std::to_string(run.ownTextWords) : std::string(),
        own ? toUtf8(run.ownTextOpening) : std::string(),
        check ? std::to_string(check->comprehensionPercent) : std::string(),
        check ? toUtf8(formatNumber(wholeWordsPerMinute(check->effectiveWordsPerMinute))) : std::string(),
        check ? toUtf8(formatNumber(check->effectiveWordsPerMinute)) : std::string(),
    };
}

template <typename Fields> void appendRow(std::string& csv, const Fields& fields)
{
    bool first = true;
    for (const auto& field : fields) {
        if (!first) {
            csv += ',';
        }
        first = false;
        csv += csvField(field);
    }
    csv += kRowEnd;
}

} // namespace

auto csvField(std::string_view text) -> std::string
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"') {
            quoted += '"';
        }
        quoted += character;
    }
    quoted += '"';
    return quoted;
}

auto journalCsv(const std::vector<JournalEntry>& entries) -> std::string
{
    std::string csv(kByteOrderMark);
    appendRow(csv, kHeader);
    for (const JournalEntry& entry : entries) {
        appendRow(csv, row(entry));
    }
    return csv;
}

} // namespace lamha
