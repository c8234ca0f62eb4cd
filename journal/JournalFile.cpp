/*
 * Looks at the journal's file through plain system calls and changes only names and folders, never
 * the bytes in a file. The examination opens the file once and sorts it into a shape by tests that
 * run from cheap to detailed, each relying on those before it. The identity it reports is built by
 * the same helper as the lookup by name, so the two can be compared. The functions share no state,
 * and failures come back as errno values rather than exceptions from the system calls.
 */
#include "JournalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace lamha {
namespace {

constexpr std::size_t kHeaderLength = 100;
// The length is given because the magic ends in a NUL byte that belongs to it; taken as a plain C
// string it would stop at 15 bytes.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kChangeCounterOffset = 24;
constexpr std::size_t kPageCountOffset = 28;
constexpr std::size_t kVersionValidForOffset = 92;
constexpr unsigned kLeastPageSize = 512;
constexpr unsigned kLargestPageSize = 65536;
constexpr mode_t kUserOnly = 0700;

// Each step shifts the value up by a byte and adds the next: 0x10, 0x00 gives 4096. More than four
// bytes would push the first ones out of the result.
auto bigEndian(const std::array<unsigned char, kHeaderLength>& header, std::size_t offset, std::size_t bytes)
    -> std::uint32_t
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < bytes; ++index) {
        value = (value << 8U) | header.at(offset + index);
    }
    return value;
}

auto isDirectory(const std::filesystem::path& place) -> bool
{
    struct stat status { };
    return ::stat(place.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

auto identityIn(const struct stat& status) -> FileIdentity
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// A file that cannot be looked at counts as empty, so a missing log and an empty one are treated
// alike.
auto sizeOf(const std::filesystem::path& place) -> off_t
{
    struct stat status { };
    return ::stat(place.c_str(), &status) == 0 ? status.st_size : 0;
}

// Owns the descriptor, so every early return closes it. Copies are forbidden because two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) { }
    ~FileDescriptor()
    {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&&) = delete;
    auto operator=(const FileDescriptor&) -> FileDescriptor& = delete;
    auto operator=(FileDescriptor&&) -> FileDescriptor& = delete;

    [[nodiscard]] auto get() const -> int { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

auto examineFile(const std::filesystem::path& file) -> FileState
{
    const FileDescriptor descriptor(
        ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)); // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (descriptor.get() < 0) {
        // errno is copied into the answer before the descriptor's destructor runs.
        return {errno == ENOENT ? FileShape::Missing : FileShape::Unreadable, errno, {}};
    }
    struct stat status { };
    // Asks the open descriptor, not the name, so that size, identity and header belong to one file
    // even if the name is moved meanwhile.
    if (::fstat(descriptor.get(), &status) != 0) {
        return {FileShape::Unreadable, errno, {}};
    }
    const FileIdentity identity = identityIn(status);
    if (!S_ISREG(status.st_mode)) {
        return {FileShape::NotADatabase, 0, identity};
    }
    if (status.st_size == 0) {
        return {FileShape::Empty, 0, identity};
    }
    std::array<unsigned char, kHeaderLength> header{};
    std::size_t read = 0;
    // A read may deliver fewer bytes than asked for or be interrupted by a signal, so it goes on
    // until the header is full or the file ends.
    while (read < header.size()) {
        const ssize_t got = ::read(descriptor.get(), &header.at(read), header.size() - read);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {FileShape::Unreadable, errno, identity};
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    if (read < header.size() || std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) {
        return {FileShape::NotADatabase, 0, identity};
    }
    const std::uint32_t storedPageSize = bigEndian(header, kPageSizeOffset, 2);
    // Two bytes cannot hold 65536, so SQLite stores that size as 1.
    const std::uint32_t pageSize = storedPageSize == 1 ? kLargestPageSize : storedPageSize;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // not. This also keeps zero out of the division below.
    if (pageSize < kLeastPageSize || pageSize > kLargestPageSize || (pageSize & (pageSize - 1)) != 0) {
        return {FileShape::NotADatabase, 0, identity};
    }
    std::filesystem::path log = file;
    log += "-wal";
    if (sizeOf(log) > 0) {
        return {FileShape::Database, 0, identity};
    }
    const auto length = static_cast<std::uint64_t>(status.st_size);
    const bool countValid = bigEndian(header, kChangeCounterOffset, 4) == bigEndian(header, kVersionValidForOffset, 4);
    const std::uint64_t pages = bigEndian(header, kPageCountOffset, 4);
    // With pages of 4096 and a valid count of 3, a file of 8192 bytes is truncated, as 12288 are
    // needed; a longer file of whole pages passes. The product is taken in 64 bits, where it
    // cannot overflow.
    if (length % pageSize != 0 || (countValid && pages * pageSize > length)) {
        return {FileShape::Truncated, 0, identity};
    }
    return {FileShape::Database, 0, identity};
}

auto identityOf(const std::filesystem::path& file) -> std::optional<FileIdentity>
{
    struct stat status { };
    if (::stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return identityIn(status);
}

auto makeFolder(const std::filesystem::path& folder) -> int
{
    std::filesystem::path partial;
    // The path grows part by part: /a/b is tried as /, /a, then /a/b. Folders already there keep
    // their permissions.
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (isDirectory(partial)) {
            continue;
        }
        if (::mkdir(partial.c_str(), kUserOnly) != 0) {
            // Made meanwhile by another process, or there but something else.
            if (errno == EEXIST) {
                if (isDirectory(partial)) {
                    continue;
                }
                return ENOTDIR;
            }
            return errno;
        }
    }
    return 0;
}

auto moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) -> int
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // Only these two codes lead to the fallback; others, such as EEXIST, are final answers.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without that kind of rename: a second name, which fails when taken, then
    // the old name goes; the bytes stay under the new one.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (::unlink(from.c_str()) != 0) {
        // Saved first, since taking the new name back may change errno.
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

} // namespace lamha
