#include "BuiltInPassages.h"
#include "BuiltInQuestions.h"
#include "ComprehensionCheck.h"
#include "CountWords.h"
#include "PagesWithoutVowelMarks.h"
#include "Passages.h"
#include "QuestionBank.h"
#include "RunFigures.h"
#include "TextFingerprint.h"
#include "TrainerState.h"
#include "VowelMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lamha {
namespace {

// How far a set may stray from the built-in set's mean figures: its words a passage by this
// share, each other figure by this one; and how far one of its passages may stray from its
// own set's mean, on any figure.
constexpr double kMostWordsApart = 0.05;
constexpr double kMostOtherFigureApart = 0.10;
constexpr double kMostPassageApart = 0.15;
// A passage of a set other than the built-in one has this many words, as the trainer counts.
constexpr std::int32_t kFewestWords = 95;
constexpr std::int32_t kMostWords = 110;
// A word of more than this many letters counts as a long one.
constexpr std::size_t kLongWordLetters = 7;

constexpr char16_t kRightToLeftMark = u'\u200f';

// An Arabic letter, hamza and alef forms included; the vowel marks, the tatweel, punctuation
// and the direction marks are no letters.
auto isLetter(char16_t unit) -> bool
{
    return unit >= u'\u0621' && unit <= u'\u064a' && unit != u'\u0640';
}

auto isSentenceEnd(char16_t unit) -> bool
{
    return unit == u'.' || unit == u'\u061f' || unit == u'!';
}

// What makes a passage easy or hard to read fast, as figures: its words as the trainer counts
// them, its letters per word, its words per sentence and its share of long words.
struct Figures {
    double words = 0;
    double lettersPerWord = 0;
    double wordsPerSentence = 0;
    double longWordShare = 0;
};

auto operator<<(std::ostream& stream, const Figures& figures) -> std::ostream&
{
    return stream << figures.words << " words, " << figures.lettersPerWord << " letters a word, "
                  << figures.wordsPerSentence << " words a sentence, " << figures.longWordShare << " long";
}

auto figuresOf(std::u16string_view passage) -> Figures
{
    std::size_t letters = 0;
    std::size_t longWords = 0;
    std::size_t sentences = 0;
    std::size_t lettersOfWord = 0;
    const auto endWord = [&] {
        longWords += lettersOfWord > kLongWordLetters ? 1U : 0U;
        lettersOfWord = 0;
    };
    for (const char16_t unit : passage) {
        if (unit == u' ') {
            endWord();
        }
        lettersOfWord += isLetter(unit) ? 1U : 0U;
        letters += isLetter(unit) ? 1U : 0U;
        sentences += isSentenceEnd(unit) ? 1U : 0U;
    }
    endWord();
    const auto words = static_cast<double>(CountWords(passage));
    return {.words = words,
        .lettersPerWord = static_cast<double>(letters) / words,
        .wordsPerSentence = words / static_cast<double>(std::max<std::size_t>(sentences, 1)),
        .longWordShare = static_cast<double>(longWords) / words};
}

// The mean of the figures of a set's passages, each passage weighing alike.
auto figuresOf(const PassageSetText& set) -> Figures
{
    Figures mean;
    for (const std::u16string_view passage : set.passages) {
        const Figures figures = figuresOf(passage);
        mean.words += figures.words;
        mean.lettersPerWord += figures.lettersPerWord;
        mean.wordsPerSentence += figures.wordsPerSentence;
        mean.longWordShare += figures.longWordShare;
    }
    const auto count = static_cast<double>(set.passages.size());
    return {.words = mean.words / count,
        .lettersPerWord = mean.lettersPerWord / count,
        .wordsPerSentence = mean.wordsPerSentence / count,
        .longWordShare = mean.longWordShare / count};
}

auto apart(double figure, double from) -> double
{
    return std::abs(figure - from) / from;
}

TEST(PassageFigures, CountLettersWordsSentencesAndLongWordsAsTheyAreRead)
{
    // كتب 3, الطالب 6, والمستشفيات 11 (long), كثيرة 5; the vowel marks of كَتَبَ are no letters.
    const Figures figures = figuresOf(u"كَتَبَ الطالب\u200f.\u200f والمستشفيات كثيرة\u200f؟\u200f");
    EXPECT_DOUBLE_EQ(figures.words, 4);
    EXPECT_DOUBLE_EQ(figures.lettersPerWord, 25.0 / 4);
    EXPECT_DOUBLE_EQ(figures.wordsPerSentence, 2);
    EXPECT_DOUBLE_EQ(figures.longWordShare, 1.0 / 4);
    EXPECT_DOUBLE_EQ(figuresOf(u"الكاتبات الكاتبة").longWordShare, 1.0 / 2) << "eight letters is long, seven not";
}

// The sets other than the built-in one, by their number.
class OtherSets : public ::testing::TestWithParam<std::size_t> { };

TEST_P(OtherSets, MatchTheBuiltInSetsFigures)
{
    const Figures builtIn = figuresOf(kPassageSets.front());
    const Figures set = figuresOf(kPassageSets.at(GetParam() - 1));
    // Printed whether or not it passes, for the table in docs/passages.md.
    std::cout << "set " << GetParam() << ": " << set << " (built-in " << builtIn << ")\n";
    EXPECT_LE(apart(set.words, builtIn.words), kMostWordsApart) << set;
    EXPECT_LE(apart(set.lettersPerWord, builtIn.lettersPerWord), kMostOtherFigureApart) << set;
    EXPECT_LE(apart(set.wordsPerSentence, builtIn.wordsPerSentence), kMostOtherFigureApart) << set;
    EXPECT_LE(apart(set.longWordShare, builtIn.longWordShare), kMostOtherFigureApart) << set;
}

TEST_P(OtherSets, KeepEveryPassageNearTheirOwnMean)
{
    const PassageSetText& text = kPassageSets.at(GetParam() - 1);
    const Figures mean = figuresOf(text);
    for (std::size_t index = 0; index < text.passages.size(); ++index) {
        SCOPED_TRACE(index + 1);
        const Figures passage = figuresOf(text.passages.at(index));
        EXPECT_LE(apart(passage.words, mean.words), kMostPassageApart) << passage;
        EXPECT_LE(apart(passage.lettersPerWord, mean.lettersPerWord), kMostPassageApart) << passage;
        EXPECT_LE(apart(passage.wordsPerSentence, mean.wordsPerSentence), kMostPassageApart) << passage;
        EXPECT_LE(apart(passage.longWordShare, mean.longWordShare), kMostPassageApart) << passage;
        EXPECT_GE(CountWords(text.passages.at(index)), kFewestWords);
        EXPECT_LE(CountWords(text.passages.at(index)), kMostWords);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, OtherSets, ::testing::Values(2, 3, 4, 5),
    [](const ::testing::TestParamInfo<std::size_t>& row) { return "Set" + std::to_string(row.param); });

// Every set, the built-in one too.
class EverySet : public ::testing::TestWithParam<std::size_t> { };

TEST_P(EverySet, IsSixSingleParagraphsOfSingleSpacedWordsWithPunctuationBetweenMarks)
{
    const PassageSetText& text = kPassageSets.at(GetParam() - 1);
    for (std::size_t index = 0; index < text.passages.size(); ++index) {
        SCOPED_TRACE(index + 1);
        const std::u16string_view passage = text.passages.at(index);
        ASSERT_FALSE(passage.empty());
        EXPECT_EQ(passage.find_first_of(u"\r\n\t"), std::u16string_view::npos);
        EXPECT_EQ(passage.find(u"  "), std::u16string_view::npos);
        EXPECT_NE(passage.front(), u' ');
        EXPECT_NE(passage.back(), u' ');
        // Each mark of punctuation stands between two Right-to-Left Marks, so that it sits at the
        // end of its Arabic word whatever the paragraph's direction.
        for (std::size_t at = passage.find_first_of(u".\u060c:\u061b\u061f!"); at != std::u16string_view::npos;
             at = passage.find_first_of(u".\u060c:\u061b\u061f!", at + 1)) {
            ASSERT_GT(at, 0U);
            EXPECT_EQ(passage.at(at - 1), kRightToLeftMark) << "before the mark at " << at;
            ASSERT_LT(at + 1, passage.size());
            EXPECT_EQ(passage.at(at + 1), kRightToLeftMark) << "after the mark at " << at;
        }
    }
}

TEST_P(EverySet, NamesItselfAndItsPassagesAndIsToldApartFromTheOthers)
{
    const BuiltInPassages& set = BuiltInPassages::set(GetParam());
    const PassageSetListing& listing = set.listing();
    EXPECT_EQ(listing.number, GetParam());
    EXPECT_TRUE(QuestionBank::isSetName(listing.name));
    EXPECT_FALSE(listing.title.empty());
    EXPECT_FALSE(listing.subjects.empty());
    EXPECT_EQ(set.identity().kind, TextSource::BuiltInPassages);
    EXPECT_EQ(set.identity().title, listing.title);
    EXPECT_EQ(set.identity().fingerprint, textFingerprint(kPassageSets.at(GetParam() - 1).passages));
    EXPECT_EQ(set.identity().pageCount, 6);
    ASSERT_EQ(set.pageCount(), kPassageCount);
    for (std::size_t page = 0; page < kPassageCount; ++page) {
        EXPECT_EQ(set.page(page), kPassageSets.at(GetParam() - 1).passages.at(page));
        EXPECT_EQ(set.passage(page), (PassageId{.set = std::string(listing.name), .number = page + 1}));
    }
    EXPECT_THROW(static_cast<void>(set.page(kPassageCount)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(set.passage(kPassageCount)), std::out_of_range);
    for (const PassageSetListing& other : BuiltInPassages::sets()) {
        if (other.number != listing.number) {
            EXPECT_NE(other.name, listing.name);
            EXPECT_NE(other.title, listing.title);
            EXPECT_NE(other.subjects, listing.subjects);
            EXPECT_NE(BuiltInPassages::set(other.number).identity().fingerprint, set.identity().fingerprint);
        }
    }
}

// A run as a learner makes it on a set: the six pages in six-page mode, to the run's own stop,
// with the stopwatch going.
struct SixPageRun {
    explicit SixPageRun(std::shared_ptr<const PageSource> source)
    {
        state.bindStopRequest([this] { state.stopRun(); });
        state.chooseSource(std::move(source));
        state.activate();
        state.startRun(8);
        for (int tick = 0; tick < 6 * testing::kTicksPerPage; ++tick) {
            if (tick % testing::kTicksPerPage == 0) {
                state.clockTick();
            }
            state.scrollTick();
        }
    }

    TrainerState state;
};

// The run reads the chosen set, the journal's record names it, and the check asks about it.
TEST_P(EverySet, IsReadNamedInTheRecordAndCheckedOnItsOwnQuestions)
{
    const BuiltInPassages& set = BuiltInPassages::set(GetParam());
    SixPageRun run({std::shared_ptr<const PageSource>{}, &set});
    TrainerState& state = run.state;
    EXPECT_EQ(state.scrollInterval(), 0) << "the run stopped after six pages";
    const std::optional<RunRecord> record = state.takeFinishedRun();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->source, TextSource::BuiltInPassages);
    EXPECT_EQ(record->textTitle, set.identity().title);
    EXPECT_EQ(record->textFingerprint, set.identity().fingerprint);
    std::int64_t words = 0;
    for (std::size_t page = 0; page < kPassageCount; ++page) {
        words += CountWords(set.page(page));
    }
    EXPECT_EQ(record->totalWords, words);

    const ComprehensionCheck check(state.passagesShownWhole(), builtInQuestions(), 1);
    ASSERT_EQ(check.questionCount(), kPassageCount * kQuestionsPerPassage);
    for (std::size_t question = 0; question < check.questionCount(); ++question) {
        const PassageId& passage = check.passage(question);
        EXPECT_EQ(passage.set, set.listing().name);
        const std::vector<Question>& ofPassage = builtInQuestions().at(passage);
        EXPECT_TRUE(std::any_of(ofPassage.begin(), ofPassage.end(),
            [&](const Question& asked) { return asked.prompt == check.prompt(question); }));
    }
}

// Shown without vowel marks, a set reads the same words and is named and checked the same.
TEST_P(EverySet, ReadsTheSameWithoutVowelMarks)
{
    const BuiltInPassages& set = BuiltInPassages::set(GetParam());
    SixPageRun markedRun({std::shared_ptr<const PageSource>{}, &set});
    SixPageRun plainRun(std::make_shared<PagesWithoutVowelMarks>(set));
    TrainerState& marked = markedRun.state;
    TrainerState& plain = plainRun.state;
    const std::optional<RunRecord> markedRecord = marked.takeFinishedRun();
    const std::optional<RunRecord> plainRecord = plain.takeFinishedRun();
    ASSERT_TRUE(markedRecord);
    ASSERT_TRUE(plainRecord);
    EXPECT_EQ(plainRecord->totalWords, markedRecord->totalWords);
    EXPECT_EQ(plainRecord->textTitle, markedRecord->textTitle);
    EXPECT_EQ(plainRecord->textFingerprint, markedRecord->textFingerprint);
    EXPECT_EQ(plain.passagesShownWhole(), marked.passagesShownWhole());
    EXPECT_FALSE(std::any_of(plain.readingText().begin(), plain.readingText().end(), isVowelMark));
}

INSTANTIATE_TEST_SUITE_P(Sets, EverySet, ::testing::Values(1, 2, 3, 4, 5),
    [](const ::testing::TestParamInfo<std::size_t>& row) { return "Set" + std::to_string(row.param); });

TEST(BuiltInPassageSets, AreListedInOrderFromTheBuiltInArticle)
{
    const auto sets = BuiltInPassages::sets();
    ASSERT_EQ(sets.size(), kPassageSetCount);
    for (std::size_t index = 0; index < sets.size(); ++index) {
        EXPECT_EQ(sets[index].number, index + 1);
    }
    EXPECT_EQ(sets.front().name, "built-in");
    EXPECT_EQ(sets.front().title, u"صحبة الكتاب");
    EXPECT_EQ(&BuiltInPassages::source(), &BuiltInPassages::set(1)) << "the first set is the one a run reads unasked";
    EXPECT_EQ(BuiltInPassages::source().identity().fingerprint, textFingerprint(kPassages));
    EXPECT_THROW(static_cast<void>(BuiltInPassages::set(0)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(BuiltInPassages::set(kPassageSetCount + 1)), std::out_of_range);
}

} // namespace
} // namespace lamha
