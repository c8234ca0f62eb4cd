#pragma once

#include <cstdint>
#include <filesystem>

namespace lamha {

enum class LockKind : std::uint8_t { Shared, Exclusive };

// A lock on the journal's folder, held while the object lives, that every process using the
// journal takes: shared while it opens a connection, exclusive while it sets a damaged file
// aside. No connection is then opened on a file halfway through being moved, which would make
// its log and shared memory anew under the journal's name, beside the fresh journal to come.
// It is flock(2) on the folder, apart from the locks SQLite takes on the files, and it waits
// until the other holders are done. When the folder cannot be opened, nothing is locked.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& folder, LockKind kind);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock(FolderLock&&) = delete;
    auto operator=(const FolderLock&) -> FolderLock& = delete;
    auto operator=(FolderLock&&) -> FolderLock& = delete;

private:
    int descriptor_;
};

} // namespace lamha
