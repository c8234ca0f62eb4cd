#include "WordBook.h"

#include "MarkupText.h"
#include "XmlDocument.h"
#include "ZipArchive.h"

#include <libxml/tree.h>

#include <algorithm>
#include <array>

namespace lamha {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kMainDocumentType
    = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr std::string_view kMacroDocumentType = "application/vnd.ms-word.document.macroEnabled.main+xml";
constexpr std::string_view kTemplateType
    = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr std::string_view kDefaultMainPart = "word/document.xml";

constexpr std::array kLeftOut = {"instrText"sv, "delText"sv, "del"sv, "Fallback"sv, "footnoteReference"sv,
    "endnoteReference"sv, "commentReference"sv, "sectPr"sv, "rPr"sv, "pPr"sv, "moveFrom"sv};

template <std::size_t Size> auto among(std::string_view name, const std::array<std::string_view, Size>& names) -> bool
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void addRuns(const xmlNode* node, MarkupText& text, int depth)
{
    if (depth > kDeepestElement) {
        return;
    }
    for (const xmlNode* child = node->children; child != nullptr && !text.full(); child = child->next) {
        const std::string_view name = elementName(child);
        if (name.empty() || among(name, kLeftOut)) {
            continue;
        }
        if (name == "t") {
            text.add(textContent(child));
        } else if (name == "tab") {
            text.addSpace();
        } else if (name == "br" || name == "cr") {
            text.endParagraph();
        } else if (name == "noBreakHyphen") {
            text.add("-");
        } else {
            addRuns(child, text, depth + 1);
            if (name == "p") {
                text.endParagraph();
            } else if (name == "tc") {
                text.addSpace();
            }
        }
    }
}

auto readPart(ZipArchive& archive, std::string_view name) -> std::variant<XmlDocument, OpenProblem>
{
    auto bytes = archive.read(name);
    if (const auto* problem = std::get_if<OpenProblem>(&bytes)) {
        return *problem == OpenProblem::NotFound ? OpenProblem::Damaged : *problem;
    }
    return XmlDocument::parseXml(std::get<std::string>(bytes));
}

auto mainPart(ZipArchive& archive) -> std::variant<std::string, OpenProblem>
{
    auto types = readPart(archive, "[Content_Types].xml");
    if (const auto* problem = std::get_if<OpenProblem>(&types)) {
        return *problem;
    }
    for (xmlNode* override : findElements(std::get<XmlDocument>(types).root(), "Override")) {
        const std::string type = attributeValue(override, "ContentType").value_or("");
        if (type == kMainDocumentType || type == kMacroDocumentType || type == kTemplateType) {
            std::string part = attributeValue(override, "PartName").value_or("");
            if (part.starts_with('/')) {
                part.erase(0, 1);
            }
            if (!part.empty()) {
                return part;
            }
        }
    }
    return std::string(kDefaultMainPart);
}

} // namespace

auto readWordDocument(ZipArchive& archive) -> Extraction
{
    const auto part = mainPart(archive);
    if (const auto* problem = std::get_if<OpenProblem>(&part)) {
        return *problem;
    }
    auto document = readPart(archive, std::get<std::string>(part));
    if (const auto* problem = std::get_if<OpenProblem>(&document)) {
        return *problem;
    }
    ExtractedText book;
    if (archive.contains("docProps/core.xml")) {
        auto core = readPart(archive, "docProps/core.xml");
        if (auto* properties = std::get_if<XmlDocument>(&core)) {
            if (xmlNode* title = findElement(properties->root(), "title")) {
                book.title = collapsedSpaces(textContent(title));
            }
        }
    }
    xmlNode* body = findElement(std::get<XmlDocument>(document).root(), "body");
    if (body == nullptr) {
        return OpenProblem::Damaged;
    }
    MarkupText text;
    addRuns(body, text, 0);
    auto gathered = text.take();
    if (const auto* problem = std::get_if<OpenProblem>(&gathered)) {
        return *problem;
    }
    book.text = std::move(std::get<std::u16string>(gathered));
    return book;
}

} // namespace lamha
