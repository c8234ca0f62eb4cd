#include "SetReadLongestAgo.h"
#include "BuiltInPassages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lamha {
namespace {

// Three sets told apart by their fingerprints, offered in the order A, B, C.
auto identity(const std::string& fingerprint) -> TextIdentity
{
    return {.kind = TextSource::BuiltInPassages, .title = u"مجموعة", .fingerprint = fingerprint, .pageCount = 6};
}

const std::array<TextIdentity, 3> kSets
    = {identity("aaaaaaaaaaaaaaaa"), identity("bbbbbbbbbbbbbbbb"), identity("cccccccccccccccc")};

// A run of a text, by its kind and fingerprint; the journal's order is the order of the list.
auto runOf(const std::string& fingerprint, TextSource source = TextSource::BuiltInPassages) -> JournalEntry
{
    JournalEntry entry;
    entry.run.source = source;
    entry.run.textFingerprint = fingerprint;
    return entry;
}

auto runOf(std::size_t set) -> JournalEntry
{
    return runOf(kSets.at(set).fingerprint);
}

struct HistoryCase {
    const char* name;
    std::vector<JournalEntry> oldestFirst;
    std::size_t chosen;
};

void PrintTo(const HistoryCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class SetsReadLongestAgo : public ::testing::TestWithParam<HistoryCase> { };

TEST_P(SetsReadLongestAgo, AreTheNeverReadFirstThenTheOneWhoseNewestRunIsOldest)
{
    EXPECT_EQ(setReadLongestAgo(GetParam().oldestFirst, kSets), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Histories, SetsReadLongestAgo,
    ::testing::Values(HistoryCase{"EmptyJournalGivesTheFirst", {}, 0},
        HistoryCase{"TheFirstReadGivesTheSecond", {runOf(0)}, 1},
        HistoryCase{"NeverReadComeInTheirOrder", {runOf(2), runOf(0)}, 1},
        HistoryCase{"ANeverReadSetBeatsOneReadLongAgo", {runOf(0), runOf(0), runOf(0), runOf(1)}, 2},
        HistoryCase{"AllReadGivesTheOneReadLongestAgo", {runOf(1), runOf(2), runOf(0)}, 1},
        HistoryCase{"AnOldRunDoesNotCountAgainstANewerOne", {runOf(0), runOf(1), runOf(2), runOf(0)}, 1},
        HistoryCase{"ManyRunsOfOneSetDoNotMakeItOlder", {runOf(2), runOf(0), runOf(1), runOf(1), runOf(1)}, 2},
        HistoryCase{
            "TheUsersOwnTextIsNoSet", {runOf(0), runOf(1), runOf(kSets.at(2).fingerprint, TextSource::OwnText)}, 2},
        HistoryCase{"AnUnknownFingerprintIsNoSet", {runOf(0), runOf("0123456789abcdef"), runOf(2)}, 1},
        HistoryCase{"ARunWithoutFingerprintIsNoSet", {runOf(""), runOf(1), runOf(2)}, 0}),
    [](const ::testing::TestParamInfo<HistoryCase>& row) { return row.param.name; });

TEST(SetReadLongestAgo, NeedsASetToChooseFrom)
{
    EXPECT_THROW(static_cast<void>(setReadLongestAgo(std::vector<JournalEntry>{runOf(0)}, {})), std::invalid_argument);
}

// The program's own sets as the texts window offers them, and runs as the trainer records
// them: a run names its set by the identity its source gave it.
TEST(SetReadLongestAgo, FollowsTheRunsOfTheProgramsOwnSets)
{
    std::vector<TextIdentity> sets;
    for (const PassageSetListing& listing : BuiltInPassages::sets()) {
        sets.push_back(BuiltInPassages::set(listing.number).identity());
    }
    ASSERT_EQ(sets.size(), 5U);
    std::vector<JournalEntry> runs;
    for (const std::size_t number : std::array<std::size_t, 6>{1, 2, 4, 5, 3, 1}) {
        runs.push_back(runOf(BuiltInPassages::set(number).identity().fingerprint));
        runs.back().run.textTitle = BuiltInPassages::set(number).identity().title;
    }
    EXPECT_EQ(setReadLongestAgo(runs, sets), 1U) << "set 2, read longest ago";
    runs.pop_back();
    runs.pop_back();
    EXPECT_EQ(setReadLongestAgo(runs, sets), 2U) << "set 3, never read";
}

// The learner's choice read against the journal: a set chosen is that set whatever was read;
// the set read longest ago follows the runs.
TEST(SetToRead, IsTheChosenSetOrTheOneReadLongestAgo)
{
    std::vector<JournalEntry> runs;
    for (const std::size_t number : std::array<std::size_t, 3>{2, 1, 4}) {
        runs.push_back(runOf(BuiltInPassages::set(number).identity().fingerprint));
    }
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::OneSet, .set = 4}, runs), 4U);
    EXPECT_EQ(setToRead({}, runs), 1U);
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::SetReadLongestAgo}, runs), 3U) << "never read";
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::SetReadLongestAgo}, {}), 1U) << "the first start";
    for (const std::size_t number : std::array<std::size_t, 2>{3, 5}) {
        runs.push_back(runOf(BuiltInPassages::set(number).identity().fingerprint));
    }
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::SetReadLongestAgo}, runs), 2U) << "every set read: 2 longest ago";
}

} // namespace
} // namespace lamha
