// Feeds arbitrary bytes to the encoding guess, the format's detection and every decoder:
// whatever the bytes, nothing crashes or leaks, a strict decoding that succeeds agrees with a
// substituting one that substituted nothing, and presentation forms turn into a bounded text.
#include "EncodingGuess.h"
#include "FormatDetection.h"
#include "PlainLetters.h"
#include "TextDecoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" auto LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) -> int
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the fuzzer's bytes as chars
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static_cast<void>(lamha::guessEncoding(bytes));
    static_cast<void>(lamha::declaredCharset(bytes));
    static_cast<void>(lamha::detectFormat(bytes, "fuzzed.txt"));
    constexpr std::array kEncodings = {lamha::TextEncoding::Utf8, lamha::TextEncoding::Utf16LittleEndian,
        lamha::TextEncoding::Utf16BigEndian, lamha::TextEncoding::Utf32LittleEndian,
        lamha::TextEncoding::Utf32BigEndian, lamha::TextEncoding::Windows1256, lamha::TextEncoding::Iso8859_6,
        lamha::TextEncoding::Ibm864, lamha::TextEncoding::Ibm720};
    for (const lamha::TextEncoding encoding : kEncodings) {
        const auto strict = lamha::decodeBytes(bytes, encoding, lamha::Strictness::Strict);
        auto substituted = lamha::decodeBytes(bytes, encoding, lamha::Strictness::Substituting);
        if (!substituted || (strict && (strict->text != substituted->text || substituted->substituted != 0))) {
            std::abort();
        }
        static_cast<void>(lamha::startsAsHtml(substituted->text));
        // Every form turns into at most a few letters (the longest, U+FDFA, into 18 units).
        const std::size_t before = substituted->text.size();
        lamha::turnPresentationFormsIntoLetters(substituted->text);
        constexpr std::size_t kLongestDecomposition = 18;
        if (substituted->text.size() > before * kLongestDecomposition) {
            std::abort();
        }
    }
    return 0;
}
