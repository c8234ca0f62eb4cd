// Feeds arbitrary bytes, as HTML and as XHTML, to the reader of a page's body and title:
// nothing crashes, hangs or leaks, whatever the markup.
#include "HtmlText.h"
#include "MarkupText.h"
#include "XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

extern "C" auto LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) -> int
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the fuzzer's bytes as chars
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = [](const std::variant<lamha::XmlDocument, lamha::OpenProblem>& parsed) {
        if (const auto* document = std::get_if<lamha::XmlDocument>(&parsed)) {
            lamha::MarkupText text;
            lamha::addHtmlBody(document->root(), text);
            static_cast<void>(text.take());
            static_cast<void>(lamha::htmlTitle(document->root()));
        }
    };
    read(lamha::XmlDocument::parseHtml(bytes));
    read(lamha::XmlDocument::parseXml(bytes));
    return 0;
}
