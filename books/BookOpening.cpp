/*
 * Turns a file into an OpenedBook: its bytes are read whole, its format is detected, and its text
 * comes either from decoding (plain text and HTML) or from a ZIP archive (the other formats). Each
 * step returns its result or an OpenProblem, and the first problem ends the opening. openBook then
 * normalizes the letters, applies the limits on the finished text, and fills in title, size and
 * fingerprint. A preview takes the same path and keeps only the start of the text.
 */
#include "BookOpening.h"

#include "BookFile.h"
#include "CountWords.h"
#include "EncodingGuess.h"
#include "EpubBook.h"
#include "ExtractedText.h"
#include "FormatDetection.h"
#include "HtmlText.h"
#include "OpenDocumentBook.h"
#include "PlainLetters.h"
#include "TextDecoding.h"
#include "WordBook.h"
#include "XmlDocument.h"
#include "ZipArchive.h"

#include <unicode/ustring.h>

#include <string_view>
#include <utility>

namespace lamha {
namespace {

// A text whose characters are more than this share control characters (or bytes its encoding
// leaves undefined) is binary, not text.
constexpr double kMostControlShare = 0.01;

// The 64-bit FNV-1a hash of the bytes, as 16 lowercase hex digits. The multiplication is meant to
// wrap modulo 2^64, which unsigned arithmetic guarantees.
auto bytesFingerprint(std::string_view bytes) -> std::string
{
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = kOffsetBasis;
    for (const char byte : bytes) {
        // Where char is signed, a byte such as 0xE9 would extend to 64 bits with its high bits set
        // and change the hash; the cast keeps it at 0xE9 on every platform.
        hash ^= static_cast<unsigned char>(byte);
        hash *= kPrime;
    }
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    constexpr std::size_t kDigits = 16;
    constexpr unsigned kDigitBits = 4;
    std::string digits(kDigits, '0');
    // The lowest four bits go to the last place and the rest shift down, so leading zeros stay and
    // the length is always 16.
    for (std::size_t place = kDigits; place > 0; --place, hash >>= kDigitBits) {
        digits[place - 1] = kHexDigits.at(hash & 0xFU);
    }
    return digits;
}

// Converts in two passes: the first only measures, the second writes. Malformed UTF-8 gives an
// empty string, which for a title makes openBook fall back to the file's name.
auto fromUtf8(std::string_view utf8) -> std::u16string
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto size = static_cast<int32_t>(utf8.size());
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), size, &status);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    // Measuring with no buffer reports an overflow error, and ICU does nothing when called with a
    // failed status, so it is cleared before the second pass.
    status = U_ZERO_ERROR;
    u_strFromUTF8(text.data(), length, &length, utf8.data(), size, &status);
    // The buffer has no room for a terminator; ICU reports that as a warning, which U_FAILURE does
    // not count.
    return U_FAILURE(status) != 0 ? std::u16string() : text;
}

// The same two passes the other way; an unpaired surrogate makes the conversion fail and gives an
// empty string.
auto toUtf8(std::u16string_view text) -> std::string
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto size = static_cast<int32_t>(text.size());
    u_strToUTF8(nullptr, 0, &length, text.data(), size, &status);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), length, &length, text.data(), size, &status);
    return U_FAILURE(status) != 0 ? std::string() : utf8;
}

// Covers C0 except the usual text breaks, then DEL and C1. U+FFFD is not counted here, because
// looksBinary receives the number of substitutions separately.
auto isControl(char16_t character) -> bool
{
    if (character == u'\t' || character == u'\n' || character == u'\r' || character == u'\f') {
        return false;
    }
    return character < u' ' || (character >= u'\u007F' && character <= u'\u009F');
}

// One NUL settles it. Otherwise the share must exceed the limit: of 1000 characters, 10 controls
// still pass as text and 11 do not. An empty text is not binary.
auto looksBinary(std::u16string_view text, std::size_t substituted) -> bool
{
    std::size_t controls = substituted;
    for (const char16_t character : text) {
        if (character == u'\0') {
            return true;
        }
        controls += isControl(character) ? 1U : 0U;
    }
    return static_cast<double>(controls) > kMostControlShare * static_cast<double>(text.size());
}

