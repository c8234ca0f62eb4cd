#pragma once

#include "PassageSetChoice.h"
#include "TextIdentity.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace lamha {

// Of the sets of passages offered (their identities, in the order the learner sees them), the
// one to read next when the learner leaves the choice to the program: a set no run has read
// yet, the first such in the order; when every set has been read, the one whose newest run is
// the oldest. The sets read are given by their fingerprints, in the order of their newest runs,
// newest first, as Journal::readNewestFirst gives them for the runs of the built-in kind
// (however far a run went and however it was shown); a fingerprint of no set offered counts
// for none. The value is the set's place in the span, from 0. Throws std::invalid_argument when
// no set is offered.
//
// Example: sets A, B, C; read newest first A, C: B was never read, so B (1). Read A, C, B: B
// (1) again, read longest ago. Read C, B, A: A (0).
auto setReadLongestAgo(std::span<const std::string> readNewestFirst, std::span<const TextIdentity> sets) -> std::size_t;

// The identities of the program's sets, in the order the learner sees them.
auto programSets() -> std::vector<TextIdentity>;

// The number of the program's set a run reads under the learner's choice, from 1: the set
// chosen, or the one of the program's sets read longest ago by the fingerprints given, newest
// first, as setReadLongestAgo takes them.
//
// Example: {SetReadLongestAgo}, sets 2 and 1 read: 3.
auto setToRead(const PassageSetChoice& choice, std::span<const std::string> readNewestFirst) -> std::size_t;

} // namespace lamha
