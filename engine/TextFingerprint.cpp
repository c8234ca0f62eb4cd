/*
 * Hashes a text's pages into 64 bits byte by byte, in the manner of FNV-1a, and writes the result
 * as hexadecimal digits. Kept fingerprints match only while the constants and the byte order stay
 * as they are.
 */
#include "TextFingerprint.h"

#include <array>
#include <cstdint>

namespace lamha {
namespace {

constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325U;
constexpr std::uint64_t kPrime = 0x100000001b3U;
constexpr unsigned kBitsPerByte = 8;
constexpr std::uint64_t kByte = 0xFFU;
constexpr unsigned kBitsPerDigit = 4;
constexpr std::uint64_t kDigit = 0xFU;
constexpr std::size_t kDigits = 16;

void addByte(std::uint64_t& hash, std::uint64_t byte)
{
    hash ^= byte & kByte;
    hash *= kPrime;
}

void addUnit(std::uint64_t& hash, char16_t unit)
{
    // Low byte first by arithmetic, so the machine's own byte order has no effect.
    addByte(hash, unit);
    addByte(hash, static_cast<std::uint64_t>(unit) >> kBitsPerByte);
}

} // namespace

auto textFingerprint(std::span<const std::u16string_view> pages) -> std::string
{
    std::uint64_t hash = kOffsetBasis;
    for (const std::u16string_view page : pages) {
        for (const char16_t unit : page) {
            addUnit(hash, unit);
        }
        // Marks the page's end, so that "ab", "c" and "a", "bc" feed the hash differently.
        addUnit(hash, u'\0');
    }
    constexpr std::array<char, kDigit + 1> kHexDigits
        = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string digits(kDigits, '0');
    // Fills from the last digit backwards; small values keep their leading zeros, so the length is
    // always 16.
    for (std::size_t place = kDigits; place > 0; --place) {
        digits[place - 1] = kHexDigits.at(hash & kDigit);
        hash >>= kBitsPerDigit;
    }
    return digits;
}

} // namespace lamha
