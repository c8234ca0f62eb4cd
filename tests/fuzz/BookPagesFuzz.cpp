// Feeds arbitrary UTF-16 to cutIntoPages: the pages' words add up to the text's, every page
// has words and none more than a page takes.
#include "BookPages.h"
#include "CountWords.h"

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
    std::int64_t words = 0;
    for (const std::u16string& page : lamha::cutIntoPages(text)) {
        const std::int32_t pageWords = lamha::CountWords(page);
        if (pageWords <= 0 || pageWords > lamha::kMostPageWords) {
            std::abort();
        }
        words += pageWords;
    }
    if (words != lamha::CountWords(text)) {
        std::abort();
    }
    return 0;
}
