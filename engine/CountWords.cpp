#include "CountWords.h"

#include <array>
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

    // A block with wordStarts word starts after its first character; the first character
    // starts a word too when it is no separator and follows one.
    void block(unsigned wordStarts, bool startsWithWord, bool endsWithSpace)
    {
        words_ += wordStarts + ((startsWithWord && afterSpace_) ? 1U : 0U);
        afterSpace_ = endsWithSpace;
    }

    [[nodiscard]] auto afterSpace() const -> bool { return afterSpace_; }
    [[nodiscard]] auto words() const -> std::uint64_t { return words_; }

private:
    bool afterSpace_ = true;
    std::uint64_t words_ = 0;
};

constexpr unsigned kBlockLength = 64;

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
        // Fast path: a whole block with no hyphen, not ending in CR, and no CR waiting for its
        // LF. Such a block holds every CR LF pair it touches, and each pair is a separator, like
        // a space: two separators in a row separate no more than one does.
        if (!pendingCarriageReturn && length - position >= kBlockLength) {
            const char16_t* const block = data + position;
            // Sums over the whole block with no early exit, so that the compiler turns the
            // loops into vector compares.
            auto rejects = static_cast<unsigned>(block[kBlockLength - 1] == kCarriageReturn);
            for (unsigned offset = 0; offset < kBlockLength; ++offset) {
                rejects |= static_cast<unsigned>(block[offset] == kHyphen);
            }
            if (rejects == 0) {
                std::array<unsigned char, kBlockLength> separator{};
                separator[0] = static_cast<unsigned char>(
                    (block[0] == kSpace) || (block[0] == kCarriageReturn && block[1] == kLineFeed));
                for (unsigned offset = 1; offset + 1 < kBlockLength; ++offset) {
                    separator[offset] = static_cast<unsigned char>(static_cast<unsigned>(block[offset] == kSpace)
                        | (static_cast<unsigned>(block[offset] == kCarriageReturn)
                            & static_cast<unsigned>(block[offset + 1] == kLineFeed))
                        | (static_cast<unsigned>(block[offset] == kLineFeed)
                            & static_cast<unsigned>(block[offset - 1] == kCarriageReturn)));
                }
                constexpr unsigned kLast = kBlockLength - 1;
                separator[kLast] = static_cast<unsigned char>(
                    (block[kLast] == kSpace) || (block[kLast] == kLineFeed && block[kLast - 1] == kCarriageReturn));
                unsigned starts = 0;
                for (unsigned offset = 1; offset < kBlockLength; ++offset) {
                    starts
                        += static_cast<unsigned>(separator[offset] == 0) & static_cast<unsigned>(separator[offset - 1]);
                }
                counter.block(starts, separator[0] == 0, separator[kLast] != 0);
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
