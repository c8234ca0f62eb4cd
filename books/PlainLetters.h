#pragma once

#include <string>

namespace lamha {

// Turns Arabic presentation forms (U+FB50–U+FDFF, U+FE70–U+FEFE: the shaped glyphs that old
// code pages such as IBM864 and some PDFs' copies store) back into the plain letters they are
// shapes of, by their compatibility decomposition (NFKC): "ﻻ" becomes "لا", "ﺍ" becomes
// "ا". A mark's isolated form becomes the mark alone, without the space its decomposition puts
// before it, so that it stays with its word. Nothing else of the text changes, and a text
// without such forms is not copied.
void turnPresentationFormsIntoLetters(std::u16string& text);

} // namespace lamha
