#pragma once

#include "ExtractedText.h"

#include <string_view>

namespace lamha {

class ZipArchive;

// The text of an EPUB (2 or 3): its pages in the spine's order (those marked linear="no", the
// notes and asides a reader shows only when asked, left out), each read as XHTML, or as HTML
// when it is not well-formed; the title from the package's dc:title. A book under DRM (an
// encryption.xml that encrypts more than fonts, or a rights.xml) is Encrypted.
auto readEpub(ZipArchive& archive) -> Extraction;

} // namespace lamha