// The line breaks of a plain text as the reading box keeps them: LF, CR, CR LF, a form feed
// and the Unicode line and paragraph separators each become CR LF.
auto withBoxLineBreaks(std::u16string_view text) -> std::u16string
{
    std::u16string lines;
    // Each lone LF or CR adds one unit; the spare sixteenth covers a break every 16 characters, as
    // 160 units with 10 breaks become 170.
    lines.reserve(text.size() + text.size() / 16);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t character = text[index];
        if (character == u'\r') {
            // Skipping the LF makes the pair one break; otherwise each CR LF would leave a blank
            // line.
            if (index + 1 < text.size() && text[index + 1] == u'\n') {
                ++index;
            }
            lines += u"\r\n";
        } else if (character == u'\n' || character == u'\f' || character == u'\u2028' || character == u'\u2029') {
            lines += u"\r\n";
        } else {
            lines += character;
        }
    }
    return lines;
}

// Lets a file detected as plain text have its declared charset looked up too, since it may prove
// to be HTML once decoded.
auto looksLikeMarkup(std::string_view bytes) -> bool
{
    constexpr std::size_t kReach = 1024;
    return bytes.substr(0, kReach).find('<') != std::string_view::npos;
}

struct DecodedFile {
    TextEncoding encoding;
    std::u16string text;
};

// The text of a plain or HTML file in the encoding given, else the one its mark or its markup
// declares, else the guessed one.
auto decodeFile(std::string_view bytes, BookFormat format, std::optional<TextEncoding> given)
    -> std::variant<DecodedFile, OpenProblem>
{
    std::optional<TextEncoding> encoding = given;
    if (!encoding) {
        if (const auto mark = byteOrderMark(bytes)) {
            encoding = mark->encoding;
        }
    }
    if (!encoding && (format == BookFormat::Html || looksLikeMarkup(bytes))) {
        if (const auto declared = declaredCharset(bytes)) {
            encoding = encodingNamed(*declared);
        }
    }
    // The guess comes last because it weighs likelihoods, while a mark or a declaration states the
    // encoding. It may find none, as for bytes with zeros that do not read as UTF-16.
    if (!encoding) {
        encoding = guessEncoding(bytes);
    }
    if (!encoding) {
        return OpenProblem::NotText;
    }
    auto decoded = decodeBytes(bytes, *encoding, Strictness::Substituting);
    // Substitutions are forgiven when the caller chose the encoding, so that a poor choice can
    // still be shown in a preview; NULs and control characters count either way.
    if (!decoded || looksBinary(decoded->text, given ? 0 : decoded->substituted)) {
        return OpenProblem::NotText;
    }
    return DecodedFile{.encoding = *encoding, .text = std::move(decoded->text)};
}

auto readHtml(std::u16string_view text, const std::filesystem::path& path) -> Extraction
{
    const std::string utf8 = toUtf8(text);
    const std::string extension = path.extension().string();
    // Starting as a problem sends anything not tried as XML to the HTML parser, the same way as
    // XML that fails to parse.
    std::variant<XmlDocument, OpenProblem> parsed = OpenProblem::Damaged;
    // When the declaration is absent, find returns npos, which is far above 64, so the test is
    // false.
    if (extension == ".xhtml" || extension == ".xht" || utf8.find("<?xml") < 64) {
        parsed = XmlDocument::parseXml(utf8, XmlDocument::Input::Utf8);
    }
    if (std::holds_alternative<OpenProblem>(parsed)) {
        parsed = XmlDocument::parseHtml(utf8);
    }
    if (const auto* problem = std::get_if<OpenProblem>(&parsed)) {
        return *problem;
    }
    const XmlDocument& document = std::get<XmlDocument>(parsed);
    MarkupText body;
    addHtmlBody(document.root(), body);
    auto gathered = body.take();
    if (const auto* failure = std::get_if<OpenProblem>(&gathered)) {
        return *failure;
    }
    return ExtractedText{.title = htmlTitle(document.root()), .text = std::move(std::get<std::u16string>(gathered))};
}

