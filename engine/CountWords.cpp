#include "CountWords.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <bit>
#include <emmintrin.h>
#endif

namespace lamha {
namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kHyphen = u'-';
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';

// Where the count stands between two stretches of the text. The counter sees the text as it
// stands after the hyphen joins and with CR LF pairs as spaces; words are the runs of
// non-space characters in that text. The trims and the collapsing of repeated spaces change
// how the pieces are joined, never how many there are.
struct Count {
    std::uint64_t words = 0;
    bool afterSpace = true; // the next character that is no space starts a word
    // A CR has been read; the next character after the joins tells whether it ends a line
    // (with an LF: the pair is a space) or is part of a word.
    bool pendingCarriageReturn = false;

    void space() { afterSpace = true; }
    void other()
    {
        words += afterSpace ? 1U : 0U;
        afterSpace = false;
    }
};

// The rules one character at a time, from position up to stop. A join that starts before stop
// is taken whole, so the returned position may lie past stop.
auto countCharacters(std::u16string_view text, std::size_t position, std::size_t stop, Count& count) -> std::size_t
{
    const std::size_t length = text.size();
    while (position < stop) {
        const char16_t character = text[position++];
        if (character == kHyphen && length - position >= 2 && text[position] == kCarriageReturn
            && text[position + 1] == kLineFeed) {
            position += 2; // the hyphen join removes the hyphen and its CR LF
            continue;
        }
        if (count.pendingCarriageReturn) {
            count.pendingCarriageReturn = false;
            if (character == kLineFeed) {
                count.space();
                continue;
            }
            count.other(); // the CR had no partner: it stays, as part of a word
        }
        if (character == kCarriageReturn) {
            count.pendingCarriageReturn = true;
        } else if (character == kSpace) {
            count.space();
        } else {
            count.other();
        }
    }
    return position;
}

#if defined(__SSE2__)
// SSE2 is part of every x86-64 processor. Sixty-four characters are compared at a time, and
// each comparison becomes one bit of a 64-bit mask, bit n for the block's character n.
constexpr std::size_t kBlockLength = 64;
constexpr std::size_t kVectorLength = 8; // UTF-16 units in 128 bits

struct BlockMasks {
    std::uint64_t space = 0;
    std::uint64_t carriageReturn = 0;
    std::uint64_t lineFeed = 0;
    std::uint64_t hyphen = 0;
};

auto masksOf(const char16_t* block) -> BlockMasks
{
    const __m128i space = _mm_set1_epi16(static_cast<short>(kSpace));
    const __m128i carriageReturn = _mm_set1_epi16(static_cast<short>(kCarriageReturn));
    const __m128i lineFeed = _mm_set1_epi16(static_cast<short>(kLineFeed));
    const __m128i hyphen = _mm_set1_epi16(static_cast<short>(kHyphen));
    BlockMasks masks;
    for (std::size_t part = 0; part < kBlockLength; part += 2 * kVectorLength) {
        // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): the intrinsics' own pointer type
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part + kVectorLength));
        // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
        // Each 16-bit comparison is all ones or all zeros; packed to bytes, one bit each.
        const auto bits = [&](__m128i wanted) {
            const __m128i packed = _mm_packs_epi16(_mm_cmpeq_epi16(low, wanted), _mm_cmpeq_epi16(high, wanted));
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(packed))) << part;
        };
        masks.space |= bits(space);
        masks.carriageReturn |= bits(carriageReturn);
        masks.lineFeed |= bits(lineFeed);
        masks.hyphen |= bits(hyphen);
    }
    return masks;
}

// The characters that hyphen joins take away, "-" CR LF each, for the joins whole in the block.
auto joinedAway(const BlockMasks& masks) -> std::uint64_t
{
    const std::uint64_t joins = masks.hyphen & (masks.carriageReturn >> 1U) & (masks.lineFeed >> 2U);
    return joins | (joins << 1U) | (joins << 2U);
}

