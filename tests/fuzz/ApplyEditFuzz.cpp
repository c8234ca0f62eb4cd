// Reads a sequence of edits from the input and applies each to a text with applyEdit, checking
// after every one that the text is the plain copy's and that its count is the whole count of
// the copy. An edit is four bytes and a run of units: where (two bytes, scaled to the text),
// how many units it removes, how many it inserts (up to 31), then one byte per unit inserted:
// below 0x80 one of the units the counter treats apart, above an Arabic letter or mark.
#include "ApplyEdit.h"
#include "CountWords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::array<char16_t, 8> kSpecialUnits = {u' ', u'\r', u'\n', u'-', u'\t', u'\u200f', u'ك', u'b'};
constexpr std::size_t kHeaderBytes = 4;
constexpr unsigned kMostInserted = 31;
constexpr unsigned kArabicBlock = 0x0600;
constexpr unsigned kHighBit = 0x80;

} // namespace

extern "C" auto LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) -> int
{
    std::u16string text;
    std::u16string copy;
    std::int32_t words = 0;
    std::size_t offset = 0;
    while (size - offset >= kHeaderBytes) {
        const unsigned where = data[offset] | (static_cast<unsigned>(data[offset + 1]) << 8U);
        lamha::TextEdit edit;
        edit.position = where % (text.size() + 1);
        edit.removed = data[offset + 2] % (text.size() - edit.position + 1);
        std::size_t inserted = data[offset + 3] & kMostInserted;
        offset += kHeaderBytes;
        for (; inserted > 0 && offset < size; --inserted, ++offset) {
            const unsigned byte = data[offset];
            edit.inserted += (byte & kHighBit) == 0 ? kSpecialUnits.at(byte % kSpecialUnits.size())
                                                    : static_cast<char16_t>(kArabicBlock + (byte & (kHighBit - 1)));
        }
        words = lamha::applyEdit(text, words, edit);
        copy.replace(edit.position, edit.removed, edit.inserted);
        if (text != copy || words != lamha::CountWords(copy)) {
            std::abort();
        }
    }
    return 0;
}
