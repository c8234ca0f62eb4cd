#include "XmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <mutex>

namespace lamha {
namespace {

// Every entity a document names from outside, a DTD included, is refused: nothing is fetched
// from the network or read from the disk on a book's behalf.
auto refuseExternal(const char* /*url*/, const char* /*id*/, xmlParserCtxtPtr /*context*/) -> xmlParserInputPtr
{
    return nullptr;
}

void setUpLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternal);
    });
}

auto asText(const xmlChar* text) -> std::string_view
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libxml2's UTF-8 is unsigned char
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

auto fits(std::string_view bytes) -> bool
{
    return bytes.size() <= static_cast<std::size_t>(INT_MAX);
}

void collectText(const xmlNode* node, std::string& text, int depth)
{
    if (depth > kDeepestElement) {
        return;
    }
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            text += asText(child->content);
        } else if (child->type == XML_ELEMENT_NODE) {
            collectText(child, text, depth + 1);
        }
    }
}

void collectElements(xmlNode* node, std::string_view localName, int depth, std::vector<xmlNode*>& found)
{
    if (depth > kDeepestElement || node->type != XML_ELEMENT_NODE) {
        return;
    }
    if (asText(node->name) == localName) {
        found.push_back(node);
    }
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        collectElements(child, localName, depth + 1, found);
    }
}

auto findElementAt(xmlNode* node, std::string_view localName, int depth) -> xmlNode*
{
    if (depth > kDeepestElement) {
        return nullptr;
    }
    for (xmlNode* current = node; current != nullptr; current = current->next) {
        if (elementName(current) == localName) {
            return current;
        }
        if (current->type == XML_ELEMENT_NODE) {
            if (xmlNode* found = findElementAt(current->children, localName, depth + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A declaration of entities of the document's own, in XML's internal subset or in HTML that
// carries one: refused before any parsing, whichever parser would take the bytes.
auto declaresEntities(std::string_view bytes) -> bool
{
    return bytes.find("<!ENTITY") != std::string_view::npos;
}

} // namespace

void XmlDocument::Freer::operator()(_xmlDoc* document) const
{
    xmlFreeDoc(document);
}

auto XmlDocument::parseXml(std::string_view bytes, Input input) -> std::variant<XmlDocument, OpenProblem>
{
    setUpLibxml();
    if (!fits(bytes)) {
        return OpenProblem::TooLarge;
    }
    if (declaresEntities(bytes)) {
        return OpenProblem::Damaged;
    }
    constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    xmlDocPtr document = xmlReadMemory(
        bytes.data(), static_cast<int>(bytes.size()), nullptr, input == Input::Utf8 ? "UTF-8" : nullptr, kOptions);
    if (document == nullptr || xmlDocGetRootElement(document) == nullptr) {
        xmlFreeDoc(document);
        return OpenProblem::Damaged;
    }
    return XmlDocument(document);
}

auto XmlDocument::parseHtml(std::string_view utf8) -> std::variant<XmlDocument, OpenProblem>
{
    setUpLibxml();
    if (!fits(utf8)) {
        return OpenProblem::TooLarge;
    }
    if (declaresEntities(utf8)) {
        return OpenProblem::Damaged;
    }
    constexpr int kOptions = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
    htmlDocPtr document = htmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kOptions);
    if (document == nullptr) {
        return OpenProblem::Damaged;
    }
    return XmlDocument(document);
}

auto XmlDocument::root() const -> _xmlNode*
{
    return xmlDocGetRootElement(document_.get());
}

auto elementName(const _xmlNode* node) -> std::string_view
{
    return node != nullptr && node->type == XML_ELEMENT_NODE ? asText(node->name) : std::string_view();
}

auto namespaceOf(const _xmlNode* node) -> std::string_view
{
    return node != nullptr && node->ns != nullptr ? asText(node->ns->href) : std::string_view();
}

auto attributeValue(const _xmlNode* node, std::string_view localName) -> std::optional<std::string>
{
    if (node == nullptr || node->type != XML_ELEMENT_NODE) {
        return std::nullopt;
    }
    for (const xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        if (asText(attribute->name) == localName) {
            std::string value;
            for (const xmlNode* part = attribute->children; part != nullptr; part = part->next) {
                if (part->type == XML_TEXT_NODE) {
                    value += asText(part->content);
                }
            }
            return value;
        }
    }
    return std::nullopt;
}

auto textContent(const _xmlNode* node) -> std::string
{
    std::string text;
    if (node != nullptr) {
        collectText(node, text, 0);
    }
    return text;
}

auto findElements(_xmlNode* node, std::string_view localName) -> std::vector<_xmlNode*>
{
    std::vector<xmlNode*> found;
    if (node != nullptr) {
        collectElements(node, localName, 0, found);
    }
    return found;
}

auto findElement(_xmlNode* node, std::string_view localName) -> _xmlNode*
{
    return findElementAt(node, localName, 0);
}

} // namespace lamha
