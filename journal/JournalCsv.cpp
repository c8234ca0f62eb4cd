#include "JournalCsv.h"

#include "NumberFormat.h"
#include "RunWording.h"
#include "Utf8.h"

#include <array>
#include <string_view>

namespace lamha {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";

constexpr std::array<std::string_view, 20> kHeader = {
    "التاريخ والوقت المحلي",
    "فرق التوقيت عن UTC",
    "رقم خيار السرعة (1 الأبطأ)",
    "ميلي ثانية لكل خطوة",
    "وضع العرض",
    "توقف تلقائيًا بعد ست صفحات",
    "توقف تلقائيًا عند آخر النص",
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

// A spreadsheet takes a cell that begins with one of these for a formula and runs it; an
// apostrophe before it makes the cell text, and the spreadsheet shows the text without it.
constexpr std::u16string_view kFormulaStarts = u"=+-@\t\r";
constexpr char16_t kTextMark = u'\'';
constexpr char16_t kDelete = u'\u007F';
constexpr char16_t kLastControl = u'\u009F';

// The controls a pasted text may bring along, which show as nothing and end the text for many
// readers of a CSV file; a tab and the line breaks are the text's own.
auto isStrayControl(char16_t character) -> bool
{
    if (character < u' ') {
        return character != u'\t' && character != u'\r' && character != u'\n';
    }
    return character >= kDelete && character <= kLastControl;
}

// The opening, and the title an own text takes from it, are the only texts of a row that the
// user wrote; every other cell is a number, a date or an offset the program made, and "-01:00"
// there must stay as it is. The journal keeps the opening as the run recorded it: the file's
// older rows hold such characters too, and cleaning them here, where they would do harm,
// reaches those as well.
auto userTextCell(std::u16string_view opening) -> std::string
{
    std::u16string shown;
    shown.reserve(opening.size() + 1);
    for (const char16_t character : opening) {
        if (!isStrayControl(character)) {
            shown += character;
        }
    }
    if (!shown.empty() && kFormulaStarts.find(shown.front()) != std::u16string_view::npos) {
        shown.insert(shown.begin(), kTextMark);
    }
    return toUtf8(shown);
}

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
        run.ending == RunEnding::ReachedTextEnd ? "نعم" : "لا",
        std::to_string(run.pagesFinished),
        std::to_string(run.totalWords),
        std::to_string(run.clockHours),
        std::to_string(run.clockMinutes),
        std::to_string(run.clockSeconds),
        toUtf8(run.wordsPerMinuteText),
        toUtf8(textSourceName(run.source)),
        userTextCell(run.textTitle),
        own ? std::to_string(run.ownTextWords) : std::string(),
        own ? userTextCell(run.ownTextOpening) : std::string(),
        check ? std::to_string(check->comprehensionPercent) : std::string(),
        check ? toUtf8(formatNumber(roundHalfUp(check->effectiveWordsPerMinute))) : std::string(),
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
