/*
 * Turns an opened EPUB archive into a title and one run of text. readEpub works in a fixed order:
 * the encryption check, container.xml for the package's path, the package for title, manifest and
 * spine, then the pages the spine names. The helpers that read entries hand back a value or an
 * OpenProblem, and readEpub returns a problem instead of a partial book. The pages all write into
 * one MarkupText, whose full() ends the spine walk early and whose take() yields the joined text
 * or a last failure.
 */
#include "EpubBook.h"

#include "HtmlText.h"
#include "MarkupText.h"
#include "XmlDocument.h"
#include "ZipArchive.h"

#include <libxml/tree.h>

#include <map>
#include <vector>

namespace lamha {
namespace {

// Font obfuscation: fonts are scrambled so that they travel only with their book; the text is
// not encrypted.
constexpr std::string_view kIdpfFontObfuscation = "http://www.idpf.org/2008/embedding";
constexpr std::string_view kAdobeFontObfuscation = "http://ns.adobe.com/pdf/enc#RC";

// Gives 0 to 15 for a hex digit in either case and -1 for any other character, which tells
// percentDecoded to leave the '%' as it stands.
auto hexValue(char digit) -> int
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

// "Text/chapter%201.xhtml#top" → "Text/chapter 1.xhtml".
auto percentDecoded(std::string_view reference) -> std::string
{
    // The fragment is cut before decoding, so a "%23" in a file name becomes a '#' that stays part
    // of the name. Without a '#', find gives npos and the whole reference is kept.
    reference = reference.substr(0, reference.find('#'));
    std::string decoded;
    for (std::size_t index = 0; index < reference.size(); ++index) {
        // Both digits must lie inside the reference, so "100%" and "%zz" are copied unchanged. In
        // "%20", 2 * 16 + 0 gives 32, a space, and the index then skips the two digits. A letter
        // escaped as several bytes is rebuilt one byte at a time.
        if (reference[index] == '%' && index + 2 < reference.size()) {
            const int high = hexValue(reference[index + 1]);
            const int low = hexValue(reference[index + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                index += 2;
                continue;
            }
        }
        decoded += reference[index];
    }
    return decoded;
}

// The entry a reference from the package at folder names: "OEBPS/" and "../Text/a.xhtml" give
// "Text/a.xhtml". A reference that climbs out of the archive names nothing.
auto entryName(std::string_view folder, std::string_view reference) -> std::optional<std::string>
{
    const std::string path = std::string(folder) + percentDecoded(reference);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The end is clamped to the path's length, so the last part needs no slash after it, and start
    // then passes the length and ends the loop. In "OEBPS/../Text/a.xhtml", "OEBPS" is pushed,
    // ".." pops it, and "Text" and "a.xhtml" remain.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string name;
    for (const std::string& part : parts) {
        name += name.empty() ? "" : "/";
        name += part;
    }
    return name;
}

// The presence of rights.xml is enough for true, while encryption.xml has to be parsed. If that
// fails, the problem is returned rather than false, so the book is not read as if it were
// unencrypted.
auto isEncrypted(ZipArchive& archive) -> std::variant<bool, OpenProblem>
{
    if (archive.contains("META-INF/rights.xml")) {
        return true;
    }
    if (!archive.contains("META-INF/encryption.xml")) {
        return false;
    }
    auto bytes = archive.read("META-INF/encryption.xml");
    if (const auto* problem = std::get_if<OpenProblem>(&bytes)) {
        return *problem;
    }
    auto parsed = XmlDocument::parseXml(std::get<std::string>(bytes));
    if (const auto* problem = std::get_if<OpenProblem>(&parsed)) {
        return *problem;
    }
    const XmlDocument& document = std::get<XmlDocument>(parsed);
    for (xmlNode* method : findElements(document.root(), "EncryptionMethod")) {
        // A method that names no algorithm gives "", which matches neither font scheme and so
        // counts as encryption of the book.
        const std::string algorithm = attributeValue(method, "Algorithm").value_or("");
        if (algorithm != kIdpfFontObfuscation && algorithm != kAdobeFontObfuscation) {
            return true;
        }
    }
    return false;
}

// The package's path, from container.xml.
auto packagePath(ZipArchive& archive) -> std::variant<std::string, OpenProblem>
{
    auto bytes = archive.read("META-INF/container.xml");
    if (const auto* problem = std::get_if<OpenProblem>(&bytes)) {
        // NotFound here concerns an entry inside the archive, not the book's own file, so it
        // becomes Damaged.
        return *problem == OpenProblem::NotFound ? OpenProblem::Damaged : *problem;
    }
    auto parsed = XmlDocument::parseXml(std::get<std::string>(bytes));
    if (const auto* problem = std::get_if<OpenProblem>(&parsed)) {
        return *problem;
    }
    xmlNode* rootfile = findElement(std::get<XmlDocument>(parsed).root(), "rootfile");
    const auto path = attributeValue(rootfile, "full-path");
    if (!path || path->empty()) {
        return OpenProblem::Damaged;
    }
    return *path;
}

// What the spine walk needs of a manifest item. The href is kept as written, still percent-encoded
// and relative to the package's folder, until entryName resolves it.
struct ManifestItem {
    std::string href;
    std::string mediaType;
};

// Appends one page to text, or sets problem when the book cannot go on; a missing page changes
// neither. The caller tests problem before each spine item, so the first failure is the one
// reported.
void addPage(ZipArchive& archive, const std::string& name, MarkupText& text, std::optional<OpenProblem>& problem)
{
    auto bytes = archive.read(name);
    if (const auto* failed = std::get_if<OpenProblem>(&bytes)) {
        // A page the spine names and the archive lacks is left out; anything worse ends the book.
        if (*failed != OpenProblem::NotFound) {
            problem = *failed;
        }
        return;
    }
    const std::string& page = std::get<std::string>(bytes);
    // Any failure of the strict parser sends the same bytes to the HTML parser, and only a failure
    // there counts against the book.
    auto parsed = XmlDocument::parseXml(page);
    if (std::holds_alternative<OpenProblem>(parsed)) {
        parsed = XmlDocument::parseHtml(page);
    }
    if (const auto* failed = std::get_if<OpenProblem>(&parsed)) {
        problem = *failed;
        return;
    }
    addHtmlBody(std::get<XmlDocument>(parsed).root(), text);
}

} // namespace

auto readEpub(ZipArchive& archive) -> Extraction
{
    // This comes before anything else is read, so that a protected book is reported as Encrypted
    // and its scrambled pages never reach the parsers.
    const auto encrypted = isEncrypted(archive);
    if (const auto* problem = std::get_if<OpenProblem>(&encrypted)) {
        return *problem;
    }
    if (std::get<bool>(encrypted)) {
        return OpenProblem::Encrypted;
    }
    auto path = packagePath(archive);
    if (const auto* problem = std::get_if<OpenProblem>(&path)) {
        return *problem;
    }
    const std::string& package = std::get<std::string>(path);
    auto bytes = archive.read(package);
    if (const auto* problem = std::get_if<OpenProblem>(&bytes)) {
        return *problem == OpenProblem::NotFound ? OpenProblem::Damaged : *problem;
    }
    auto parsed = XmlDocument::parseXml(std::get<std::string>(bytes));
    if (const auto* problem = std::get_if<OpenProblem>(&parsed)) {
        return *problem;
    }
    xmlNode* root = std::get<XmlDocument>(parsed).root();
    // "OEBPS/content.opf" has its last slash at 5, so the first 6 characters, "OEBPS/", are kept.
    // For a package at the archive's root rfind gives npos, npos + 1 wraps to 0, and folder is "".
    const std::string folder = package.substr(0, package.rfind('/') + 1);

    ExtractedText book;
    xmlNode* metadata = findElement(root, "metadata");
    if (xmlNode* title = metadata != nullptr ? findElement(metadata->children, "title") : nullptr) {
        book.title = collapsedSpaces(textContent(title));
    }
    // Items under the id by which the spine refers to them. When two items share an id, the later
    // one replaces the earlier.
    std::map<std::string, ManifestItem> manifest;
    xmlNode* manifestNode = findElement(root, "manifest");
    for (xmlNode* item = manifestNode != nullptr ? manifestNode->children : nullptr; item != nullptr;
         item = item->next) {
        if (elementName(item) == "item") {
            manifest[attributeValue(item, "id").value_or("")] = {
                .href = attributeValue(item, "href").value_or(""),
                .mediaType = attributeValue(item, "media-type").value_or(""),
            };
        }
    }
    xmlNode* spine = findElement(root, "spine");
    if (spine == nullptr) {
        return OpenProblem::Damaged;
    }
    MarkupText text;
    std::optional<OpenProblem> problem;
    // A full text is no problem at this point: the walk just stops, and take() below turns it into
    // TooLarge.
    for (xmlNode* itemref = spine->children; itemref != nullptr && !problem && !text.full(); itemref = itemref->next) {
        if (elementName(itemref) != "itemref" || attributeValue(itemref, "linear").value_or("yes") == "no") {
            continue;
        }
        const auto item = manifest.find(attributeValue(itemref, "idref").value_or(""));
        if (item == manifest.end()) {
            continue;
        }
        const std::string& type = item->second.mediaType;
        // Spine items of other types, such as images, are passed over without failing the book.
        if (type != "application/xhtml+xml" && type != "text/html" && type != "application/x-dtbook+xml") {
            continue;
        }
        if (const auto name = entryName(folder, item->second.href)) {
            addPage(archive, *name, text, problem);
        }
    }
    if (problem) {
        return *problem;
    }
    auto gathered = text.take();
    if (const auto* failure = std::get_if<OpenProblem>(&gathered)) {
        return *failure;
    }
    book.text = std::move(std::get<std::u16string>(gathered));
    return book;
}

} // namespace lamha
