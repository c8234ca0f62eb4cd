/*
 * Takes the lock on a descriptor of the folder itself and gives it up by closing that descriptor.
 */
#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace lamha {

FolderLock::FolderLock(const std::filesystem::path& folder, LockKind kind)
    : descriptor_(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) // NOLINT(cppcoreguidelines-pro-type-vararg)
{
    if (descriptor_ < 0) {
        return;
    }
    const int operation = kind == LockKind::Shared ? LOCK_SH : LOCK_EX;
    // A signal caught during the wait ends flock with EINTR, so the call is made again.
    while (::flock(descriptor_, operation) != 0 && errno == EINTR) { }
}

FolderLock::~FolderLock()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

} // namespace lamha
