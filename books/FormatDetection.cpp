/*
 * Decides what kind of book a file's bytes hold, going from firm signs to weak ones. detectFormat
 * tries byte signatures and returns at the first match; a zip goes on to archiveFormat, which
 * judges it by its entries. The file's extension counts only when no signature matched.
 * startsAsHtml stands apart: it works on text that is already decoded, so it can be run on a file
 * that came back as PlainText.
 */
#include "FormatDetection.h"

#include "ZipArchive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace lamha {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kEpubType = "application/epub+zip";
constexpr std::string_view kOpenDocumentTextType = "application/vnd.oasis.opendocument.text";
constexpr std::string_view kOpenDocumentTemplateType = "application/vnd.oasis.opendocument.text-template";
// These three are only the telling tails of content types. archiveFormat searches for them
// anywhere in [Content_Types].xml, without parsing it.
constexpr std::string_view kWordMain = "wordprocessingml.document.main+xml";
constexpr std::string_view kWordMacroMain = "ms-word.document.macroEnabled.main+xml";
constexpr std::string_view kWordTemplateMain = "wordprocessingml.template.main+xml";
constexpr std::string_view kOleSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;
// "EncryptedPackage" as an OLE directory names its stream, in UTF-16 LE.
constexpr std::string_view kEncryptedPackage = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0"sv;

// Signatures of formats that hold no text to read.
constexpr std::array kBinarySignatures = {
    "\x89PNG\r\n\x1A\n"sv, // PNG
    "\xFF\xD8\xFF"sv, // JPEG
    "GIF87a"sv,
    "GIF89a"sv,
    "II*\0"sv, // TIFF
    "MM\0*"sv,
    "\x7F"
    "ELF"sv,
    "\x1F\x8B"sv, // gzip
    "BZh"sv,
    "7z\xBC\xAF\x27\x1C"sv,
    "Rar!\x1A\x07"sv,
    "\xFD"
    "7zXZ\0"sv,
    "OggS"sv,
    "ID3"sv,
    "fLaC"sv,
    "\0\0\0\x18"
    "ftyp"sv,
    "\0\0\0\x20"
    "ftyp"sv,
    "\0\0\0\x1C"
    "ftyp"sv,
    "wOFF"sv,
    "wOF2"sv,
    "SQLite format 3\0"sv,
};

auto lowered(std::string text) -> std::string
{
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the step through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
        [](char character) { return static_cast<char>(std::tolower(static_cast<unsigned char>(character))); });
    return text;
}

// Tries the entries in order of authority. A mimetype entry is final: if it names another type,
// the archive is unsupported even when it also holds one of the later marks.
auto archiveFormat(std::string_view bytes) -> std::variant<BookFormat, OpenProblem>
{
    auto opened = ZipArchive::open(bytes);
    if (auto* problem = std::get_if<OpenProblem>(&opened)) {
        return *problem;
    }
    auto& archive = std::get<ZipArchive>(opened);
    if (archive.contains("mimetype")) {
        auto type = archive.read("mimetype");
        if (auto* problem = std::get_if<OpenProblem>(&type)) {
            return *problem;
        }
        auto& named = std::get<std::string>(type);
        // The comparisons below are exact, so trailing white space has to go first:
        // "application/epub+zip\n" is still an EPUB.
        while (!named.empty() && std::isspace(static_cast<unsigned char>(named.back())) != 0) {
            named.pop_back();
        }
        if (named == kEpubType) {
            return BookFormat::Epub;
        }
        if (named == kOpenDocumentTextType || named == kOpenDocumentTemplateType) {
            return BookFormat::OpenDocumentText;
        }
        return OpenProblem::UnsupportedFormat;
    }
    if (archive.contains("[Content_Types].xml")) {
        auto types = archive.read("[Content_Types].xml");
        if (auto* problem = std::get_if<OpenProblem>(&types)) {
            return *problem;
        }
        const std::string& named = std::get<std::string>(types);
        const bool word = named.find(kWordMain) != std::string::npos || named.find(kWordMacroMain) != std::string::npos
            || named.find(kWordTemplateMain) != std::string::npos;
        return word ? std::variant<BookFormat, OpenProblem>(BookFormat::WordDocument)
                    : std::variant<BookFormat, OpenProblem>(OpenProblem::UnsupportedFormat);
    }
    // An archive without a mimetype entry can still be known as an EPUB by its container file.
    if (archive.contains("META-INF/container.xml")) {
        return BookFormat::Epub;
    }
    // Asked last, so that encrypted entries do not hide a format the marks above have already
    // settled.
    if (archive.anyEncrypted()) {
        return OpenProblem::Encrypted;
    }
    return OpenProblem::UnsupportedFormat;
}

} // namespace

