/*
 * Checks three small pieces the journal rests on: where its file lies, how a recorded moment reads
 * as local time and offset, and the conversion between UTF-16 and UTF-8. The path cases show that
 * an absolute data folder wins, that the home folder is the fallback, and that a relative folder
 * counts as unset.
 */
#include "JournalPath.h"
#include "RecordedAt.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace lamha {
namespace {

struct PathCase {
    const char* name;
    DataFolders folders;
    std::optional<std::filesystem::path> journal;
};

class JournalPlace : public ::testing::TestWithParam<PathCase> { };

TEST_P(JournalPlace, FollowsTheDataFolderRules)
{
    EXPECT_EQ(journalPath(GetParam().folders), GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(Environments, JournalPlace,
    ::testing::Values(
        PathCase{"DataHomeWhenSet", {"/srv/salma/data", "/home/salma"}, "/srv/salma/data/lamha/journal.sqlite3"},
        PathCase{"HomeWhenDataHomeIsUnset", {"", "/home/salma"}, "/home/salma/.local/share/lamha/journal.sqlite3"},
        PathCase{
            "HomeWhenDataHomeIsRelative", {"data", "/home/salma"}, "/home/salma/.local/share/lamha/journal.sqlite3"},
        PathCase{"NoneWithoutAnAbsoluteFolder", {"data", "home"}, std::nullopt},
        PathCase{"NoneWithNothingSet", {"", ""}, std::nullopt}),
    [](const ::testing::TestParamInfo<PathCase>& row) { return std::string(row.param.name); });

struct TimeCase {
    const char* name;
    RecordedAt when;
    const char* local;
    const char* offset;
};

class RecordedTime : public ::testing::TestWithParam<TimeCase> { };

TEST_P(RecordedTime, ReadsAsTheLocalClockShowedIt)
{
    EXPECT_EQ(localDateTimeText(GetParam().when), GetParam().local);
    EXPECT_EQ(utcOffsetText(GetParam().when), GetParam().offset);
}

// A moment is seconds since the epoch plus an offset in seconds. Adding 14 hours to 11:03:09 gives
// 25:03:09, which must carry into the next day, and -1 must round down to the last second of 1969.
INSTANTIATE_TEST_SUITE_P(Moments, RecordedTime,
    ::testing::Values(TimeCase{"TheEpoch", {0, 0}, "1970-01-01 00:00:00", "+00:00"},
        TimeCase{"EastOfGreenwich", {1714734189, 10800}, "2024-05-03 14:03:09", "+03:00"},
        TimeCase{"WestByHalfHours", {1714734189, -16200}, "2024-05-03 06:33:09", "-04:30"},
        TimeCase{"BeforeTheEpoch", {-1, 0}, "1969-12-31 23:59:59", "+00:00"},
        TimeCase{"ALeapDay", {951825600, 0}, "2000-02-29 12:00:00", "+00:00"},
        TimeCase{"OverMidnightIntoTheNextDay", {1714734189, 14 * 3600}, "2024-05-04 01:03:09", "+14:00"}),
    [](const ::testing::TestParamInfo<TimeCase>& row) { return std::string(row.param.name); });

TEST(Utf8, CarriesEveryCharacterBothWaysAndReplacesWhatIsNone)
{
    const std::u16string text = u"كلمة بالدقيقة\r\n\U0001D400 «ي»";
    // The character outside the basic plane takes two UTF-16 units, which have to travel as one.
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(toUtf8(u"\u0643"), "\xD9\x83");
    EXPECT_EQ(toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "a lone surrogate";
    // Each byte that belongs to no valid character gives its own replacement character, so two bad
    // bytes read as two of them.
    EXPECT_EQ(fromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD") << "an overlong form";
    EXPECT_EQ(fromUtf8("a\xE2\x82"), u"a\uFFFD\uFFFD") << "cut short";
}

} // namespace
} // namespace lamha
