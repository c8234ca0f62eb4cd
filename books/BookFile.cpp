/*
 * Loads a regular file into a string, or turns the reason it could not into an OpenProblem. The
 * same type and size test runs twice, first on the path and then on the open descriptor, and the
 * second result is the one that sizes the buffer. The read loop then goes by what read returns,
 * until the file ends or the limit is passed.
 */
#include "BookFile.h"

#include "BookOpening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

namespace lamha {
namespace {

// Closes the file however reading ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) { }
    // Neither copied nor moved: a second owner would close the same number twice, and by then it
    // could belong to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&&) = delete;
    auto operator=(const FileDescriptor&) -> FileDescriptor& = delete;
    auto operator=(FileDescriptor&&) -> FileDescriptor& = delete;
    ~FileDescriptor()
    {
        // A failed open leaves -1 here, and there is nothing to close.
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    [[nodiscard]] auto get() const -> int { return descriptor_; }

private:
    int descriptor_;
};

auto problemOfError(int error) -> OpenProblem
{
    switch (error) {
    case ENOENT:
    // A path such as a.txt/b, where a.txt is a plain file, gives ENOTDIR: nothing is there either.
    case ENOTDIR: return OpenProblem::NotFound;
    case EISDIR: return OpenProblem::NotAFile;
    default: return OpenProblem::NotReadable;
    }
}

auto problemOfType(const struct stat& status) -> std::optional<OpenProblem>
{
    if (!S_ISREG(status.st_mode)) {
        return OpenProblem::NotAFile;
    }
    if (static_cast<std::uint64_t>(status.st_size) > kMaximumBookBytes) {
        return OpenProblem::TooLarge;
    }
    return std::nullopt;
}

} // namespace

auto readBookFile(const std::filesystem::path& path) -> std::variant<std::string, OpenProblem>
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0) {
        return problemOfError(errno);
    }
    if (const auto problem = problemOfType(status)) {
        return *problem;
    }
    // O_NONBLOCK: should a FIFO have taken the file's place since, the open returns at once.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): open(2) is variadic
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // errno is still the one open set, since the constructor only stores the number.
    if (file.get() < 0) {
        return problemOfError(errno);
    }
    if (::fstat(file.get(), &status) != 0) {
        return OpenProblem::NotReadable;
    }
    if (const auto problem = problemOfType(status)) {
        return *problem;
    }
    // The size said at the start is only a hint: a file that grows while it is read is read to
    // the limit and refused past it.
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    constexpr std::size_t kChunk = std::size_t{1} << 20U;
    for (;;) {
        // Growing first keeps the count asked for above zero; a read of zero bytes returns 0 and
        // would pass for the end. A 10-byte file fills its 10 bytes, grows by a chunk, gets 0 and
        // stops with filled at 10.
        if (filled == bytes.size()) {
            if (bytes.size() >= kMaximumBookBytes + 1) {
                return OpenProblem::TooLarge;
            }
            // The buffer stops one byte past the limit: that byte stays unfilled for a file of
            // exactly the limit, and filling it proves the file too large.
            bytes.resize(std::min<std::size_t>(bytes.size() + kChunk, kMaximumBookBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            // A signal came before any byte was read; filled is unchanged, so the same read is
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno == EISDIR ? OpenProblem::NotAFile : OpenProblem::NotReadable;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > kMaximumBookBytes) {
        return OpenProblem::TooLarge;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace lamha
