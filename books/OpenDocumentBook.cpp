/*
 * Reads the text and title of an OpenDocument text from its zip archive. readOpenDocumentText
 * first asks the manifest whether content.xml is encrypted, then parses content.xml, takes a title
 * from meta.xml if it can, and lets addContent walk the body into a MarkupText. Problems with
 * content.xml end the reading, while trouble with the manifest or meta.xml is tolerated.
 */
#include "OpenDocumentBook.h"

#include "MarkupText.h"
#include "XmlDocument.h"
#include "ZipArchive.h"

#include <libxml/tree.h>

#include <algorithm>
#include <array>

namespace lamha {
namespace {

using namespace std::string_view_literals;

// Elements skipped with everything in them: notes along with their marks in the text, comments,
// the store of tracked changes, which holds deleted text, and generated indexes. "title" and
// "desc" describe drawings here; the book's own title comes from meta.xml.
constexpr std::array kLeftOut = {"note"sv, "annotation"sv, "annotation-end"sv, "tracked-changes"sv, "sequence-decls"sv,
    "table-of-content"sv, "alphabetical-index"sv, "illustration-index"sv, "table-index"sv, "object-index"sv,
    "user-index"sv, "bibliography"sv, "forms"sv, "desc"sv, "title"sv};

template <std::size_t Size> auto among(std::string_view name, const std::array<std::string_view, Size>& names) -> bool
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Walks the children in document order. An element with no rule of its own, such as a span, a list
// or a section, is simply descended into, so its text joins the paragraph around it. Content
// nested deeper than the limit is left out, which bounds the recursion.
void addContent(const xmlNode* node, MarkupText& text, int depth)
{
    if (depth > kDeepestElement) {
        return;
    }
    for (const xmlNode* child = node->children; child != nullptr && !text.full(); child = child->next) {
        if (child->type == XML_TEXT_NODE) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libxml2's UTF-8
            text.add(child->content == nullptr ? std::string_view() : reinterpret_cast<const char*>(child->content));
            continue;
        }
        const std::string_view name = elementName(child);
        if (name.empty() || among(name, kLeftOut)) {
            continue;
        }
        // Several of these in a row still make one space, since MarkupText only remembers that a
        // space is due.
        if (name == "s" || name == "tab") {
            text.addSpace();
        } else if (name == "line-break") {
            text.endParagraph();
        } else {
            const bool paragraph = name == "p" || name == "h";
            if (paragraph) {
                // Ends whatever came before, so a paragraph nested inside another, as in a text
                // frame, starts on its own line.
                text.endParagraph();
            }
            addContent(child, text, depth + 1);
            if (paragraph) {
                text.endParagraph();
            } else if (name == "table-cell") {
                // Cells usually hold paragraphs, which have already ended by now; the space only
                // matters for text that stands directly in a cell.
                text.addSpace();
            }
        }
    }
}

auto readPart(ZipArchive& archive, std::string_view name) -> std::variant<XmlDocument, OpenProblem>
{
    auto bytes = archive.read(name);
    if (const auto* problem = std::get_if<OpenProblem>(&bytes)) {
        // A part asked for here belongs to the document, so its absence is reported as Damaged
        // rather than NotFound.
        return *problem == OpenProblem::NotFound ? OpenProblem::Damaged : *problem;
    }
    return XmlDocument::parseXml(std::get<std::string>(bytes));
}

auto contentIsEncrypted(ZipArchive& archive) -> bool
{
    if (!archive.contains("META-INF/manifest.xml")) {
        return false;
    }
    auto manifest = readPart(archive, "META-INF/manifest.xml");
    const auto* document = std::get_if<XmlDocument>(&manifest);
    // A manifest that cannot be read settles nothing, so reading goes on and content.xml is judged
    // by its own parsing.
    if (document == nullptr) {
        return false;
    }
    // Only the entry for content.xml matters: an encrypted picture elsewhere in the archive does
    // not keep the text from being read.
    return std::ranges::any_of(findElements(document->root(), "file-entry"), [](xmlNode* entry) {
        return attributeValue(entry, "full-path").value_or("") == "content.xml"
            && findElement(entry->children, "encryption-data") != nullptr;
    });
}

} // namespace

auto readOpenDocumentText(ZipArchive& archive) -> Extraction
{
    // Has to come before content.xml is parsed, as its encrypted bytes would fail there as bad XML
    // instead of being reported as Encrypted.
    if (contentIsEncrypted(archive)) {
        return OpenProblem::Encrypted;
    }
    auto content = readPart(archive, "content.xml");
    if (const auto* problem = std::get_if<OpenProblem>(&content)) {
        return *problem;
    }
    ExtractedText book;
    if (archive.contains("meta.xml")) {
        auto meta = readPart(archive, "meta.xml");
        // A missing or broken meta.xml costs only the title, which then stays "".
        if (auto* properties = std::get_if<XmlDocument>(&meta)) {
            if (xmlNode* title = findElement(properties->root(), "title")) {
                book.title = collapsedSpaces(textContent(title));
            }
        }
    }
    xmlNode* body = findElement(std::get<XmlDocument>(content).root(), "body");
    // The text element is looked for below the body, so content of another kind, without one, is
    // Damaged rather than an empty book.
    xmlNode* officeText = body != nullptr ? findElement(body->children, "text") : nullptr;
    if (officeText == nullptr) {
        return OpenProblem::Damaged;
    }
    MarkupText text;
    addContent(officeText, text, 0);
    auto gathered = text.take();
    if (const auto* problem = std::get_if<OpenProblem>(&gathered)) {
        return *problem;
    }
    book.text = std::move(std::get<std::u16string>(gathered));
    return book;
}

} // namespace lamha
