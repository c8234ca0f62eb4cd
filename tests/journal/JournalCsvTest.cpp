/*
 * Checks the CSV export of the journal by reading it back with a strict parser and comparing the
 * cells. journalCsv turns entries into a byte-order mark, a header and one row per run, and
 * parseCsv undoes the quoting, so an expected value here is a cell's content and not its bytes in
 * the file. csvField is tested alone for its quoting, and journalCsv once more with user texts
 * that a spreadsheet would take for formulas or that hold control characters.
 */
#include "JournalCsv.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lamha {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads RFC 4180 back, strictly: rows end with CR LF, a quoted field ends at a lone quote
// followed by a comma or the row's end, and nothing else may follow it.
auto parseCsv(std::string_view text) -> std::optional<Rows>
{
    // Each turn of the loop reads one field and the separator after it. A comma keeps the row
    // open, CR LF closes it, and anything else makes the whole text unreadable, so a writer's
    // mistake cannot pass as a slightly different table.
    Rows rows;
    std::vector<std::string> row;
    std::size_t at = 0;
    while (at < text.size()) {
        std::string field;
        if (text[at] == '"') {
            ++at;
            for (;;) {
                if (at >= text.size()) {
                    // The text ended inside a quoted field, so its closing quote is absent.
                    return std::nullopt;
                }
                if (text[at] == '"') {
                    // Two quotes in a row stand for one quote inside the field, so both are
                    // consumed and reading goes on. A single quote ends the field: \"a\"\"b\"
                    // reads as a\"b.
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
        } else {
            // An unquoted field stops at a quote too. The check of the separator then fails on
            // that quote, which rejects a quote in the middle of a bare field.
            while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n' && text[at] != '"') {
                field += text[at++];
            }
        }
        row.push_back(field);
        if (at < text.size() && text[at] == ',') {
            // A last row without CR LF is refused as well: at the end of the text substr gives an
            // empty view, which is not the row's end.
            ++at;
        } else if (text.substr(at, 2) == "\r\n") {
            at += 2;
            rows.push_back(row);
            row.clear();
        } else {
            return std::nullopt;
        }
    }
    // A text that ends right after a comma leaves the loop with a row still open. That row never
    // got its end, so the text is no complete table.
    if (!row.empty()) {
        return std::nullopt;
    }
    return rows;
}

auto entry(std::int64_t id, RecordedAt when, RunRecord run, std::optional<CheckRecord> check = std::nullopt)
    -> JournalEntry
{
    return {id, when, std::move(run), std::move(check)};
}

TEST(JournalCsv, ParsesBackToEveryRunWithItsTextsAndItsCheckUntouched)
{
    const RunRecord sixPages{
        .exercise = ExerciseKind::Scrolling,
        .speedOption = 8,
        .scrollInterval = 5,
        .displayMode = DisplayMode::SixPages,
        .ending = RunEnding::StoppedAfterSixPages,
        .pagesFinished = 6,
        .totalWords = 609,
        .clockHours = 0,
        .clockMinutes = 1,
        .clockSeconds = 32,
        .wordsPerMinuteText = u"397.173999385652",
        .wordsPerMinute = 397.173999385652,
        .source = TextSource::BuiltInPassages,
        .ownTextWords = 0,
        .ownTextOpening = u"",
        .textTitle = u"صحبة الكتاب",
        .textFingerprint = "0123456789abcdef",
        .firstPage = 1,
        .lastPage = 6,
    };
    // Differs from the first run in the cells that depend on the kind of text and on the ending.
    // Its opening holds quotes, a comma and a line break, which makes the writer quote the field
    // and double the quotes.
    RunRecord own = sixPages;
    own.speedOption = 0;
    own.scrollInterval = 80;
    own.displayMode = DisplayMode::Continuous;
    own.ending = RunEnding::StopPressed;
    own.clockHours = 2;
    own.wordsPerMinuteText = u"4.5";
    own.source = TextSource::OwnText;
    own.ownTextWords = 41;
    own.ownTextOpening = u"قال: \"اقرأ\"، ثم, سكت\r\nطويلا";
    own.textTitle = u"قال: \"اقرأ\"، ثم, سكت طويلا";
    own.textFingerprint = "fedcba9876543210";
    own.lastPage = 1;
    RunRecord book = sixPages;
    book.ending = RunEnding::ReachedTextEnd;
    book.source = TextSource::FileText;
    book.textTitle = u"الأيام";
    book.firstPage = 40;
    book.lastPage = 42;

    // 14 of 18 right: 78 % and 397.173999385652 * 14 / 18 words a minute, whole and as the check
    // worked it out.
    const CheckRecord check{.rightAnswers = 14,
        .questions = 18,
        .comprehensionPercent = 78,
        .effectiveWordsPerMinute = 397.173999385652 * 14 / 18,
        .asked = {}};
    // Only the first entry has a check, so the other two rows must leave their last three cells
    // empty. The third run ends at the text's end, which has a column of its own beside the one
    // for six pages.
    const std::string csv = journalCsv({entry(3, {1714734189, 10800}, sixPages, check),
        entry(9, {1714820589, -3600}, own), entry(10, {1714734189, 10800}, book)});
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << "a byte-order mark first";
    // The three bytes of the mark are cut off first; left in, they would become part of the first
    // header cell.
    const std::optional<Rows> rows = parseCsv(std::string_view(csv).substr(3));
    ASSERT_TRUE(rows) << csv;
    ASSERT_EQ(rows->size(), 4U);
    const std::vector<std::string>& header = rows->at(0);
    ASSERT_EQ(header.size(), 20U);
    EXPECT_EQ(header.at(0), "التاريخ والوقت المحلي");
    EXPECT_EQ(header.at(12), "كلمة في الدقيقة");
    EXPECT_EQ(header.at(14), "عنوان النص");
    EXPECT_EQ(header.at(17), "نسبة الفهم (%)");
    EXPECT_EQ(header.at(3), "ميلي ثانية لكل خطوة");
    EXPECT_EQ(header.at(5), "توقف تلقائيًا بعد ست صفحات");
    EXPECT_EQ(header.at(6), "توقف تلقائيًا عند آخر النص");
    EXPECT_EQ(header.at(16), "بداية نص المستخدم");
    EXPECT_EQ(header.at(18), "السرعة الفعلية (كلمة في الدقيقة)");
    EXPECT_EQ(header.at(19), "السرعة الفعلية بلا تقريب");
    for (const auto& row : *rows) {
        EXPECT_EQ(row.size(), header.size());
    }
    // The time is the UTC moment moved by the offset: 11:03:09 UTC with 10800 seconds reads
    // 14:03:09. Speed option 8 is shown as 9, one higher than it is stored. The effective speed
    // appears twice, as 309 and as 308.913110633285.
    EXPECT_EQ(rows->at(1),
        (std::vector<std::string>{"2024-05-03 14:03:09", "+03:00", "9", "5", "6 صفحات فقط", "نعم", "لا", "6", "609",
            "0", "1", "32", "397.173999385652", "نصوص البرنامج", "صحبة الكتاب", "", "", "78", "309",
            "308.913110633285"}));
    // An offset of -3600 moves 11:03:09 UTC back to 10:03:09. The opening keeps its CR LF while
    // the title has a space in that place.
    EXPECT_EQ(rows->at(2),
        (std::vector<std::string>{"2024-05-04 10:03:09", "-01:00", "1", "80", "مستمر", "لا", "لا", "6", "609", "2", "1",
            "32", "4.5", "نص المستخدم", "قال: \"اقرأ\"، ثم, سكت طويلا", "41", "قال: \"اقرأ\"، ثم, سكت\r\nطويلا", "", "",
            ""}));
    EXPECT_EQ(rows->at(3).at(5), "لا") << "a book's end is not six pages";
    EXPECT_EQ(rows->at(3).at(6), "نعم");
    EXPECT_EQ(rows->at(3).at(14), "الأيام");
}

TEST(JournalCsv, WithNoRunsIsTheHeaderAlone)
{
    const std::string csv = journalCsv({});
    const std::optional<Rows> rows = parseCsv(std::string_view(csv).substr(3));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1U);
}

