/*
 * Tests the choice of the passage set to read next. Runs are written to a real Journal in a
 * temporary folder, which reports the fingerprints read, newest first; that list and the sets on
 * offer then decide. Sets without a run come first, in the order offered, and after them the set
 * whose newest run is oldest. The table works with three made-up sets and the last tests with the
 * program's own. Mind the counting: setReadLongestAgo answers with a place from 0, setToRead with
 * a set number from 1.
 */
#include "SetReadLongestAgo.h"
#include "BuiltInPassages.h"
#include "Journal.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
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

// A run of a text, by its kind and fingerprint.
auto runOf(const std::string& fingerprint, TextSource source = TextSource::BuiltInPassages) -> RunRecord
{
    RunRecord run;
    run.source = source;
    run.textFingerprint = fingerprint;
    return run;
}

// A call such as runOf(0) lands here: turning an int into size_t is a standard conversion, which
// C++ prefers to building a string from a null pointer.
auto runOf(std::size_t set) -> RunRecord
{
    return runOf(kSets.at(set).fingerprint);
}

// What a journal that kept the runs, a second apart in the order given, says of the sets: the
// fingerprints read, newest first.
auto readNewestFirst(const std::vector<RunRecord>& oldestFirst, std::span<const TextIdentity> sets)
    -> std::vector<std::string>
{
    constexpr std::int64_t kFirstMoment = 1714694400;
    // Declared before the journal and so destroyed after it: the journal is gone before its folder
    // is removed.
    const testing::TemporaryFolder folder;
    Journal journal(folder.path() / "journal.sqlite3");
    for (std::size_t run = 0; run < oldestFirst.size(); ++run) {
        // A failure is noted and the loop goes on, since the ASSERT macros work just in functions
        // that return void.
        if (!journal.add({kFirstMoment + static_cast<std::int64_t>(run), 0}, oldestFirst[run]).done()) {
            ADD_FAILURE() << "run " << run << " was not kept";
        }
    }
    std::vector<std::string> fingerprints;
    for (const TextIdentity& set : sets) {
        fingerprints.push_back(set.fingerprint);
    }
    // The kind is asked for along with the fingerprints, so a user's own text with the fingerprint
    // of a set does not count as a reading of that set.
    const JournalOutcome<std::vector<std::string>> read
        = journal.readNewestFirst(TextSource::BuiltInPassages, fingerprints);
    EXPECT_TRUE(read.done());
    // After a failed read the caller gets an empty list, with the failure already reported above.
    return read.value.value_or(std::vector<std::string>());
}

struct HistoryCase {
    const char* name;
    std::vector<RunRecord> oldestFirst;
    // A place in kSets, counted from 0.
    std::size_t chosen;
};

void PrintTo(const HistoryCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class SetsReadLongestAgo : public ::testing::TestWithParam<HistoryCase> { };

TEST_P(SetsReadLongestAgo, AreTheNeverReadFirstThenTheOneWhoseNewestRunIsOldest)
{
    EXPECT_EQ(setReadLongestAgo(readNewestFirst(GetParam().oldestFirst, kSets), kSets), GetParam().chosen);
}

// In AnOldRunDoesNotCountAgainstANewerOne the runs are of sets 0, 1, 2, 0: the newest run of set 0
// is the last of all, which leaves set 1 as the oldest. In ANeverReadSetBeatsOneReadLongAgo set 2
// has no run and wins over both others, however often or long ago they were read.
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
    // With no sets there is no place to return, so the call throws. The cast to void discards the
    // result on purpose.
    EXPECT_THROW(static_cast<void>(setReadLongestAgo(std::vector<std::string>{kSets.at(0).fingerprint}, {})),
        std::invalid_argument);
}

// The program's own sets as the texts window offers them, and runs as the trainer records
// them: a run names its set by the identity its source gave it.
TEST(SetReadLongestAgo, FollowsTheRunsOfTheProgramsOwnSets)
{
    const std::vector<TextIdentity> sets = programSets();
    // The numbers below run up to 5, so the test stops here if the count of sets differs.
    ASSERT_EQ(sets.size(), 5U);
    std::vector<RunRecord> runs;
    // Set 1 is read first and again last, so its newest run is the latest of all and set 2 becomes
    // the oldest. The numbers start at 1, so set 2 is place 1 in the answer.
    for (const std::size_t number : std::array<std::size_t, 6>{1, 2, 4, 5, 3, 1}) {
        runs.push_back(runOf(BuiltInPassages::set(number).identity().fingerprint));
        runs.back().textTitle = BuiltInPassages::set(number).identity().title;
    }
    EXPECT_EQ(setReadLongestAgo(readNewestFirst(runs, sets), sets), 1U) << "set 2, read longest ago";
    // The two newest runs, of sets 3 and 1, go. Sets 1, 2, 4 and 5 still have one each, and set 3
    // has none.
    runs.pop_back();
    runs.pop_back();
    EXPECT_EQ(setReadLongestAgo(readNewestFirst(runs, sets), sets), 2U) << "set 3, never read";
}

// The learner's choice read against the journal: a set chosen is that set whatever was read;
// the set read longest ago follows the runs.
TEST(SetToRead, IsTheChosenSetOrTheOneReadLongestAgo)
{
    const std::vector<TextIdentity> sets = programSets();
    std::vector<RunRecord> runs;
    for (const std::size_t number : std::array<std::size_t, 3>{2, 1, 4}) {
        runs.push_back(runOf(BuiltInPassages::set(number).identity().fingerprint));
    }
    const std::vector<std::string> read = readNewestFirst(runs, sets);
    // Set 4 is also the one read last, which does not weigh against an explicit choice.
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::OneSet, .set = 4}, read), 4U);
    // A choice left at its defaults gives set 1 on the same runs for which the set read longest
    // ago is 3.
    EXPECT_EQ(setToRead({}, read), 1U);
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::SetReadLongestAgo}, read), 3U) << "never read";
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::SetReadLongestAgo}, {}), 1U) << "the first start";
    for (const std::size_t number : std::array<std::size_t, 2>{3, 5}) {
        runs.push_back(runOf(BuiltInPassages::set(number).identity().fingerprint));
    }
    // The runs are now of sets 2, 1, 4, 3, 5 in that order, so the oldest is 2.
    EXPECT_EQ(setToRead({.kind = SetChoiceKind::SetReadLongestAgo}, readNewestFirst(runs, sets)), 2U)
        << "every set read: 2 longest ago";
}

} // namespace
} // namespace lamha
