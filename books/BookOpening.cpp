#include "BookOpening.h"

#include <unicode/ustring.h>

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace lamha {
namespace {

auto fileProblem(const std::filesystem::path& path) -> std::optional<OpenProblem>
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return OpenProblem::NotFound;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return OpenProblem::NotAFile;
    }
    if (std::filesystem::file_size(path, error) > kMaximumBookBytes) {
        return OpenProblem::TooLarge;
    }
    return std::nullopt;
}

auto readBytes(const std::filesystem::path& path) -> std::variant<std::string, OpenProblem>
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return OpenProblem::NotReadable;
    }
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return OpenProblem::NotReadable;
    }
    return bytes;
}

// Strict UTF-8: a malformed byte makes the text no UTF-8 at all.
auto decodeUtf8(const std::string& bytes) -> std::optional<std::u16string>
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto size = static_cast<int32_t>(bytes.size());
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), size, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status) != 0) {
        return std::nullopt;
    }
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(text.data(), length, &length, bytes.data(), size, &status);
    if (U_FAILURE(status) != 0) {
        return std::nullopt;
    }
    return text;
}

auto bytesFingerprint(const std::string& bytes) -> std::string
{
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = kOffsetBasis;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= kPrime;
    }
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    constexpr std::size_t kDigits = 16;
    constexpr unsigned kDigitBits = 4;
    std::string digits(kDigits, '0');
    for (std::size_t place = kDigits; place > 0; --place, hash >>= kDigitBits) {
        digits[place - 1] = kHexDigits.at(hash & 0xFU);
    }
    return digits;
}

} // namespace

auto openBook(const std::filesystem::path& path, std::optional<TextEncoding> /*encoding*/) -> BookOpening
{
    if (const auto problem = fileProblem(path)) {
        return *problem;
    }
    auto read = readBytes(path);
    if (const auto* problem = std::get_if<OpenProblem>(&read)) {
        return *problem;
    }
    const auto& bytes = std::get<std::string>(read);
    if (bytes.empty()) {
        return OpenProblem::Empty;
    }
    auto text = decodeUtf8(bytes);
    if (!text) {
        return OpenProblem::NotText;
    }
    if (text->size() > kMaximumTextUnits) {
        return OpenProblem::TooLarge;
    }
    OpenedBook book;
    book.title = path.stem().u16string();
    book.text = std::move(*text);
    book.byteSize = bytes.size();
    book.fingerprint = bytesFingerprint(bytes);
    return book;
}

auto previewBook(const std::filesystem::path& path, TextEncoding encoding, std::size_t maximumUnits)
    -> std::variant<std::u16string, OpenProblem>
{
    auto opening = openBook(path, encoding);
    if (const auto* problem = std::get_if<OpenProblem>(&opening)) {
        return *problem;
    }
    auto text = std::move(std::get<OpenedBook>(opening).text);
    if (text.size() > maximumUnits) {
        text.resize(maximumUnits);
    }
    return text;
}

auto encodingName(TextEncoding encoding) -> std::string
{
    switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16LittleEndian: return "UTF-16LE";
    case TextEncoding::Utf16BigEndian: return "UTF-16BE";
    case TextEncoding::Utf32LittleEndian: return "UTF-32LE";
    case TextEncoding::Utf32BigEndian: return "UTF-32BE";
    case TextEncoding::Windows1256: return "Windows-1256";
    case TextEncoding::Iso8859_6: return "ISO-8859-6";
    case TextEncoding::Ibm864: return "IBM864";
    case TextEncoding::Ibm720: return "IBM720";
    }
    return "UTF-8";
}

} // namespace lamha
