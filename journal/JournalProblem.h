#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lamha {

// What kept the journal from doing what it was asked, or what it had to do first.
enum class JournalFailure : std::uint8_t {
    FolderNotCreatable, // its folder is missing and cannot be made (or the place names no folder)
    NotWritable, // the folder or the file cannot be written
    DiskFull, // no room is left to write in (a full disk, a quota, a file size limit)
    NotADatabase, // the file holds something else
    Truncated, // the file is shorter than the database it begins
    Corrupt, // the file is a database with damaged pages
    Locked, // another process held the file locked for longer than the journal waits
    NewerVersion, // a newer version of the program wrote the file; it is left as it is
    NotAJournal, // the file is another program's database; it is left as it is
    InputOutput, // reading or writing failed for another reason
};

// Whether the failure is the file's own damage: then the file is set aside, never mended.
constexpr auto isDamage(JournalFailure failure) -> bool
{
    return failure == JournalFailure::NotADatabase || failure == JournalFailure::Truncated
        || failure == JournalFailure::Corrupt;
}

// One thing the user should be told about the journal. For a damaged file, setAsideAs names
// where the file was moved, when it could be; a fresh journal was then started in its place.
struct JournalProblem {
    JournalFailure failure = JournalFailure::InputOutput;
    std::filesystem::path file;
    std::filesystem::path setAsideAs;

    auto operator==(const JournalProblem&) const -> bool = default;
};

// The answer of a journal operation: its value when it was done, and a problem to tell the
// user of, when it failed or when a damaged file had to be set aside before it could be done.
template <typename Value> struct JournalOutcome {
    std::optional<Value> value;
    std::optional<JournalProblem> problem;

    [[nodiscard]] auto done() const -> bool { return value.has_value(); }
};

} // namespace lamha
