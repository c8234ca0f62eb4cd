#pragma once

#include "OpenProblem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct zip;

namespace lamha {

// The most bytes one entry of a book's archive, and all the entries read from it together, may
// unpack to. A book's text is at most kMaximumTextUnits; its markup a few times that.
constexpr std::uint64_t kMaximumEntryBytes = std::uint64_t{256} * 1024 * 1024;
constexpr std::uint64_t kMaximumUnpackedBytes = std::uint64_t{512} * 1024 * 1024;

// A zip archive held in memory (an EPUB, a Word or OpenDocument file), read with libzip. It
// does not trust the archive: an entry is read only up to what its directory declares and to
// the limits above, and one that unpacks to more is refused (ArchiveTooLarge) rather than
// unpacked; an entry under a password is Encrypted, a bad checksum or a broken stream Damaged.
// It keeps a view of the bytes, which must outlive it.
class ZipArchive {
public:
    // The archive in bytes, or Damaged when they are no zip archive libzip can read.
    static auto open(std::string_view bytes) -> std::variant<ZipArchive, OpenProblem>;

    ZipArchive(const ZipArchive&) = delete;
    ZipArchive(ZipArchive&&) noexcept = default;
    auto operator=(const ZipArchive&) -> ZipArchive& = delete;
    auto operator=(ZipArchive&&) noexcept -> ZipArchive& = default;
    ~ZipArchive() = default;

    [[nodiscard]] auto contains(std::string_view name) const -> bool;
    // The entry's bytes, unpacked; NotFound when the archive has no such entry.
    auto read(std::string_view name) -> std::variant<std::string, OpenProblem>;
    // Whether any entry is under a password.
    [[nodiscard]] auto anyEncrypted() const -> bool;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    explicit ZipArchive(zip* archive) : archive_(archive) { }

    std::unique_ptr<zip, Closer> archive_;
    std::uint64_t unpacked_ = 0;
};

} // namespace lamha
