#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lamha {

// What a look at the journal's bytes tells before SQLite opens it.
enum class FileShape : std::uint8_t {
    Missing,
    Empty, // a new database to SQLite
    Database, // begins with a database header that the file's length agrees with
    NotADatabase, // too short for a header, or another header
    Truncated, // a database header whose pages reach past the end of the file
    Unreadable, // it cannot be opened for reading; error says why
};

// Which file a name led to: a file moved to another name keeps it, a new file at the old name
// has another.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    auto operator==(const FileIdentity&) const -> bool = default;
};

struct FileState {
    FileShape shape = FileShape::Missing;
    int error = 0; // errno, for Unreadable
    FileIdentity identity; // of the file looked at, unless Missing or Unreadable
};

// Reads the first hundred bytes and the length, and nothing else. A header counts its pages
// only when its two version numbers agree, as SQLite's own rule has it; a file with a
// non-empty write-ahead log beside it is not judged by its length, since pages not yet copied
// back live in the log.
auto examineFile(const std::filesystem::path& file) -> FileState;

// The file the name leads to now; none when there is none.
auto identityOf(const std::filesystem::path& file) -> std::optional<FileIdentity>;

// Makes the folder and any missing folder above it, each readable by the user alone. Answers 0
// or the errno of the failure (ENOTDIR when a part of the path is something else).
auto makeFolder(const std::filesystem::path& folder) -> int;

// Renames a file without ever replacing one that has the new name. Answers 0 or the errno
// (EEXIST when the name is taken); ENOENT when there was nothing to move.
auto moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) -> int;

} // namespace lamha
