#pragma once

#include "CompanionWindows.h"

namespace lamha {

// The companions as the program opens them from the trainer's window: the comprehension check's
// dialog, and the progress window and the texts window over the trainer's journal.
auto boundCompanionWindows() -> CompanionWindows;

} // namespace lamha
