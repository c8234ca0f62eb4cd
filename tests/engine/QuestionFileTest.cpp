/*
 * Checks the questions on the passages from two sides. The parameterized tests take a set number,
 * read its questions from the built-in bank and judge their count, language and answer lengths;
 * the first of them also counts marks in the raw text, so the parser and the bank are not their
 * own witnesses. The remaining tests feed small hand-written texts to parseQuestions, which
 * returns either the questions by passage or an error with a fault and a line number. One text
 * exercises the accepted format, and a table of malformed texts pins down which fault is reported
 * and where.
 */
#include "QuestionFile.h"
#include "BuiltInPassages.h"
#include "BuiltInQuestions.h"
#include "Passages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lamha {
namespace {

constexpr std::size_t kLeastQuestionsPerPassage = 6;
// The answers of one question may differ in length by no more than this factor.
constexpr double kMostLengthRatio = 1.5;
// No more than this share of the questions have their right answer as the longest (or as the
// shortest) of the four, a tie counting as either: more would let a guess by length beat chance.
constexpr double kMostRightAtAnExtreme = 1.0 / 3.0;

// Parses a text that is expected to be valid. A fault is recorded with ADD_FAILURE because the
// fatal assertions of GoogleTest need a function that returns void; the empty result then makes
// the caller's check of the size end the test before it indexes anything.
auto wellFormed(std::u16string_view text) -> QuestionsByPassage
{
    auto parsed = parseQuestions(text);
    if (const auto* error = std::get_if<QuestionFileError>(&parsed)) {
        ADD_FAILURE() << "fault " << static_cast<int>(error->fault) << " at line " << error->line;
        return {};
    }
    return std::get<QuestionsByPassage>(parsed);
}

// The lines of the text that start with a mark.
auto linesMarked(std::u16string_view text, char16_t mark) -> std::size_t
{
    // The loop looks only behind line breaks, so the first line, which has none before it, is
    // counted here.
    std::size_t count = text.starts_with(mark) ? 1U : 0U;
    for (std::size_t at = text.find(u'\n'); at != std::u16string_view::npos; at = text.find(u'\n', at + 1)) {
        // A break at the very end gives at + 1 equal to the size, which substr allows; the empty
        // rest starts with no mark and adds nothing.
        count += text.substr(at + 1).starts_with(mark) ? 1U : 0U;
    }
    return count;
}

// The questions of a set as the bank files them, under its passages' names; a bank with
// questions on a seventh passage of a set fails.
auto questionsByPage(const PassageSetListing& set) -> QuestionsByPassage
{
    const QuestionBank& bank = builtInQuestions();
    QuestionsByPassage questions;
    // Asks for passages 1, 2, 3 and so on until the bank has no entry. A gap ends the walk: with
    // passage 3 absent the result holds two passages, whatever follows, and the caller's
    // comparison with kPassageCount fails.
    for (std::size_t number = 1; bank.contains({.set = std::string(set.name), .number = number}); ++number) {
        questions.push_back(bank.at({.set = std::string(set.name), .number = number}));
    }
    return questions;
}

// Each set of passages the program brings, by its number: the built-in one is 1.
class BuiltInQuestions : public ::testing::TestWithParam<std::size_t> {
protected:
    // Parameters count from 1 and the containers from 0. Both helpers use the same number, so the
    // two lists of sets must keep the same order; otherwise the bank's questions would be compared
    // with another set's text.
    [[nodiscard]] static auto set() -> const PassageSetListing& { return BuiltInPassages::sets()[GetParam() - 1]; }
    [[nodiscard]] static auto text() -> std::u16string_view { return kPassageSets.at(GetParam() - 1).questions; }
};

TEST_P(BuiltInQuestions, GiveEveryPassageAtLeastSixQuestionsOfFourAnswersOneRight)
{
    const QuestionsByPassage questions = questionsByPage(set());
    // Fatal, since the loop below reads kPassageCount entries.
    ASSERT_EQ(questions.size(), kPassageCount);
    std::size_t questionCount = 0;
    for (std::size_t passage = 0; passage < kPassageCount; ++passage) {
        SCOPED_TRACE(passage + 1);
        ASSERT_GE(questions.at(passage).size(), kLeastQuestionsPerPassage);
        questionCount += questions.at(passage).size();
        for (const Question& question : questions.at(passage)) {
            EXPECT_FALSE(question.prompt.empty());
            // The right answer is stored as an index into the answers, so it has to stay below
            // their number.
            EXPECT_LT(question.rightAnswer, kAnswersPerQuestion);
            for (const std::u16string& answer : question.answers) {
                EXPECT_FALSE(answer.empty());
            }
        }
    }
    // Counted on the text itself, apart from the parser: one "+" and three "-" per question.
    EXPECT_EQ(linesMarked(text(), u'='), kPassageCount);
    EXPECT_EQ(linesMarked(text(), u'?'), questionCount);
    EXPECT_EQ(linesMarked(text(), u'+'), questionCount);
    // Three wrong answers go with each right one: 36 questions need 36 lines with "+" and 108 with
    // "-". A line the parser lost or counted twice would break one of these equalities.
    EXPECT_EQ(linesMarked(text(), u'-'), questionCount * (kAnswersPerQuestion - 1));
}

TEST_P(BuiltInQuestions, AreArabicQuestionsWithNoNumbersToRemember)
{
    constexpr std::u16string_view kArabicQuestionMark = u"؟";
    // Covers the ASCII digits and both Arabic ranges, U+0660 to U+0669 and U+06F0 to U+06F9,
    // because a number can be written with any of the three.
    const auto hasDigit = [](std::u16string_view text) {
        return std::any_of(text.begin(), text.end(), [](char16_t letter) {
            const bool western = letter >= u'0' && letter <= u'9';
            const bool arabicIndic = letter >= u'\u0660' && letter <= u'\u0669';
            const bool easternArabicIndic = letter >= u'\u06f0' && letter <= u'\u06f9';
            return western || arabicIndic || easternArabicIndic;
        });
    };
    // One letter from U+0621 to U+064A is enough, so spaces, punctuation and other signs may stand
    // beside it.
    const auto hasArabicLetter = [](std::u16string_view text) {
        return std::any_of(
            text.begin(), text.end(), [](char16_t letter) { return letter >= u'\u0621' && letter <= u'\u064a'; });
    };
    for (const auto& passage : questionsByPage(set())) {
        for (const Question& question : passage) {
            EXPECT_TRUE(question.prompt.ends_with(kArabicQuestionMark)) << "a question ends with its mark";
            EXPECT_TRUE(hasArabicLetter(question.prompt));
            EXPECT_FALSE(hasDigit(question.prompt));
            for (const std::u16string& answer : question.answers) {
                EXPECT_TRUE(hasArabicLetter(answer));
                EXPECT_FALSE(hasDigit(answer));
                EXPECT_FALSE(answer.ends_with(kArabicQuestionMark));
            }
        }
    }
}

TEST_P(BuiltInQuestions, KeepTheRightAnswerFromStandingOutByLength)
{
    // A right answer that ties for longest or shortest is counted too, and if all four answers
    // have one length it is counted in both totals.
    std::size_t rightLongest = 0;
    std::size_t rightShortest = 0;
    std::size_t questionCount = 0;
    for (const auto& passage : questionsByPage(set())) {
        for (const Question& question : passage) {
            std::vector<std::size_t> lengths;
            for (const std::u16string& answer : question.answers) {
                lengths.push_back(answer.size());
            }
            const std::size_t longest = *std::max_element(lengths.begin(), lengths.end());
            const std::size_t shortest = *std::min_element(lengths.begin(), lengths.end());
            // Compares the extremes of one question, which bounds every pair of its answers. With
            // a shortest answer of 10 units the longest may have 15, and 16 fails.
            EXPECT_LE(static_cast<double>(longest), kMostLengthRatio * static_cast<double>(shortest));
            rightLongest += lengths.at(question.rightAnswer) == longest ? 1U : 0U;
            rightShortest += lengths.at(question.rightAnswer) == shortest ? 1U : 0U;
            ++questionCount;
        }
    }
    // The limit is for the whole set, not for a passage: with 36 questions at most 12 right
    // answers may be the longest and at most 12 the shortest.
    const double mostAtAnExtreme = kMostRightAtAnExtreme * static_cast<double>(questionCount);
    EXPECT_LE(static_cast<double>(rightLongest), mostAtAnExtreme);
    EXPECT_LE(static_cast<double>(rightShortest), mostAtAnExtreme);
}

// The numbers must stay within the sets that exist, as set() indexes without a bounds check. A
// further set is tested once its number is added here.
INSTANTIATE_TEST_SUITE_P(Sets, BuiltInQuestions, ::testing::Values(1, 2, 3, 4, 5),
    [](const ::testing::TestParamInfo<std::size_t>& row) { return "Set" + std::to_string(row.param); });

TEST(QuestionFile, ReadsItemsSkippingCommentsAndBlankLinesAndTrimmingSpace)
{
    // Mixes both kinds of line ending, a tab after a mark, a line of spaces alone and a last line
    // without a break, so that one text covers the variations the parser has to accept.
    const QuestionsByPassage questions = wellFormed(u"# two passages\r\n"
                                                    u"\r\n"
                                                    u"= 1\r\n"
                                                    u"?   Which?  \r\n"
                                                    u"- a\r\n"
                                                    u"-\tb\r\n"
                                                    u"+ c is right\r\n"
                                                    u"- d\r\n"
                                                    u"   \r\n"
                                                    u"= 2\n"
                                                    u"? First?\n"
                                                    u"+ e\n- f\n- g\n- h\n"
                                                    u"? Second?\n"
                                                    u"- i\n- j\n- k\n+ l");
    // The sizes are asserted before the elements are read, because operator[] does not check its
    // index.
    ASSERT_EQ(questions.size(), 2U);
    ASSERT_EQ(questions[0].size(), 1U);
    EXPECT_EQ(questions[0][0].prompt, u"Which?");
    const std::array<std::u16string, kAnswersPerQuestion> firstAnswers = {u"a", u"b", u"c is right", u"d"};
    EXPECT_EQ(questions[0][0].answers, firstAnswers);
    // The "+" line is the third answer of its question, hence index 2; the marks themselves are
    // not part of the answers.
    EXPECT_EQ(questions[0][0].rightAnswer, 2U);
    ASSERT_EQ(questions[1].size(), 2U);
    EXPECT_EQ(questions[1][0].rightAnswer, 0U);
    EXPECT_EQ(questions[1][1].prompt, u"Second?");
    EXPECT_EQ(questions[1][1].answers[3], u"l");
    EXPECT_EQ(questions[1][1].rightAnswer, 3U);
}

// A text the parser must refuse, with the fault and the line it has to report. Lines count from 1,
// and 0 stands for a fault of the text as a whole, such as having no passages.
struct MalformedCase {
    const char* name;
    std::u16string text;
    QuestionFault fault;
    std::size_t line;
};

// GoogleTest finds this overload by the argument's namespace and uses it when it prints a
// parameter; without it the struct would be shown as raw bytes.
void PrintTo(const MalformedCase& malformed, std::ostream* stream)
{
    *stream << malformed.name;
}

class MalformedQuestions : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedQuestions, AreTurnedDownWithTheFaultAndItsLine)
{
    const MalformedCase& malformed = GetParam();
    const auto parsed = parseQuestions(malformed.text);
    // Fatal, because std::get throws if the text was accepted after all.
    ASSERT_TRUE(std::holds_alternative<QuestionFileError>(parsed));
    const auto& error = std::get<QuestionFileError>(parsed);
    // Compared as integers so that a mismatch prints readable numbers.
    EXPECT_EQ(static_cast<int>(error.fault), static_cast<int>(malformed.fault));
    EXPECT_EQ(error.line, malformed.line);
}

