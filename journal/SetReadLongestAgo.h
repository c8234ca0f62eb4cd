#pragma once

#include "JournalEntry.h"
#include "PassageSetChoice.h"
#include "TextIdentity.h"

#include <cstddef>
#include <span>

namespace lamha {

// Of the sets of passages offered (their identities, in the order the learner sees them), the
// one to read next when the learner leaves the choice to the program: a set no run has read
// yet, the first such in the order; when every set has been read, the one whose newest run is
// the oldest. A run read a set when its text was of the built-in kind with that set's
// fingerprint, however far it went and however it was shown; runs of the user's own texts
// count for none. The value is the set's place in the span, from 0. Throws
// std::invalid_argument when no set is offered.
//
// Example: sets A, B, C; runs oldest first A, C, A: B was never read, so B (1). Runs B, C, A:
// B (1) again, read longest ago. Runs C, A, B, C: A (0).
//
// The runs are oldest first, as the journal reads them; the walk goes from the newest back and
// stops once every set has been met.
auto setReadLongestAgo(std::span<const JournalEntry> oldestFirst, std::span<const TextIdentity> sets) -> std::size_t;

// The number of the program's set a run reads under the learner's choice, from 1: the set
// chosen, or the one of the program's sets read longest ago by the runs given.
//
// Example: {SetReadLongestAgo}, runs of sets 1 and 2 only: 3.
auto setToRead(const PassageSetChoice& choice, std::span<const JournalEntry> oldestFirst) -> std::size_t;

} // namespace lamha
