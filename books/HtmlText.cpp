/*
 * Walks the parsed tree of an HTML page and feeds its readable text to a MarkupText. addHtmlBody
 * picks the starting element and addChildren descends from it, sorting elements by the name tables
 * into those left out, those that end paragraphs and table cells. The walk only reports text and
 * breaks; MarkupText does the collapsing of spaces and drops empty paragraphs. That is why breaks
 * may be sent freely, before and after each block.
 */
#include "HtmlText.h"

#include "XmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace lamha {
namespace {

using namespace std::string_view_literals;

// An element named here is dropped with everything inside it, and it leaves no break or space
// behind.
constexpr std::array kLeftOut = {"head"sv, "script"sv, "style"sv, "noscript"sv, "template"sv, "nav"sv, "rt"sv, "rp"sv,
    "svg"sv, "iframe"sv, "object"sv, "select"sv, "button"sv, "textarea"sv};
// Names must be in lower case here, since addChildren lowers an element's name before looking it
// up. "br" and "hr" need no special case: the second of their two breaks finds an empty paragraph
// and does nothing.
constexpr std::array kBlocks = {"p"sv, "div"sv, "h1"sv, "h2"sv, "h3"sv, "h4"sv, "h5"sv, "h6"sv, "li"sv, "ul"sv, "ol"sv,
    "dl"sv, "dt"sv, "dd"sv, "blockquote"sv, "pre"sv, "section"sv, "article"sv, "header"sv, "footer"sv, "main"sv,
    "aside"sv, "figure"sv, "figcaption"sv, "table"sv, "tr"sv, "caption"sv, "hr"sv, "address"sv, "center"sv, "body"sv,
    "br"sv, "hgroup"sv, "details"sv, "summary"sv, "legend"sv, "fieldset"sv, "form"sv};
// Cells are parted by a space, so "a" and "b" in one row give "a b", not "ab". The space after the
// last cell vanishes when the row ends its paragraph.
constexpr std::array kCells = {"td"sv, "th"sv};
// The words epub:type and role mark notes with.
constexpr std::array kNoteMarks
    = {"footnote"sv, "footnotes"sv, "endnote"sv, "endnotes"sv, "rearnote"sv, "rearnotes"sv, "note"sv, "notes"sv,
        "noteref"sv, "doc-footnote"sv, "doc-endnote"sv, "doc-endnotes"sv, "doc-noteref"sv, "doc-footnotes"sv};

auto lowered(std::string_view text) -> std::string
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char character) { return static_cast<char>(std::tolower(static_cast<unsigned char>(character))); });
    return lower;
}

template <std::size_t Size> auto among(std::string_view name, const std::array<std::string_view, Size>& names) -> bool
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The value is a list parted by white space, so "chapter Footnotes" counts by its second word.
// Whole words are compared: "keynote" is no "note". A missing attribute marks nothing.
auto marksNote(const std::optional<std::string>& value) -> bool
{
    if (!value) {
        return false;
    }
    std::istringstream words(lowered(*value));
    std::string word;
    while (words >> word) {
        if (among(word, kNoteMarks)) {
            return true;
        }
    }
    return false;
}

auto isNote(const xmlNode* node) -> bool
{
    return marksNote(attributeValue(node, "type")) || marksNote(attributeValue(node, "role"));
}

// An entity reference left as it stood, which only an XHTML page without its DTD keeps.
void addEntity(const xmlNode* node, MarkupText& text)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libxml2's names are unsigned char
    const htmlEntityDesc* entity = htmlEntityLookup(node->name);
    // A name HTML does not know adds nothing, and the text goes on around it.
    if (entity == nullptr) {
        return;
    }
    // UTF-8 needs at most 4 bytes for a character, so 8 are ample. For &nbsp; the value 160
    // becomes the two bytes C2 A0, which MarkupText does not count as a space to collapse, so it
    // is kept.
    std::array<xmlChar, 8> bytes{};
    const int length = xmlCopyCharMultiByte(bytes.data(), static_cast<int>(entity->value));
    if (length > 0) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): back to the chars they are
        text.add(std::string_view(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length)));
    }
}

// Visits the children in document order and recurses into elements. The depth limit bounds the
// recursion on deeply nested pages; what lies below it is left out without an error.
void addChildren(const xmlNode* node, MarkupText& text, int depth)
{
    if (depth > kDeepestElement) {
        return;
    }
    for (const xmlNode* child = node->children; child != nullptr && !text.full(); child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libxml2's UTF-8
            text.add(child->content == nullptr ? std::string_view() : reinterpret_cast<const char*>(child->content));
            break;
        case XML_ENTITY_REF_NODE: addEntity(child, text); break;
        case XML_ELEMENT_NODE: {
            const std::string name = lowered(elementName(child));
            if (among(name, kLeftOut) || isNote(child)) {
                break;
            }
            const bool block = among(name, kBlocks);
            // Breaking on both sides keeps loose text apart from the block: <div>a<p>b</p>c</div>
            // gives the three paragraphs a, b and c.
            if (block) {
                text.endParagraph();
            }
            addChildren(child, text, depth + 1);
            if (block) {
                text.endParagraph();
            } else if (among(name, kCells)) {
                text.addSpace();
            }
            break;
        }
        default: break;
        }
    }
}

} // namespace

void addHtmlBody(_xmlNode* root, MarkupText& text)
{
    if (root == nullptr) {
        return;
    }
    // A tree without a body element is read from its root instead, so its text is not lost.
    xmlNode* body = findElement(root, "body");
    if (body != nullptr) {
        addChildren(body, text, 0);
    } else {
        addChildren(root, text, 0);
    }
    // Ends the page's last paragraph, so that the next page added to the same text does not run on
    // from it.
    text.endParagraph();
}

auto htmlTitle(_xmlNode* root) -> std::string
{
    // The title is looked for inside the head only, since an svg drawing in the body can hold a
    // title of its own.
    xmlNode* head = findElement(root, "head");
    xmlNode* title = head != nullptr ? findElement(head->children, "title") : nullptr;
    return title != nullptr ? collapsedSpaces(textContent(title)) : std::string();
}

} // namespace lamha
