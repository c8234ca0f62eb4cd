#pragma once

#include "ExtractedText.h"

namespace lamha {

class ZipArchive;

// The text of an OpenDocument text (.odt): content.xml's body, its paragraphs and headings in
// order; footnotes and endnotes (text:note), comments, tracked deletions and generated indexes
// left out; text:s and text:tab are spaces, text:line-break ends a paragraph. The title from
// meta.xml. A document saved with a password (its manifest holds encryption data) is Encrypted.
auto readOpenDocumentText(ZipArchive& archive) -> Extraction;

} // namespace lamha
