#pragma once

#include "ChosenText.h"
#include "JournalKeeper.h"
#include "PassageSetChoice.h"

#include <cstddef>

namespace lamha {

// Set number set of the program's passages as the trainer's next run reads it under the
// learner's choice: its pages with or without vowel marks, from its first page. For the set
// read longest ago it carries what picks the set again after a run of it. The keeper must
// outlive what the trainer keeps of it.
auto chosenSetText(JournalKeeper& keeper, const PassageSetChoice& choice, std::size_t set) -> ChosenText;

// Gives choose the text of the learner's choice: the set chosen at once, or, for the set read
// longest ago, the set that the journal's runs say (setToRead), read on the keeper's thread;
// set 1 when the journal cannot be read. It never holds up the caller's thread.
void chooseSetText(JournalKeeper& keeper, const PassageSetChoice& choice, TextChoice choose);

} // namespace lamha