// Counts the first characters of a block, up to clean, at once; removed are the characters
// joins take away. The characters must need nothing from outside the block, and no CR among
// them may have its partner, or a join before it, past clean. A separator is then a space or
// either half of a CR LF pair, and a run of removed characters takes the part of the character
// before it, which it makes the neighbour of the character after it. Worked example,
// characters "ab\r\nc d" from bit 0: separators 0b0101100, word starts (no separator, after a
// separator or at the start) 0b1010001: three words.
void countCleanCharacters(const BlockMasks& masks, std::uint64_t removed, std::size_t clean, Count& count)
{
    const std::uint64_t before = count.afterSpace ? 1U : 0U;
    std::uint64_t separators = masks.space | (masks.carriageReturn & (masks.lineFeed >> 1U))
        | (masks.lineFeed & (masks.carriageReturn << 1U));
    if (removed != 0) {
        // A run of removed characters becomes separators when the character before it is one,
        // and word characters that start no word otherwise: adding a one at a run's first bit
        // carries it through the run, clearing it.
        separators &= ~removed;
        const std::uint64_t runStarts = removed & ~(removed << 1U);
        const std::uint64_t separatorBeforeRun = ((separators << 1U) | before) & runStarts;
        separators |= removed & ~(removed + separatorBeforeRun);
    }
    const std::uint64_t wordStarts = ~separators & ((separators << 1U) | before);
    const std::uint64_t counted = clean == kBlockLength ? ~std::uint64_t{0} : (std::uint64_t{1} << clean) - 1U;
    count.words += static_cast<unsigned>(std::popcount(wordStarts & counted));
    if (clean > 0) {
        count.afterSpace = ((separators >> (clean - 1)) & 1U) != 0;
    }
}

// Counts the text block by block from position, as far as whole blocks go, and returns where
// it stopped. What the masks cannot settle alone is left to countCharacters: a hyphen or CR
// near the block's end, whose join or partner may lie past it, and a CR before a join, whose
// partner comes after the join. Just that character when it is the block's only one, the rest
// of the block when there are more, so that no text costs much more than counting it
// character by character.
auto countBlocks(std::u16string_view text, std::size_t position, Count& count) -> std::size_t
{
    constexpr std::uint64_t kLastBit = std::uint64_t{1} << (kBlockLength - 1);
    while (text.size() - position >= kBlockLength) {
        if (count.pendingCarriageReturn) {
            position = countCharacters(text, position, position + 1, count);
            continue;
        }
        const std::size_t blockEnd = position + kBlockLength;
        const BlockMasks masks = masksOf(text.data() + position);
        const std::uint64_t removed = joinedAway(masks);
        const std::uint64_t unsettled = (masks.carriageReturn & kLastBit)
            | (masks.hyphen & (kLastBit | (kLastBit >> 1U)))
            | (masks.carriageReturn & ((removed & ~(removed << 1U)) >> 1U));
        // All of the block when nothing is unsettled.
        auto clean = static_cast<std::size_t>(std::countr_zero(unsettled));
        // A CR just before an unsettled character pairs with what comes after it.
        if (clean > 0 && ((masks.carriageReturn >> (clean - 1)) & 1U) != 0) {
            --clean;
        }
        countCleanCharacters(masks, removed, clean, count);
        position += clean;
        if (unsettled != 0) {
            const bool onlyOne = (unsettled & (unsettled - 1U)) == 0;
            position = countCharacters(text, position, onlyOne ? position + 1 : blockEnd, count);
        }
    }
    return position;
}
#endif

} // namespace

auto CountWords(std::u16string_view text) -> std::int32_t
{
    Count count;
    std::size_t position = 0;
#if defined(__SSE2__)
    position = countBlocks(text, position, count);
#endif
    countCharacters(text, position, text.size(), count);
    if (count.pendingCarriageReturn) {
        count.other();
    }

    // A text of more than 2^31 - 1 words would need 4 GiB of UTF-16; the count is capped there.
    constexpr auto kMostWords = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(count.words < kMostWords ? count.words : kMostWords);
}

} // namespace lamha
