#pragma once

#include "CheckAvailability.h"

#include <QString>

namespace lamha {

// What the comprehension check's button says of itself, as its tool tip and its accessible
// description: what the check does when it can be taken, and otherwise why it cannot yet.
auto checkButtonHint(CheckAvailability availability) -> QString;

} // namespace lamha
