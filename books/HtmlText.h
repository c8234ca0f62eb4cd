#pragma once

#include "MarkupText.h"

#include <string>

struct _xmlNode;

namespace lamha {

// Adds the body of an HTML or XHTML page to text, in reading order: block elements (p, div,
// headings, list items, table rows, br…) end paragraphs; script, style, the head, navigation,
// ruby annotations and notes (footnotes, endnotes and their references, marked by epub:type or
// role) are left out. An entity that no DTD was loaded for (XHTML's &nbsp;) is read by its
// HTML name.
void addHtmlBody(_xmlNode* root, MarkupText& text);

// The text of the page's <title>, spaces collapsed; "" without one.
auto htmlTitle(_xmlNode* root) -> std::string;

} // namespace lamha
