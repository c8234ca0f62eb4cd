#pragma once

#include "BookReader.h"
#include "ChosenText.h"
#include "JournalKeeper.h"

#include <filesystem>
#include <memory>

namespace lamha {

// A text from a file as the trainer's next run reads it: from firstPage, and, after each run of
// it, the place reached kept on the shelf with the moment it was read, the page the run after
// starts on answered. The keeper must outlive what the trainer keeps of it: the trainer's window
// owns both.
auto chosenFileText(JournalKeeper& keeper, const std::filesystem::path& file, std::shared_ptr<const PageSource> source,
    std::size_t firstPage) -> ChosenText;

// The text the user chose for the next start, read again when the program starts: the text
// kept under the choice, read from its file off the window's thread, and given to choose at its
// place when its bytes are those kept; or the set of the program's passages kept, with the vowel
// marks kept (the set read longest ago worked out from the journal's runs). Set 1 as written, a
// file gone, changed or unreadable give nothing: the trainer then reads set 1, and the texts
// window tells the file's state when opened.
void restoreChosenText(JournalKeeper& keeper, BookReader reader, TextChoice choose);

} // namespace lamha
