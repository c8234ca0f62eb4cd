#pragma once

#include "CompanionWindows.h"

namespace lamha {

// The check and the progress window as the program opens them from the trainer's window: the
// comprehension check's dialog and the progress window over the trainer's journal.
auto boundCompanionWindows() -> CompanionWindows;

} // namespace lamha
