#pragma once

#include "BookFormat.h"
#include "OpenProblem.h"

#include <filesystem>
#include <string_view>
#include <variant>

namespace lamha {

// The format of a file, told by its bytes before its name: a PDF is PortableDocument; a zip
// archive is an EPUB, a Word document or an OpenDocument text by its mimetype entry or its
// [Content_Types].xml, and any other archive (a spreadsheet, a presentation) an unsupported
// format; an OLE compound file holding an EncryptedPackage is a Word document under a password
// (Encrypted), any other (an old .doc or .xls) unsupported; an image or another known binary
// format is unsupported. Anything else is text: HTML when its name ends in .html, .htm, .xhtml
// or .xht, else plain text, which the caller may still find to start as HTML.
auto detectFormat(std::string_view bytes, const std::filesystem::path& path) -> std::variant<BookFormat, OpenProblem>;

// Whether decoded text starts as an HTML page does: <!DOCTYPE html, <html, or an XML
// declaration followed by one of them, after spaces.
auto startsAsHtml(std::u16string_view text) -> bool;

} // namespace lamha
