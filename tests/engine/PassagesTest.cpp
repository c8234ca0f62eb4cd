/*
 * Checks the passages against fixed figures: the expected word counts, a length of 580 to 750
 * UTF-16 units, and the form of a single paragraph with single spaces. Both tests walk kPassages
 * by index and add the passage's number, counted from 1, to the failure trace.
 */
#include "Passages.h"
#include "CountWords.h"
#include "RunFigures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace lamha {
namespace {

using testing::kPassageWords;
constexpr std::size_t kShortestPassage = 580;
constexpr std::size_t kLongestPassage = 750;

TEST(Passages, HaveTheirWordCountsAndSizes)
{
    // The loop reads both arrays at the same index, so a difference in size has to stop the test
    // here.
    ASSERT_EQ(kPassageCount, kPassageWords.size());
    for (std::size_t index = 0; index < kPassageCount; ++index) {
        SCOPED_TRACE(index + 1);
        const std::u16string_view passage = kPassages.at(index);
        EXPECT_EQ(CountWords(passage), kPassageWords.at(index));
        EXPECT_GE(passage.size(), kShortestPassage);
        EXPECT_LE(passage.size(), kLongestPassage);
    }
}

TEST(Passages, AreSingleParagraphsOfSingleSpacedWords)
{
    for (std::size_t index = 0; index < kPassageCount; ++index) {
        SCOPED_TRACE(index + 1);
        const std::u16string_view passage = kPassages.at(index);
        EXPECT_EQ(passage.find_first_of(u"\r\n\t"), std::u16string_view::npos);
        EXPECT_EQ(passage.find(u"  "), std::u16string_view::npos);
        EXPECT_NE(passage.front(), u' ');
        EXPECT_NE(passage.back(), u' ');
        EXPECT_NE(passage.find(u'\u200f'), std::u16string_view::npos) << "punctuation between RLMs";
    }
}

} // namespace
} // namespace lamha
