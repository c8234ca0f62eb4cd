/*
 * Checks how the choice of a built-in passage set, and of showing its vowel marks, is kept as text
 * and turned into a page source. Writing and parsing are tested as a pair, so that each tabled
 * choice survives the round trip, and near misses must parse to no choice at all. The last test
 * follows a set number and a vowel mark setting to the source a run would read.
 */
#include "PassageSetChoice.h"

#include "PagesWithoutVowelMarks.h"
#include "VowelMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lamha {
namespace {

struct ChoiceTextCase {
    const char* name;
    PassageSetChoice choice;
    const char* text;
};

void PrintTo(const ChoiceTextCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class SetChoiceTexts : public ::testing::TestWithParam<ChoiceTextCase> { };

// Checks both directions against one fixed text, since a round trip alone would still pass if the
// written form changed and kept texts could no longer be read.
TEST_P(SetChoiceTexts, AreWrittenAndReadBackAsTheSameChoice)
{
    EXPECT_EQ(setChoiceText(GetParam().choice), GetParam().text);
    EXPECT_EQ(parseSetChoice(GetParam().text), GetParam().choice);
}

// The empty braces are the default choice, set 1, which is written without a number; the other
// sets add a colon and theirs. SetReadLongestAgo leaves the set field at its default of 1, and
// parsing must give that back for the choices to compare equal.
INSTANTIATE_TEST_SUITE_P(Choices, SetChoiceTexts,
    ::testing::Values(ChoiceTextCase{"TheFirstSetIsTheWordKeptBeforeThereWereOthers", {}, "built-in"},
        ChoiceTextCase{"ASetByItsNumber", {.kind = SetChoiceKind::OneSet, .set = 3}, "built-in:3"},
        ChoiceTextCase{"TheLastSet", {.kind = SetChoiceKind::OneSet, .set = 5}, "built-in:5"},
        ChoiceTextCase{"TheSetReadLongestAgo", {.kind = SetChoiceKind::SetReadLongestAgo}, "built-in:unread"}),
    [](const ::testing::TestParamInfo<ChoiceTextCase>& row) { return row.param.name; });

struct UnknownCase {
    const char* name;
    const char* text;
};

void PrintTo(const UnknownCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class UnknownSetChoices : public ::testing::TestWithParam<UnknownCase> { };

TEST_P(UnknownSetChoices, AreNoChoice)
{
    EXPECT_EQ(parseSetChoice(GetParam().text), std::nullopt);
}

// Each choice has a single accepted spelling. Set 1 is plain "built-in", so "built-in:1" is
// refused, and so are "02" and "+2", which a lenient number parser would take for 2. The sets end
// at 5, which puts 6 out of range.
INSTANTIATE_TEST_SUITE_P(Texts, UnknownSetChoices,
    ::testing::Values(UnknownCase{"Nothing", ""}, UnknownCase{"APartOfTheWord", "built"},
        UnknownCase{"TheWordWithAnotherEnding", "built-inn"}, UnknownCase{"TheWordInCapitals", "Built-in"},
        UnknownCase{"NoNumberAfterTheSeparator", "built-in:"}, UnknownCase{"SetZero", "built-in:0"},
        UnknownCase{"SetOneInASecondForm", "built-in:1"}, UnknownCase{"ASetPastTheList", "built-in:6"},
        UnknownCase{"ALeadingZero", "built-in:02"}, UnknownCase{"ASign", "built-in:+2"},
        UnknownCase{"ANumberAndMore", "built-in:2x"}, UnknownCase{"ASpace", "built-in: 2"},
        UnknownCase{"TheUnreadSetAndMore", "built-in:unread:2"},
        UnknownCase{"AFileKeptOnTheShelf", "/home/reader/book.txt"}),
    [](const ::testing::TestParamInfo<UnknownCase>& row) { return row.param.name; });

TEST(VowelMarksChoice, IsWrittenAndReadBackAndNothingElseIsRead)
{
    for (const VowelMarksShown shown : {VowelMarksShown::AsWritten, VowelMarksShown::Hidden}) {
        EXPECT_EQ(parseVowelMarks(vowelMarksText(shown)), shown);
    }
    // Guards the round trip above: the two settings must not share a text.
    EXPECT_NE(vowelMarksText(VowelMarksShown::AsWritten), vowelMarksText(VowelMarksShown::Hidden));
    for (const char* text : {"", "Hidden", "hidden ", "shown"}) {
        EXPECT_EQ(parseVowelMarks(text), std::nullopt) << text;
    }
}

TEST(VowelMarksChoice, IsOffUnlessChosen)
{
    EXPECT_EQ(PassageSetChoice{}.vowelMarks, VowelMarksShown::AsWritten);
    EXPECT_EQ(PassageSetChoice{}.kind, SetChoiceKind::OneSet);
    EXPECT_EQ(PassageSetChoice{}.set, 1U);
}

TEST(PassageSetSource, IsTheSetAsWrittenOrUnvowelledUnderItsName)
{
    // Set numbers count from one, unlike the page indices below.
    for (std::size_t set = 1; set <= BuiltInPassages::sets().size(); ++set) {
        SCOPED_TRACE(set);
        const auto written = passageSetSource(set, VowelMarksShown::AsWritten);
        // The same object, not an equal copy.
        EXPECT_EQ(written.get(), &BuiltInPassages::set(set)) << "the set itself";
        const auto hidden = passageSetSource(set, VowelMarksShown::Hidden);
        // Stops the test if the source is null or of another type, before it is dereferenced
        // below.
        ASSERT_NE(dynamic_cast<const PagesWithoutVowelMarks*>(hidden.get()), nullptr);
        // Hiding the marks keeps the title and fingerprint of the text as written, so both forms
        // count as one text.
        EXPECT_EQ(hidden->identity(), BuiltInPassages::set(set).identity());
        for (std::size_t page = 0; page < hidden->pageCount(); ++page) {
            const std::u16string_view text = hidden->page(page);
            EXPECT_FALSE(std::any_of(text.begin(), text.end(), isVowelMark));
        }
    }
    // Numbers on either side of 1 to 5 throw, one tried with each vowel mark setting.
    EXPECT_THROW(static_cast<void>(passageSetSource(0, VowelMarksShown::AsWritten)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(passageSetSource(6, VowelMarksShown::Hidden)), std::out_of_range);
}

} // namespace
} // namespace lamha
