#pragma once

#include <cstdint>
#include <string>

namespace lamha {

// Where the text of a run came from: the passages the trainer brings, a text the user typed
// or pasted into the reading box while the run went on, or a book opened from a file.
enum class TextSource : std::uint8_t { BuiltInPassages, OwnText, FileText };

// What a text says of itself, so that a journal and a check can name what a run read without
// keeping the text: its kind, a title a person recognises, a fingerprint that tells two texts
// apart, and how many pages it has.
//
// Example: the built-in passages are {BuiltInPassages, "صحبة الكتاب", "…16 hex digits…", 6}.
struct TextIdentity {
    TextSource kind = TextSource::BuiltInPassages;
    std::u16string title;
    std::string fingerprint;
    std::int64_t pageCount = 0;

    auto operator==(const TextIdentity&) const -> bool = default;
};

} // namespace lamha
