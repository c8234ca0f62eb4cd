#pragma once

#include "Journal.h"
#include "JournalProblem.h"
#include "RecordedAt.h"
#include "ShelvedText.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace lamha {

// The texts the user opened from files, kept in the journal's file beside the runs (the table
// texts), one for each path. It works through the journal, so a text is kept as a run is: in a
// transaction of its own, in a file brought up to date or set aside when damaged. A value the
// table refuses (an empty path or encoding, a fingerprint that is not 16 hex digits, no pages,
// a place past the last page) keeps nothing and answers the problem.
//
// It does not read, check or touch the files themselves: the window does.

// How a text just opened from its file stands to the texts kept.
enum class Reopening : std::uint8_t {
    New, // no text was kept for it
    Unchanged, // kept for its path with the same bytes
    Changed, // kept for its path, but the file's bytes are others now
    Moved, // kept for another path, whose file is gone, with the same bytes
};

struct Shelving {
    Reopening reopening = Reopening::New;
    ShelvedText kept; // as the shelf now keeps it
};

class TextShelf {
public:
    explicit TextShelf(Journal& journal) : journal_(journal) { }

    // Every text kept, the one read last first, then those never read, the one opened last first.
    auto texts() -> JournalOutcome<std::vector<ShelvedText>>;
    // Keeps a text: a new one, or in place of the one kept for its path, every field as given.
    auto remember(const ShelvedText& text) -> JournalOutcome<bool>;
    // Keeps a text just opened from its file (its place and last reading as given are not
    // looked at). The same bytes at the same path keep the place reached, on the last page when
    // the text has fewer pages now (read in another encoding), and the last reading; other bytes
    // start again at the first page. Bytes new to the path but kept for a path whose file is gone
    // (fileExists says no) are that text moved: it takes that one's place and
    // reading, and that one is forgotten.
    auto shelveOpened(const ShelvedText& opened, const std::function<bool(const std::filesystem::path&)>& fileExists)
        -> JournalOutcome<Shelving>;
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
