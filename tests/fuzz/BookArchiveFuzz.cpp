// Feeds each reader of a book's archive (EPUB, Word, OpenDocument) an archive made of the
// fuzzer's bytes: the first byte picks the reader, the rest is the XML of the part it reads
// first (an EPUB's page, the Word document, the OpenDocument content), set in an archive that
// holds every other part a book needs. Raw bytes go to the archive's detection too, so that a
// zip that libzip half reads is tried as well. Nothing may crash, hang or leak.
#include "EpubBook.h"
#include "FormatDetection.h"
#include "OpenDocumentBook.h"
#include "WordBook.h"
#include "ZipArchive.h"

#include <zip.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip archive of the entries, made in memory by libzip.
auto archiveOf(const Entries& entries) -> std::string
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        std::abort();
    }
    for (const auto& [name, content] : entries) {
        zip_source_t* part = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    std::string bytes;
    zip_stat_t status;
    if (zip_source_stat(buffer, &status) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(status.size);
        const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
        bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

const std::string kContainer
    = "<?xml version=\"1.0\"?><container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
      "<rootfiles><rootfile full-path=\"content.opf\"/></rootfiles></container>";
const std::string kPackage = "<package xmlns=\"http://www.idpf.org/2007/opf\"><metadata><title>t</title></metadata>"
                             "<manifest><item id=\"a\" href=\"a.xhtml\" media-type=\"application/xhtml+xml\"/>"
                             "</manifest><spine><itemref idref=\"a\"/></spine></package>";
const std::string kWordTypes
    = "<Types><Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-"
      "officedocument.wordprocessingml.document.main+xml\"/></Types>";

} // namespace

extern "C" auto LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) -> int
{
    if (size == 0) {
        return 0;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the fuzzer's bytes as chars
    const std::string part(reinterpret_cast<const char*>(data) + 1, size - 1);
    static_cast<void>(lamha::detectFormat(std::string_view(part), "fuzzed.epub"));
    std::string bytes;
    switch (data[0] % 3) {
    case 0:
        bytes = archiveOf({{"mimetype", "application/epub+zip"}, {"META-INF/container.xml", kContainer},
            {"content.opf", kPackage}, {"a.xhtml", part}});
        break;
    case 1: bytes = archiveOf({{"[Content_Types].xml", kWordTypes}, {"word/document.xml", part}}); break;
    default: bytes = archiveOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", part}}); break;
    }
    auto opened = lamha::ZipArchive::open(bytes);
    auto* archive = std::get_if<lamha::ZipArchive>(&opened);
    if (archive == nullptr) {
        std::abort(); // libzip reads what libzip wrote
    }
    switch (data[0] % 3) {
    case 0: static_cast<void>(lamha::readEpub(*archive)); break;
    case 1: static_cast<void>(lamha::readWordDocument(*archive)); break;
    default: static_cast<void>(lamha::readOpenDocumentText(*archive)); break;
    }
    return 0;
}
