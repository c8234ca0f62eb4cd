#include "CountWords.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace lamha {
namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kHyphen = u'-';
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';

// The counter sees the text as it stands after the hyphen joins and with CR LF pairs as
// spaces, one character at a time. Words are the runs of non-space characters in that text:
// the trims and the collapsing of repeated spaces change how the pieces are joined, never how
// many there are.
class WordRunCounter {
public:
    void space() { afterSpace_ = true; }

    void other()
    {
        words_ += afterSpace_ ? 1U : 0U;
        afterSpace_ = false;
    }

    // Adds the word starts of a block that holds only spaces and ordinary characters; bit k of
    // spaceMask is set when character k is a space.
    void block(std::uint32_t spaceMask, unsigned length)
    {
        const std::uint32_t all = length == 32 ? ~0U : (1U << length) - 1U;
        const std::uint32_t spaceBefore = (spaceMask << 1U) | (afterSpace_ ? 1U : 0U);
        words_ += static_cast<std::uint64_t>(std::popcount(~spaceMask & spaceBefore & all));
        afterSpace_ = ((spaceMask >> (length - 1U)) & 1U) != 0U;
    }

    [[nodiscard]] auto afterSpace() const -> bool { return afterSpace_; }
    [[nodiscard]] auto words() const -> std::uint64_t { return words_; }

private:
    bool afterSpace_ = true;
    std::uint64_t words_ = 0;
};

constexpr unsigned kBlockLength = 32;

} // namespace

auto CountWords(std::u16string_view text) -> std::int32_t
{
    WordRunCounter counter;
    // A CR that has been read but whose partner, if it has one, is still to come.
    bool pendingCarriageReturn = false;
    const std::size_t length = text.size();
    const char16_t* const data = text.data();
    std::size_t position = 0;

    while (position < length) {
        // Fast path: a whole block with no hyphen, CR or LF, and no CR waiting for its LF.
        if (!pendingCarriageReturn && length - position >= kBlockLength) {
            std::uint32_t spaceMask = 0;
            bool special = false;
            for (unsigned offset = 0; offset < kBlockLength; ++offset) {
                const char16_t character = data[position + offset];
                spaceMask |= static_cast<std::uint32_t>(character == kSpace) << offset;
                special |= character == kHyphen || character == kCarriageReturn || character == kLineFeed;
            }
            if (!special) {
                counter.block(spaceMask, kBlockLength);
                position += kBlockLength;
                continue;
            }
        }

        // Slow path: one character of the original text at a time, up to the end of the block.
        const std::size_t stop = position + kBlockLength < length ? position + kBlockLength : length;
        while (position < stop) {
            const char16_t character = data[position];
            if (character == kHyphen && length - position >= 3 && data[position + 1] == kCarriageReturn
                && data[position + 2] == kLineFeed) {
                position += 3; // the hyphen join removes these three characters
                continue;
            }
            ++position;
            if (pendingCarriageReturn) {
                pendingCarriageReturn = false;
                if (character == kLineFeed) {
                    counter.space();
                    continue;
                }
                counter.other(); // the CR had no partner: it stays, as part of a word
            }
            if (character == kCarriageReturn) {
                pendingCarriageReturn = true;
            } else if (character == kSpace) {
                counter.space();
            } else {
                counter.other();
            }
        }
    }
    if (pendingCarriageReturn) {
        counter.other();
    }

    // A text of more than 2^31 - 1 words would need 4 GiB of UTF-16; the count is capped there.
    constexpr auto kMostWords = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(counter.words() < kMostWords ? counter.words() : kMostWords);
}

} // namespace lamha