auto readArchive(std::string_view bytes, BookFormat format) -> Extraction
{
    auto opened = ZipArchive::open(bytes);
    if (const auto* problem = std::get_if<OpenProblem>(&opened)) {
        return *problem;
    }
    auto& archive = std::get<ZipArchive>(opened);
    switch (format) {
    case BookFormat::Epub: return readEpub(archive);
    case BookFormat::WordDocument: return readWordDocument(archive);
    case BookFormat::OpenDocumentText: return readOpenDocumentText(archive);
    // Plain text and HTML would land here; readText sends them to decodeFile instead.
    default: return OpenProblem::UnsupportedFormat;
    }
}

// The book's text from its bytes, in its format.
auto readText(std::string_view bytes, const std::filesystem::path& path, std::optional<TextEncoding> encoding,
    OpenedBook& book) -> std::optional<OpenProblem>
{
    const auto detected = detectFormat(bytes, path);
    if (const auto* problem = std::get_if<OpenProblem>(&detected)) {
        return *problem;
    }
    // The book is filled in as the steps succeed, so after a problem it is only partly set and
    // must be dropped, as openBook does.
    book.format = std::get<BookFormat>(detected);
    Extraction extraction = OpenProblem::Damaged;
    if (book.format == BookFormat::PlainText || book.format == BookFormat::Html) {
        auto decoded = decodeFile(bytes, book.format, encoding);
        if (const auto* problem = std::get_if<OpenProblem>(&decoded)) {
            return *problem;
        }
        auto& file = std::get<DecodedFile>(decoded);
        book.encoding = file.encoding;
        // Checked on the decoded text, so HTML saved under a plain text name is read as HTML and
        // the book's format is corrected.
        if (book.format == BookFormat::Html || startsAsHtml(file.text)) {
            book.format = BookFormat::Html;
            extraction = readHtml(file.text, path);
        } else {
            extraction = ExtractedText{.title = {}, .text = withBoxLineBreaks(file.text)};
        }
    } else {
        // The caller's encoding has no effect on archives.
        book.encoding = TextEncoding::Utf8;
        extraction = readArchive(bytes, book.format);
    }
    if (const auto* problem = std::get_if<OpenProblem>(&extraction)) {
        return *problem;
    }
    auto& extracted = std::get<ExtractedText>(extraction);
    book.text = std::move(extracted.text);
    book.title = fromUtf8(extracted.title);
    return std::nullopt;
}

} // namespace

auto openBook(const std::filesystem::path& path, std::optional<TextEncoding> encoding) -> BookOpening
{
    auto read = readBookFile(path);
    if (const auto* problem = std::get_if<OpenProblem>(&read)) {
        return *problem;
    }
    const std::string& bytes = std::get<std::string>(read);
    if (bytes.empty()) {
        return OpenProblem::Empty;
    }
    OpenedBook book;
    if (const auto problem = readText(bytes, path, encoding, book)) {
        return *problem;
    }
    // Done before the limit and the word count, so that both judge the text the book will hold.
    turnPresentationFormsIntoLetters(book.text);
    if (book.text.size() > kMaximumTextUnits) {
        return OpenProblem::TooLarge;
    }
    if (CountWords(book.text) == 0) {
        return OpenProblem::Empty;
    }
    // Without a usable title the file's name serves, less its last extension: notes.old.txt gives
    // notes.old.
    if (book.title.empty()) {
        book.title = path.stem().u16string();
    }
    book.byteSize = bytes.size();
    // Taken from the raw bytes, so the same file has the same fingerprint whichever encoding it is
    // opened in.
    book.fingerprint = bytesFingerprint(bytes);
    return book;
}

// Costs as much as opening the whole book, since the text is cut only at the end, and refuses
// whatever openBook refuses.
auto previewBook(const std::filesystem::path& path, TextEncoding encoding, std::size_t maximumUnits)
    -> std::variant<std::u16string, OpenProblem>
{
    auto opening = openBook(path, encoding);
    if (const auto* problem = std::get_if<OpenProblem>(&opening)) {
        return *problem;
    }
    auto text = std::move(std::get<OpenedBook>(opening).text);
    // Without this test resize would pad a shorter text with NULs.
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
    // Reached only by a value outside the enumeration. With no default above, compilers can warn
    // when a new encoding lacks its case.
    return "UTF-8";
}

} // namespace lamha
