#include "BuiltInPassages.h"
#include "BuiltInQuestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lamha {
namespace {

// A reader who skipped the passage and guesses from the answers' look alone should do little
// better than chance (a quarter). Each strategy below sees the question and its four answers,
// never the passage.
constexpr double kMostGuessedShare = 0.35;

constexpr char16_t kRightToLeftMark = u'\u200f';

auto isVowelMark(char16_t letter) -> bool
{
    // The harakat, tanween, shadda and sukun, and the small alef above.
    return (letter >= u'\u064b' && letter <= u'\u0652') || letter == u'\u0670';
}

auto isArabicLetter(char16_t letter) -> bool
{
    return letter >= u'\u0621' && letter <= u'\u064a' && letter != u'\u0640';
}

// The answer's letters and the spaces between its words: punctuation, the direction marks,
// vowel marks and the tatweel go, and the alef's hamza forms, the ta marbuta and the alef
// maqsura are written as the plain letters a reader's eye would take them for.
auto plainText(std::u16string_view text) -> std::u16string
{
    std::u16string plain;
    for (const char16_t letter : text) {
        if (letter == u' ') {
            plain += u' ';
        } else if (isVowelMark(letter) || letter == kRightToLeftMark) {
            continue;
        } else if (letter == u'\u0623' || letter == u'\u0625' || letter == u'\u0622') {
            plain += u'\u0627';
        } else if (letter == u'\u0629') {
            plain += u'\u0647';
        } else if (letter == u'\u0649') {
            plain += u'\u064a';
        } else if (isArabicLetter(letter)) {
            plain += letter;
        }
    }
    return plain;
}

// A word without what Arabic joins to its front: a conjunction (و, ف), then a preposition
// (ب, ل, ك), then the article; "لل" is ل before the article, whose alef it swallows. Each is
// taken off only while enough of the word is left to be a word, so that a short root whose
// first letter looks like a prefix (ولد, بعد) keeps it.
auto stem(std::u16string word) -> std::u16string
{
    constexpr std::size_t kShortestStem = 3;
    const auto dropFront = [&word](std::u16string_view front) {
        if (word.starts_with(front) && word.size() - front.size() >= kShortestStem) {
            word.erase(0, front.size());
            return true;
        }
        return false;
    };
    if (!dropFront(u"\u0648")) { // و
        dropFront(u"\u0641"); // ف
    }
    if (!dropFront(u"\u0644\u0644")) { // لل
        for (const std::u16string_view preposition : {u"\u0628", u"\u0643", u"\u0644"}) { // ب ك ل
            if (dropFront(preposition)) {
                break;
            }
        }
        dropFront(u"\u0627\u0644"); // ال
    }
    return word;
}

auto words(std::u16string_view text) -> std::set<std::u16string>
{
    std::set<std::u16string> found;
    const std::u16string plain = plainText(text);
    std::size_t start = 0;
    while (start < plain.size()) {
        const std::size_t end = std::min(plain.find(u' ', start), plain.size());
        if (end > start) {
            found.insert(stem(plain.substr(start, end - start)));
        }
        start = end + 1;
    }
    return found;
}

auto shared(const std::set<std::u16string>& some, const std::set<std::u16string>& others) -> double
{
    return static_cast<double>(
        std::count_if(some.begin(), some.end(), [&others](const auto& word) { return others.contains(word); }));
}

// Length in letters rather than words: Arabic joins conjunctions, prepositions and pronouns to
// its words, so answers of one length on the line may differ by a word or two, and a count of
// words would tie the four answers so often that no strategy could show a lean.
auto letters(std::u16string_view text) -> double
{
    const std::u16string plain = plainText(text);
    return static_cast<double>(plain.size() - static_cast<std::size_t>(std::count(plain.begin(), plain.end(), u' ')));
}

using Scores = std::array<double, kAnswersPerQuestion>;

// The answers a strategy picks: all those with the best score, the strategy being unable to
// choose between them.
auto best(const Scores& scores) -> std::vector<std::size_t>
{
    const double top = *std::max_element(scores.begin(), scores.end());
    std::vector<std::size_t> picked;
    for (std::size_t answer = 0; answer < kAnswersPerQuestion; ++answer) {
        if (scores.at(answer) == top) {
            picked.push_back(answer);
        }
    }
    return picked;
}

auto lengths(const Question& question) -> Scores
{
    Scores scores{};
    for (std::size_t answer = 0; answer < kAnswersPerQuestion; ++answer) {
        scores.at(answer) = letters(question.answers.at(answer));
    }
    return scores;
}

auto longest(const Question& question) -> std::vector<std::size_t>
{
    return best(lengths(question));
}

auto shortest(const Question& question) -> std::vector<std::size_t>
{
    Scores scores = lengths(question);
    std::transform(scores.begin(), scores.end(), scores.begin(), [](double length) { return -length; });
    return best(scores);
}

// The answers as long as the one in second place when the four are ranked from the longest; when
// the two longest are of one length, that length is the second's and both are picked.
auto secondLongest(const Question& question) -> std::vector<std::size_t>
{
    const Scores scores = lengths(question);
    Scores ranked = scores;
    std::sort(ranked.begin(), ranked.end(), std::greater<>());
    std::vector<std::size_t> picked;
    for (std::size_t answer = 0; answer < kAnswersPerQuestion; ++answer) {
        if (scores.at(answer) == ranked.at(1)) {
            picked.push_back(answer);
        }
    }
    return picked;
}

// The two in the middle, for a writer who keeps the right answer away from both ends.
auto neitherLongestNorShortest(const Question& question) -> std::vector<std::size_t>
{
    const Scores scores = lengths(question);
    const auto [shortestLength, longestLength] = std::minmax_element(scores.begin(), scores.end());
    std::vector<std::size_t> picked;
    for (std::size_t answer = 0; answer < kAnswersPerQuestion; ++answer) {
        if (scores.at(answer) != *shortestLength && scores.at(answer) != *longestLength) {
            picked.push_back(answer);
        }
    }
    return picked.empty() ? std::vector<std::size_t>{0, 1, 2, 3} : picked;
}

auto echoingTheQuestion(const Question& question) -> std::vector<std::size_t>
{
    const std::set<std::u16string> asked = words(question.prompt);
    Scores scores{};
    for (std::size_t answer = 0; answer < kAnswersPerQuestion; ++answer) {
        scores.at(answer) = shared(words(question.answers.at(answer)), asked);
    }
    return best(scores);
}

// The answer the others look most like: written first and then varied, it would share most.
auto likeTheOthers(const Question& question) -> std::vector<std::size_t>
{
    std::array<std::set<std::u16string>, kAnswersPerQuestion> answerWords;
    for (std::size_t answer = 0; answer < kAnswersPerQuestion; ++answer) {
        answerWords.at(answer) = words(question.answers.at(answer));
    }
    Scores scores{};
    for (std::size_t answer = 0; answer < kAnswersPerQuestion; ++answer) {
        for (std::size_t other = 0; other < kAnswersPerQuestion; ++other) {
            scores.at(answer) += other == answer ? 0.0 : shared(answerWords.at(answer), answerWords.at(other));
        }
    }
    return best(scores);
}

struct Strategy {
    const char* name;
    std::function<std::vector<std::size_t>(const Question&)> pick;
};

void PrintTo(const Strategy& strategy, std::ostream* stream)
{
    *stream << strategy.name;
}

// The questions of one set of passages, passage by passage; a seventh passage would be left
// out, and the form tests fail on one.
auto questionsOfSet(std::string_view set) -> std::vector<Question>
{
    const QuestionBank& bank = builtInQuestions();
    std::vector<Question> all;
    for (std::size_t number = 1; bank.contains({.set = std::string(set), .number = number}); ++number) {
        const std::vector<Question>& onPassage = bank.at({.set = std::string(set), .number = number});
        all.insert(all.end(), onPassage.begin(), onPassage.end());
    }
    return all;
}

// Every question the program brings, set by set.
auto builtInBank() -> std::vector<Question>
{
    std::vector<Question> all;
    for (const PassageSetListing& set : BuiltInPassages::sets()) {
        const std::vector<Question> ofSet = questionsOfSet(set.name);
        all.insert(all.end(), ofSet.begin(), ofSet.end());
    }
    return all;
}

// A strategy's right answers over the questions: where it cannot choose between k answers and
// the right one is among them, a guess among them is right one time in k, so it counts 1/k.
auto expectedRight(const Strategy& strategy, const std::vector<Question>& questions) -> double
{
    double right = 0.0;
    for (const Question& question : questions) {
        const std::vector<std::size_t> picked = strategy.pick(question);
        if (std::find(picked.begin(), picked.end(), question.rightAnswer) != picked.end()) {
            right += 1.0 / static_cast<double>(picked.size());
        }
    }
    return right;
}

class GuessingStrategies : public ::testing::TestWithParam<Strategy> { };

TEST_P(GuessingStrategies, DoNoBetterThanChanceOverTheBuiltInQuestions)
{
    const std::vector<Question> questions = builtInBank();
    ASSERT_FALSE(questions.empty());
    const double right = expectedRight(GetParam(), questions);
    const double share = right / static_cast<double>(questions.size());
    EXPECT_LE(share, kMostGuessedShare) << right << " of " << questions.size() << " right";
    // The score is printed whether or not it passes, for whoever writes the next questions.
    std::cout << GetParam().name << ": " << right << " of " << questions.size() << " right\n";
}

// A set is a check's whole bank when the learner reads only that set, so each set on its own
// must not give the guesses a lean either.
TEST_P(GuessingStrategies, DoNoBetterThanChanceOnAnyOneSet)
{
    for (const PassageSetListing& set : BuiltInPassages::sets()) {
        const std::vector<Question> questions = questionsOfSet(set.name);
        ASSERT_FALSE(questions.empty()) << set.name;
        const double right = expectedRight(GetParam(), questions);
        EXPECT_LE(right / static_cast<double>(questions.size()), kMostGuessedShare)
            << set.name << ": " << right << " of " << questions.size() << " right";
    }
}

const std::vector<Strategy> kStrategies = {
    {"Longest", longest},
    {"Shortest", shortest},
    {"SecondLongest", secondLongest},
    {"MostWordsOfTheQuestion", echoingTheQuestion},
    {"NeitherLongestNorShortest", neitherLongestNorShortest},
    {"MostWordsOfTheOtherAnswers", likeTheOthers},
};

INSTANTIATE_TEST_SUITE_P(Guessing, GuessingStrategies, ::testing::ValuesIn(kStrategies),
    [](const ::testing::TestParamInfo<Strategy>& row) { return row.param.name; });

// The strategies on questions made up so that each has one answer to find; were a strategy
// miswired (shortest for longest, a tie not shared), the bank's scores above would mean nothing.
auto madeUp(std::u16string prompt, std::array<std::u16string, kAnswersPerQuestion> answers, std::size_t right)
    -> Question
{
    return Question{.prompt = std::move(prompt), .answers = std::move(answers), .rightAnswer = right};
}

struct PickCase {
    const char* name;
    std::vector<std::size_t> (*pick)(const Question&);
    Question question;
    double expected; // the share of a right answer the strategy earns on it
};

void PrintTo(const PickCase& pick, std::ostream* stream)
{
    *stream << pick.name;
}

class StrategyPicks : public ::testing::TestWithParam<PickCase> { };

TEST_P(StrategyPicks, EarnWhatTheirRuleGives)
{
    const PickCase& pick = GetParam();
    EXPECT_DOUBLE_EQ(expectedRight(Strategy{.name = pick.name, .pick = pick.pick}, {pick.question}), pick.expected);
}

const std::vector<PickCase> kPickCases = {
    {"LongestFindsTheLongest", longest, madeUp(u"س؟", {u"قصير", u"طويل جدا جدا", u"متوسط", u"أقصر"}, 1), 1.0},
    {"LongestCountsLettersNotSpaces", longest, madeUp(u"س؟", {u"ا ب ج د", u"كلمتان", u"حرف", u"ضوء"}, 1), 1.0},
    {"LongestIgnoresVowelMarksAndPunctuation", longest,
        madeUp(u"س؟", {u"كَتَبَ‏،‏ «هُنا»", u"كتابتان", u"قلم", u"نور"}, 1), 1.0},
    {"LongestSharesATie", longest, madeUp(u"س؟", {u"ابجد", u"هوزح", u"طي", u"كل"}, 0), 0.5},
    {"LongestMissesWhenTheRightIsShort", longest, madeUp(u"س؟", {u"ابجد", u"هوزحطي", u"كل", u"من"}, 0), 0.0},
    {"ShortestFindsTheShortest", shortest, madeUp(u"س؟", {u"قصير", u"طويل جدا جدا", u"متوسط", u"لا"}, 3), 1.0},
    {"SecondLongestFindsTheSecond", secondLongest, madeUp(u"س؟", {u"ا", u"ابجدهوز", u"ابجده", u"اب"}, 2), 1.0},
    {"SecondLongestTiedWithTheLongest", secondLongest, madeUp(u"س؟", {u"ابجد", u"هوزح", u"طي", u"كل"}, 1), 0.5},
    {"SecondLongestIsNotTheLongest", secondLongest, madeUp(u"س؟", {u"ا", u"ابجدهوز", u"ابجده", u"اب"}, 1), 0.0},
    {"EchoFindsTheQuestionsWords", echoingTheQuestion,
        madeUp(u"ما الكتاب الصديق؟", {u"كتاب صديق", u"شجرة عالية", u"نهر جار", u"بحر واسع"}, 0), 1.0},
    {"EchoReadsThroughArticleAndConjunction", echoingTheQuestion,
        madeUp(u"ما الكتاب؟", {u"شجرة", u"وبالكتاب", u"نهر", u"بحر"}, 1), 1.0},
    {"EchoReadsThroughLamBeforeTheArticle", echoingTheQuestion,
        madeUp(u"لمن القراءة؟", {u"شجرة", u"نهر", u"للقراءة", u"بحر"}, 2), 1.0},
    {"EchoReadsThroughHamzaAndTaMarbuta", echoingTheQuestion,
        madeUp(u"ما أثر القراءة؟", {u"اثر القراءه", u"شجرة", u"نهر", u"بحر"}, 0), 1.0},
    {"EchoKeepsAShortRootWhole", echoingTheQuestion, madeUp(u"ما لون الولد؟", {u"شجرة", u"نهر", u"بحر", u"ولد"}, 3),
        1.0},
    {"EchoOfNothingIsAFourWayTie", echoingTheQuestion, madeUp(u"متى؟", {u"شجرة", u"نهر", u"بحر", u"جبل"}, 2), 0.25},
    {"LikeTheOthersFindsTheCommonOne", likeTheOthers,
        madeUp(u"س؟", {u"كتاب قلم", u"كتاب نهر", u"قلم بحر", u"جبل سهل"}, 0), 1.0},
    {"MiddleSharesTheTwoBetweenTheEnds", neitherLongestNorShortest,
        madeUp(u"س؟", {u"ا", u"ابجدهوز", u"ابجده", u"اب"}, 3), 0.5},
    {"MiddleLeavesOutTheEnds", neitherLongestNorShortest, madeUp(u"س؟", {u"ا", u"ابجدهوز", u"ابجده", u"اب"}, 1), 0.0},
    {"MiddleOfFourAlikeIsAFourWayTie", neitherLongestNorShortest, madeUp(u"س؟", {u"اب", u"جد", u"هو", u"زح"}, 1), 0.25},
    {"LikeTheOthersMissesTheOddOne", likeTheOthers,
        madeUp(u"س؟", {u"كتاب قلم", u"كتاب نهر", u"قلم بحر", u"جبل سهل"}, 3), 0.0},
};

INSTANTIATE_TEST_SUITE_P(Guessing, StrategyPicks, ::testing::ValuesIn(kPickCases),
    [](const ::testing::TestParamInfo<PickCase>& row) { return row.param.name; });

} // namespace
} // namespace lamha
