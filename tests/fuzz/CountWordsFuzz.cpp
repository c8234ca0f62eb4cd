// Feeds arbitrary UTF-16 to CountWords (lone surrogates, NULs and control characters
// included) and checks it against the word count done rule by rule.
#include "CountWords.h"
#include "LiteralWordCount.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" auto LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) -> int
{
    std::u16string text(size / 2, u'\0');
    for (std::size_t index = 0; index < text.size(); ++index) {
        text[index] = static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8U));
    }
    if (lamha::CountWords(text) != lamha::testing::literalWordCount(text)) {
        std::abort();
    }
    return 0;
}
