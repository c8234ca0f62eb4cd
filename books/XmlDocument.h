#pragma once

#include "OpenProblem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace lamha {

// How deep the readers of a document go: markup nested deeper is no book's, and its text is
// left out rather than read by a recursion that long.
constexpr int kDeepestElement = 256;

// A document parsed by libxml2 from untrusted bytes, without the network, without loading a
// DTD or any external entity (the loader refuses every one), without substituting entities and
// within libxml2's own limits (no XML_PARSE_HUGE). A document that declares entities of its own
// is refused as Damaged before it is parsed: no book needs them, and they are how a small file
// grows into gigabytes ("billion laughs").
class XmlDocument {
public:
    // XML (an EPUB's package and pages, a Word or OpenDocument part), in the encoding it
    // declares, or in UTF-8 whatever it declares when the caller has decoded it already.
    enum class Input : std::uint8_t { AsDeclared, Utf8 };
    static auto parseXml(std::string_view bytes, Input input = Input::AsDeclared)
        -> std::variant<XmlDocument, OpenProblem>;
    // HTML as browsers take it, in UTF-8, recovering from broken markup.
    static auto parseHtml(std::string_view utf8) -> std::variant<XmlDocument, OpenProblem>;

    [[nodiscard]] auto root() const -> _xmlNode*;

private:
    struct Freer {
        void operator()(_xmlDoc* document) const;
    };
    explicit XmlDocument(_xmlDoc* document) : document_(document) { }

    std::unique_ptr<_xmlDoc, Freer> document_;
};

// The local name of an element ("p" for <w:p>), or "" for any other node.
auto elementName(const _xmlNode* node) -> std::string_view;
// The namespace of an element, "" without one.
auto namespaceOf(const _xmlNode* node) -> std::string_view;
// The value of an element's attribute by its local name, in any namespace or none.
auto attributeValue(const _xmlNode* node, std::string_view localName) -> std::optional<std::string>;
// The text of an element and everything under it, entities left out.
auto textContent(const _xmlNode* node) -> std::string;
// The first element with the local name among node, its following siblings and everything
// under them, depth first.
auto findElement(_xmlNode* node, std::string_view localName) -> _xmlNode*;
// Every element with the local name under node (node included), in document order.
auto findElements(_xmlNode* node, std::string_view localName) -> std::vector<_xmlNode*>;

} // namespace lamha
