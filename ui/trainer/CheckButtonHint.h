#pragma once

#include "CheckAvailability.h"
#include "MessageText.h"

#include <QString>

namespace lamha {

// What the comprehension check's button says of itself, as its tool tip and its accessible
// description: what the check does when it can be taken, and otherwise why it cannot yet.
auto checkButtonHint(CheckAvailability availability) -> QString;

// The box the check's button opens when the check cannot be taken yet: the same reason, where a
// keyboard user, who never sees a tool tip, reads it. The button stays active for that: an
// inactive one is skipped by Tab and tells nobody why.
auto checkRefusal(CheckAvailability availability) -> MessageText;

} // namespace lamha
