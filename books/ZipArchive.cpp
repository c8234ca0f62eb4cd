#include "ZipArchive.h"

#include <zip.h>

namespace lamha {

void ZipArchive::Closer::operator()(zip* archive) const
{
    zip_discard(archive);
}

auto ZipArchive::open(std::string_view bytes) -> std::variant<ZipArchive, OpenProblem>
{
    zip_error_t error;
    zip_error_init(&error);
    // The source only reads the bytes (freep 0): they stay the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return OpenProblem::Damaged;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source);
        return OpenProblem::Damaged;
    }
    return ZipArchive(archive);
}

auto ZipArchive::contains(std::string_view name) const -> bool
{
    return zip_name_locate(archive_.get(), std::string(name).c_str(), 0) >= 0;
}

auto ZipArchive::anyEncrypted() const -> bool
{
    const zip_int64_t entries = zip_get_num_entries(archive_.get(), 0);
    for (zip_int64_t entry = 0; entry < entries; ++entry) {
        zip_stat_t status;
        if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(entry), 0, &status) == 0
            && (status.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && status.encryption_method != ZIP_EM_NONE) {
            return true;
        }
    }
    return false;
}

auto ZipArchive::read(std::string_view name) -> std::variant<std::string, OpenProblem>
{
    const zip_int64_t index = zip_name_locate(archive_.get(), std::string(name).c_str(), 0);
    if (index < 0) {
        return OpenProblem::NotFound;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t status;
    if (zip_stat_index(archive_.get(), entry, 0, &status) != 0 || (status.valid & ZIP_STAT_SIZE) == 0) {
        return OpenProblem::Damaged;
    }
    if ((status.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && status.encryption_method != ZIP_EM_NONE) {
        return OpenProblem::Encrypted;
    }
    if (status.size > kMaximumEntryBytes || status.size > kMaximumUnpackedBytes - unpacked_) {
        return OpenProblem::ArchiveTooLarge;
    }
    zip_file_t* file = zip_fopen_index(archive_.get(), entry, 0);
    if (file == nullptr) {
        return zip_error_code_zip(zip_get_error(archive_.get())) == ZIP_ER_NOPASSWD ? OpenProblem::Encrypted
                                                                                    : OpenProblem::Damaged;
    }
    // One byte more than declared is room enough to find out the declaration was false.
    std::string bytes(static_cast<std::size_t>(status.size) + 1, '\0');
    std::size_t filled = 0;
    bool failed = false;
    while (filled < bytes.size()) {
        const zip_int64_t got = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    zip_fclose(file);
    if (filled > status.size) {
        return OpenProblem::ArchiveTooLarge;
    }
    if (failed || filled != status.size) {
        return OpenProblem::Damaged;
    }
    bytes.resize(filled);
    unpacked_ += filled;
    return bytes;
}

} // namespace lamha
