#pragma once

#include "ExtractedText.h"

namespace lamha {

class ZipArchive;

// The text of a Word document (.docx, Office Open XML): the main part that [Content_Types].xml
// names, its paragraphs in order with text boxes; deleted revisions, field codes, the
// fallback copies of alternate content, and the notes, headers, footers and comments (parts of
// their own) left out; a tab is a space, a line break ends a paragraph. The title from
// docProps/core.xml.
auto readWordDocument(ZipArchive& archive) -> Extraction;

} // namespace lamha