struct FieldCase {
    const char* name;
    std::string text;
    std::string written;
};

class CsvField : public ::testing::TestWithParam<FieldCase> { };

TEST_P(CsvField, IsQuotedOnlyWhenItMustBe)
{
    EXPECT_EQ(csvField(GetParam().text), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Fields, CsvField,
    ::testing::Values(FieldCase{"Plain", "397.17", "397.17"}, FieldCase{"Empty", "", ""},
        FieldCase{"Comma", "a,b", "\"a,b\""}, FieldCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
        FieldCase{"LineBreak", "a\r\nb", "\"a\r\nb\""}, FieldCase{"LoneLineFeed", "a\nb", "\"a\nb\""}),
    [](const ::testing::TestParamInfo<FieldCase>& row) { return std::string(row.param.name); });

struct OpeningCase {
    const char* name;
    std::u16string opening;
    std::string cell; // as a spreadsheet reads the field back
};

void PrintTo(const OpeningCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class OwnTextOpening : public ::testing::TestWithParam<OpeningCase> { };

// The opening is the one text of a row the user wrote: a spreadsheet must show it, never run it.
TEST_P(OwnTextOpening, IsWrittenAsTextAndOnlyItIsChanged)
{
    RunRecord run{
        .speedOption = 3,
        .scrollInterval = 50,
        .displayMode = DisplayMode::Continuous,
        .ending = RunEnding::StopPressed,
        .pagesFinished = 4,
        .totalWords = 403,
        .clockHours = 0,
        .clockMinutes = 2,
        .clockSeconds = 15,
        .wordsPerMinuteText = u"179.111111111111",
        .wordsPerMinute = 179.111111111111,
        .source = TextSource::OwnText,
        .ownTextWords = 12,
        .ownTextOpening = GetParam().opening,
        .textTitle = GetParam().opening,
        .textFingerprint = "0123456789abcdef",
        .firstPage = 1,
        .lastPage = 1,
    };
    // West of Greenwich, so that the row holds a field that starts with a minus of its own.
    const std::string csv = journalCsv({entry(7, {1714727600, -(4 * 3600 + 30 * 60)}, run)});
    const std::optional<Rows> rows = parseCsv(std::string_view(csv).substr(3));
    ASSERT_TRUE(rows) << csv;
    ASSERT_EQ(rows->size(), 2U);
    // The title and the opening get the same treatment, hence the same cell twice. The offset
    // -04:30 also starts with a minus but stays as it is, because the export itself produced it.
    EXPECT_EQ(rows->at(1),
        (std::vector<std::string>{"2024-05-03 04:43:20", "-04:30", "4", "50", "مستمر", "لا", "لا", "4", "403", "0", "2",
            "15", "179.111111111111", "نص المستخدم", GetParam().cell, "12", GetParam().cell, "", "", ""}));
}

// A text starting with an equals sign, plus, minus, at sign, tab or carriage return gets an
// apostrophe in front; the same signs further in do not matter. Control characters other than tab
// and line breaks are dropped before that test, so NUL followed by =1+1 comes out as '=1+1.
INSTANTIATE_TEST_SUITE_P(Openings, OwnTextOpening,
    ::testing::Values(OpeningCase{"Arabic", u"هذا نص من عندي", "هذا نص من عندي"},
        OpeningCase{"Hyperlink", u"=HYPERLINK(\"http://evil.invalid\",\"انقر\")",
            "'=HYPERLINK(\"http://evil.invalid\",\"انقر\")"},
        OpeningCase{"Plus", u"+1+1", "'+1+1"}, OpeningCase{"Minus", u"-2+3 أولًا", "'-2+3 أولًا"},
        OpeningCase{"At", u"@SUM(A1)", "'@SUM(A1)"}, OpeningCase{"Tab", u"\t=1", "'\t=1"},
        OpeningCase{"CarriageReturn", u"\r=1", "'\r=1"},
        OpeningCase{"SignsInsideOnly", u"a=b +c -d @e", "a=b +c -d @e"},
        OpeningCase{"ApostropheAlready", u"'=1", "'=1"},
        OpeningCase{"Nuls", std::u16string(u"نص\0\0\0من عندي", 12), "نصمن عندي"},
        OpeningCase{"NulBeforeAFormula", std::u16string(u"\0=1+1", 5), "'=1+1"},
        OpeningCase{"OtherControls", u"a\u0001\u0008\u000B\u000C\u001B\u007F\u0085\u009Fb", "ab"},
        OpeningCase{"LineBreaksKept", u"سطر\r\nوسطر\nآخر", "سطر\r\nوسطر\nآخر"},
        OpeningCase{"MarksOfDirectionKept", u"\u200Fنص\u200E", "\u200Fنص\u200E"}),
    [](const ::testing::TestParamInfo<OpeningCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace lamha