const std::u16string kWholeQuestion = u"? Q?\n+ a\n- b\n- c\n- d\n";

const std::vector<MalformedCase> kMalformedCases = {
    {"EmptyTextHasNoPassages", u"", QuestionFault::NoPassages, 0},
    {"CommentsAloneHaveNoPassages", u"# nothing\n\n", QuestionFault::NoPassages, 0},
    {"UnknownMark", u"= 1\n" + kWholeQuestion + u"* e\n", QuestionFault::UnknownLine, 7},
    {"MarkWithoutSpace", u"= 1\n?Q?\n", QuestionFault::UnknownLine, 2},
    {"IndentedMark", u"= 1\n ? Q?\n", QuestionFault::UnknownLine, 2},
    {"MarkWithNothingAfterIt", u"= 1\n?   \n", QuestionFault::EmptyText, 2},
    {"PassageNotANumber", u"= one\n", QuestionFault::BadPassageNumber, 1},
    {"PassageNumberWithSign", u"= -1\n", QuestionFault::BadPassageNumber, 1},
    {"FirstPassageNotOne", u"= 2\n" + kWholeQuestion, QuestionFault::PassageOutOfOrder, 1},
    {"PassageSkipped", u"= 1\n" + kWholeQuestion + u"= 3\n" + kWholeQuestion, QuestionFault::PassageOutOfOrder, 7},
    {"PassageRepeated", u"= 1\n" + kWholeQuestion + u"= 1\n" + kWholeQuestion, QuestionFault::PassageOutOfOrder, 7},
    {"QuestionBeforeAnyPassage", kWholeQuestion, QuestionFault::QuestionOutsidePassage, 1},
    {"AnswerBeforeAnyQuestion", u"= 1\n+ a\n", QuestionFault::AnswerOutsideQuestion, 2},
    {"AnswerAfterPassageChange", u"= 1\n" + kWholeQuestion + u"= 2\n- x\n", QuestionFault::AnswerOutsideQuestion, 8},
    {"FiveAnswers", u"= 1\n" + kWholeQuestion + u"- e\n", QuestionFault::TooManyAnswers, 7},
    {"ThreeAnswersBeforeNextQuestion", u"= 1\n? Q?\n+ a\n- b\n- c\n" + kWholeQuestion, QuestionFault::TooFewAnswers, 2},
    {"ThreeAnswersAtTheEnd", u"= 1\n" + kWholeQuestion + u"? R?\n+ a\n- b\n- c", QuestionFault::TooFewAnswers, 7},
    {"QuestionWithoutAnswers", u"= 1\n? Q?\n= 2\n", QuestionFault::TooFewAnswers, 2},
    {"NoAnswerMarkedRight", u"= 1\n? Q?\n- a\n- b\n- c\n- d\n", QuestionFault::NoRightAnswer, 2},
    {"TwoAnswersMarkedRight", u"= 1\n? Q?\n+ a\n- b\n+ c\n- d\n", QuestionFault::SecondRightAnswer, 5},
    {"SameAnswerTwice", u"= 1\n? Q?\n+ a\n- b\n-  b \n- d\n", QuestionFault::RepeatedAnswer, 5},
    {"PassageWithoutQuestionsBeforeNext", u"= 1\n= 2\n" + kWholeQuestion, QuestionFault::PassageWithoutQuestions, 1},
    {"LastPassageWithoutQuestions", u"= 1\n" + kWholeQuestion + u"\n= 2\n# none\n",
        QuestionFault::PassageWithoutQuestions, 8},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(QuestionFile, MalformedQuestions, ::testing::ValuesIn(kMalformedCases),
    [](const ::testing::TestParamInfo<MalformedCase>& row) { return row.param.name; });

} // namespace
} // namespace lamha
