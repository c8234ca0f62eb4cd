#pragma once

#include "RecordedAt.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lamha {

// A text the user opened from a file, as the journal keeps it: where the file is, what tells it
// again (the size and fingerprint of its bytes) and how it was read, and how far the user has
// read in it. Never its words: the file is read again each time the text is read.
//
// Example: {"/home/hoda/كتب/الأيام.txt", u"الأيام", "windows-1256", 412300, "…16 hex digits…",
// 412, 37, {{1714727600, 10800}}}: the next run starts on its 38th page of 412.
struct ShelvedText {
    std::filesystem::path path;
    std::u16string title;
    std::string encoding; // the word its reader gives the encoding its bytes were read in
    std::uint64_t byteSize = 0;
    std::string fingerprint;
    std::int64_t pageCount = 0;
    std::int64_t placeReached = 0; // the page the next run starts on, 0 for the first
    std::optional<RecordedAt> lastRead; // none until a run has read it

    auto operator==(const ShelvedText&) const -> bool = default;
};

} // namespace lamha