auto detectFormat(std::string_view bytes, const std::filesystem::path& path) -> std::variant<BookFormat, OpenProblem>
{
    // The mark need not be at the very start, but it must lie wholly within this many bytes. As
    // the first test, it wins over every signature below.
    constexpr std::size_t kPdfSignatureReach = 1024;
    if (bytes.substr(0, kPdfSignatureReach).find("%PDF-") != std::string_view::npos) {
        return OpenProblem::PortableDocument;
    }
    // The first signature opens a zip's first entry; the second is the end record, with which an
    // archive without entries begins.
    if (bytes.starts_with("PK\x03\x04"sv) || bytes.starts_with("PK\x05\x06"sv)) {
        return archiveFormat(bytes);
    }
    if (bytes.starts_with(kOleSignature)) {
        return bytes.find(kEncryptedPackage) != std::string_view::npos ? OpenProblem::Encrypted
                                                                       : OpenProblem::UnsupportedFormat;
    }
    for (const std::string_view signature : kBinarySignatures) {
        if (bytes.starts_with(signature)) {
            return OpenProblem::UnsupportedFormat;
        }
    }
    // Four plain letters could also begin a text, so a whole RIFF header is asked for: 4 bytes of
    // mark, 4 of size and 4 of form type.
    if (bytes.starts_with("RIFF"sv) && bytes.size() >= 12) {
        return OpenProblem::UnsupportedFormat;
    }
    // Lower-cased so that "BOOK.HTML" and "book.html" are treated alike.
    const std::string extension = lowered(path.extension().string());
    if (extension == ".html" || extension == ".htm" || extension == ".xhtml" || extension == ".xht") {
        return BookFormat::Html;
    }
    if (extension == ".epub" || extension == ".docx" || extension == ".odt") {
        // Named as an archive, yet none: a file cut short, or another under that name.
        return OpenProblem::Damaged;
    }
    return BookFormat::PlainText;
}

auto startsAsHtml(std::u16string_view text) -> bool
{
    constexpr std::size_t kReach = 1024;
    std::string start;
    // Each code unit becomes exactly one char, and '?' stands in for everything outside ASCII, so
    // no other letter can be cut down to a byte that looks like markup.
    for (const char16_t character : text.substr(0, kReach)) {
        start += character < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(character))) : '?';
    }
    std::size_t position = start.find_first_not_of(" \t\r\n");
    if (position == std::string::npos) {
        return false;
    }
    // In <?xml version="1.0"?> followed by a line break and a doctype, "?>" is found at 19, the
    // search goes on from 21, and position becomes 22. A declaration that does not end within the
    // reach gives false.
    if (start.compare(position, 5, "<?xml") == 0) {
        const std::size_t end = start.find("?>", position);
        if (end == std::string::npos) {
            return false;
        }
        position = start.find_first_not_of(" \t\r\n", end + 2);
        if (position == std::string::npos) {
            return false;
        }
    }
    // compare stops at the string's end, so a shorter remainder is merely unequal. "<html" is
    // matched without its bracket because attributes may follow.
    return start.compare(position, 14, "<!doctype html") == 0 || start.compare(position, 5, "<html") == 0;
}

} // namespace lamha
