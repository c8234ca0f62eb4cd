#include "TextDecoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace lamha {
namespace {

constexpr std::array kEncodings = {
    TextEncoding::Utf8,
    TextEncoding::Utf16LittleEndian,
    TextEncoding::Utf16BigEndian,
    TextEncoding::Utf32LittleEndian,
    TextEncoding::Utf32BigEndian,
    TextEncoding::Windows1256,
    TextEncoding::Iso8859_6,
    TextEncoding::Ibm864,
    TextEncoding::Ibm720,
};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

auto openConverter(const char* name) -> Converter
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    return U_FAILURE(status) != 0 ? Converter() : std::move(converter);
}

// The substitution callback's context: counts what it replaced.
struct SubstitutionCount {
    std::size_t count = 0;
};

void countingSubstitute(const void* context, UConverterToUnicodeArgs* arguments, const char* codeUnits, int32_t length,
    UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason <= UCNV_IRREGULAR) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): ICU hands its context as const
        ++static_cast<SubstitutionCount*>(const_cast<void*>(context))->count;
        UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, arguments, codeUnits, length, reason, status);
    }
}

auto lowered(std::string_view text) -> std::string
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char character) { return static_cast<char>(std::tolower(static_cast<unsigned char>(character))); });
    return lower;
}

// The value after "name" at position: skips spaces, "=", and a quote; ends at a quote, space,
// ";", ">" or "/".
auto valueAfter(std::string_view text, std::size_t position) -> std::string
{
    while (position < text.size()
        && (text[position] == ' ' || text[position] == '=' || text[position] == '"' || text[position] == '\'')) {
        ++position;
    }
    std::size_t end = position;
    while (end < text.size() && std::string_view("\"' ;>/?\t\r\n").find(text[end]) == std::string_view::npos) {
        ++end;
    }
    return std::string(text.substr(position, end - position));
}

} // namespace

auto converterName(TextEncoding encoding) -> const char*
{
    switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16LittleEndian: return "UTF-16LE";
    case TextEncoding::Utf16BigEndian: return "UTF-16BE";
    case TextEncoding::Utf32LittleEndian: return "UTF-32LE";
    case TextEncoding::Utf32BigEndian: return "UTF-32BE";
    case TextEncoding::Windows1256: return "windows-1256";
    case TextEncoding::Iso8859_6: return "ISO-8859-6";
    case TextEncoding::Ibm864: return "ibm-864";
    case TextEncoding::Ibm720: return "ibm-720";
    }
    return "UTF-8";
}

auto byteOrderMark(std::string_view bytes) -> std::optional<ByteOrderMark>
{
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE\x00\x00"sv)) {
        return ByteOrderMark{TextEncoding::Utf32LittleEndian, 4};
    }
    if (bytes.starts_with("\x00\x00\xFE\xFF"sv)) {
        return ByteOrderMark{TextEncoding::Utf32BigEndian, 4};
    }
    if (bytes.starts_with("\xEF\xBB\xBF"sv)) {
        return ByteOrderMark{TextEncoding::Utf8, 3};
    }
    if (bytes.starts_with("\xFF\xFE"sv)) {
        return ByteOrderMark{TextEncoding::Utf16LittleEndian, 2};
    }
    if (bytes.starts_with("\xFE\xFF"sv)) {
        return ByteOrderMark{TextEncoding::Utf16BigEndian, 2};
    }
    return std::nullopt;
}

auto encodingNamed(std::string_view name) -> std::optional<TextEncoding>
{
    std::string wanted(name);
    // A declaration of UTF-16 without its order is read in the order its mark or bytes say.
    if (ucnv_compareNames(wanted.c_str(), "UTF-16") == 0 || ucnv_compareNames(wanted.c_str(), "UTF-32") == 0) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const char* canonical = ucnv_getCanonicalName(wanted.c_str(), "", &status);
    if (U_FAILURE(status) != 0 || canonical == nullptr) {
        status = U_ZERO_ERROR;
        canonical = ucnv_getCanonicalName(wanted.c_str(), "IANA", &status);
    }
    if (U_FAILURE(status) != 0 || canonical == nullptr) {
        return std::nullopt;
    }
    for (const TextEncoding encoding : kEncodings) {
        status = U_ZERO_ERROR;
        const char* ours = ucnv_getCanonicalName(converterName(encoding), "", &status);
        if (U_SUCCESS(status) != 0 && ours != nullptr && ucnv_compareNames(canonical, ours) == 0) {
            return encoding;
        }
    }
    return std::nullopt;
}

auto declaredCharset(std::string_view bytes) -> std::optional<std::string>
{
    constexpr std::size_t kDeclarationReach = 4096;
    const std::string start = lowered(bytes.substr(0, kDeclarationReach));
    if (start.starts_with("<?xml")) {
        const std::size_t end = start.find("?>");
        const std::size_t encoding = start.find("encoding");
        if (encoding != std::string::npos && encoding < end) {
            std::string value = valueAfter(start, encoding + std::string_view("encoding").size());
            if (!value.empty()) {
                return value;
            }
        }
    }
    for (std::size_t meta = start.find("<meta"); meta != std::string::npos; meta = start.find("<meta", meta + 1)) {
        const std::size_t end = start.find('>', meta);
        const std::size_t charset = start.find("charset", meta);
        if (charset != std::string::npos && charset < end) {
            std::string value = valueAfter(start, charset + std::string_view("charset").size());
            if (!value.empty()) {
                return value;
            }
        }
    }
    return std::nullopt;
}

auto decodeBytes(std::string_view bytes, TextEncoding encoding, Strictness strictness) -> std::optional<DecodedText>
{
    if (const auto mark = byteOrderMark(bytes); mark && mark->encoding == encoding) {
        bytes.remove_prefix(mark->length);
    }
    const Converter converter = openConverter(converterName(encoding));
    if (!converter) {
        return std::nullopt;
    }
    SubstitutionCount substitutions;
    UErrorCode status = U_ZERO_ERROR;
    if (strictness == Strictness::Strict) {
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    } else {
        ucnv_setToUCallBack(converter.get(), countingSubstitute, &substitutions, nullptr, nullptr, &status);
    }
    // Every encoding here gives at most one UTF-16 unit a byte, UTF-16 and UTF-32 fewer.
    DecodedText decoded;
    decoded.text.resize(bytes.size() + 1);
    char16_t* target = decoded.text.data();
    const char* source = bytes.data();
    ucnv_toUnicode(converter.get(), &target, decoded.text.data() + decoded.text.size(), &source,
        bytes.data() + bytes.size(), nullptr, 1, &status);
    if (U_FAILURE(status) != 0) {
        return std::nullopt;
    }
    decoded.text.resize(static_cast<std::size_t>(target - decoded.text.data()));
    decoded.substituted = substitutions.count;
    return decoded;
}

auto isUtf8(std::string_view bytes) -> bool
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status) != 0;
}

} // namespace lamha
