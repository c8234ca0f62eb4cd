#pragma once

#include "Journal.h"
#include "JournalProblem.h"
#include "RecordedAt.h"
#include "ShelvedText.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lamha {

// The texts the user opened from files, kept in the journal's file beside the runs (the table
// texts), one for each path. It works through the journal, so a text is kept as a run is: in a
// transaction of its own, in a file brought up to date or set aside when damaged. A value the
// table refuses (an empty path or encoding, a fingerprint that is not 16 hex digits, no pages,
// a place past the last page) keeps nothing and answers the problem.
//
// It does not read, check or touch the files themselves: the window does.
class TextShelf {
public:
    explicit TextShelf(Journal& journal) : journal_(journal) { }

    // Every text kept, the one read last first, then those never read, the one opened last first.
    auto texts() -> JournalOutcome<std::vector<ShelvedText>>;
    // Keeps a text: a new one, or in place of the one kept for its path, every field as given.
    auto remember(const ShelvedText& text) -> JournalOutcome<bool>;
    // The page the next run of the text starts on; the value says whether the shelf had it.
    auto movePlace(const std::filesystem::path& path, std::int64_t place) -> JournalOutcome<bool>;
    // A run read the text: when, and the page the next one starts on.
    auto markRead(const std::filesystem::path& path, RecordedAt when, std::int64_t place) -> JournalOutcome<bool>;
    // Forgets the text; the file stays as it is. The value says whether the shelf had it.
    auto remove(const std::filesystem::path& path) -> JournalOutcome<bool>;

private:
    Journal& journal_;
};

} // namespace lamha
