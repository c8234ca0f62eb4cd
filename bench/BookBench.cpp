// Opening books where the texts window meets them, on a worker thread: a 10 MiB Windows-1256
// text and a 20 MiB EPUB, each from its file to its text (openBook) and on to its pages
// (cutIntoPages), side by side with ICU alone decoding the same text's bytes (ucnv_toUChars).
// Each measure runs in a child process of its own, so that its peak resident memory (RSS) is
// its own; the figure is the median of the runs. Prints one line per figure, "name value".
// Usage: book_bench FOLDER RUNS   writes the two books into FOLDER, then measures them
#include "BookOpening.h"
#include "BookPages.h"
#include "Figures.h"
#include "Passages.h"
#include "WholeNumber.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unicode/ucnv.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTextBytes = std::size_t{10} << 20U;
constexpr std::size_t kEpubBytes = std::size_t{20} << 20U;
constexpr std::size_t kChapterBytes = std::size_t{512} << 10U;

// Converts UTF-16 to the named encoding. ICU calls do nothing once status holds a failure, so the
// one check after closing covers the opening and the conversion alike.
auto encoded(std::u16string_view text, const char* converterName) -> std::string
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &status);
    // Neither encoding used here needs more than three bytes for a UTF-16 unit, so four a unit
    // leaves room to spare.
    std::string bytes(text.size() * 4 + 4, '\0');
    const int32_t length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()), text.data(),
        static_cast<int32_t>(text.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status) != 0) {
        std::abort();
    }
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

// The six passages over and over, a paragraph each, to the size asked for.
auto passagesText(std::size_t bytesWanted, const char* converterName) -> std::string
{
    std::string bytes;
    for (std::size_t passage = 0; bytes.size() < bytesWanted; passage = (passage + 1) % lamha::kPassages.size()) {
        bytes += encoded(lamha::kPassages.at(passage), converterName);
        bytes += "\r\n";
    }
    // The loop stops at or past the wanted size, so this only ever cuts. In a one-byte encoding
    // such as windows-1256 the cut cannot split a character.
    bytes.resize(bytesWanted);
    return bytes;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are handed to the
    // system before a child opens the file.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An EPUB of chapters of the passages, stored unpacked (as many EPUBs store their pages), to
// 20 MiB; the chapters' UTF-8, for ICU alone.
auto writeEpub(const fs::path& path) -> std::string
{
    // Kept in the order of names below: the mimetype, which an EPUB has as its first entry, then
    // the container, then the package pushed once the manifest and spine are complete.
    std::vector<std::string> entries = {"application/epub+zip",
        "<?xml version=\"1.0\"?><container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
        "<rootfile full-path=\"content.opf\"/></rootfiles></container>"};
    std::string manifest;
    std::string spine;
    std::string chapters;
    // 20 MiB in chapters of 512 KiB makes 40 chapters.
    const std::size_t count = kEpubBytes / kChapterBytes;
    for (std::size_t chapter = 0; chapter < count; ++chapter) {
        const std::string id = "c" + std::to_string(chapter);
        manifest.append(R"(<item id=")").append(id).append(R"(" href=")").append(id);
        manifest.append(R"(.xhtml" media-type="application/xhtml+xml"/>)");
        spine.append(R"(<itemref idref=")").append(id).append(R"("/>)");
    }
    std::string page = R"(<?xml version="1.0" encoding="UTF-8"?><html xmlns="http://www.w3.org/1999/xhtml"><body>)";
    // Whole paragraphs are added until the chapter reaches its size, so each one, and the archive
    // with them, comes out slightly larger than the constants say.
    for (std::size_t passage = 0; page.size() < kChapterBytes; passage = (passage + 1) % lamha::kPassages.size()) {
        page += "<p>" + encoded(lamha::kPassages.at(passage), "UTF-8") + "</p>\n";
    }
    page += "</body></html>";
    entries.push_back("<package xmlns=\"http://www.idpf.org/2007/opf\"><metadata><title>كتاب</title></metadata>"
                      "<manifest>"
        + manifest + "</manifest><spine>" + spine + "</spine></package>");
    int error = 0;
    // ZIP_TRUNCATE drops the entries of a book left by an earlier run, which would otherwise stay
    // beside the new ones.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const std::vector<std::string> names = {"mimetype", "META-INF/container.xml", "content.opf"};
    for (std::size_t entry = 0; entry < names.size(); ++entry) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close. So
        // entries, and page below, must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entries[entry].data(), entries[entry].size(), 0);
        const zip_int64_t index = zip_file_add(archive, names[entry].c_str(), source, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    for (std::size_t chapter = 0; chapter < count; ++chapter) {
        zip_source_t* source = zip_source_buffer(archive, page.data(), page.size(), 0);
        const std::string name = "c" + std::to_string(chapter) + ".xhtml";
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        // All chapters share the one page. The joined copies are not a well-formed document, which
        // does not matter to a decoder that only converts bytes.
        chapters += page;
    }
    // The archive is written here, so a full disk or an unwritable folder shows up at this call.
    if (zip_close(archive) != 0) {
        std::abort();
    }
    return chapters;
}

// The cost of one run, or the medians of several. The time comes from the child through a pipe,
// the memory from the kernel when the child is reaped.
struct Measure {
    double milliseconds = 0;
    double peakMebibytes = 0;
};

// The work in a child of its own: its wall time, and its peak resident memory.
auto measured(const std::function<void()>& work) -> Measure
{
    std::array<int, 2> channel{};
    if (::pipe(channel.data()) != 0) {
        std::abort();
    }
    // The child is a fork without an exec, so it starts with what the parent holds in memory. The
    // process_alone figure shows what that costs with no work done.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The clock starts inside the child, which keeps the cost of the fork out of the time.
        const auto start = std::chrono::steady_clock::now();
        work();
        const double milliseconds
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Eight bytes fit a pipe in a single write. The child then leaves by _exit, so output
        // buffered in the parent before the fork is not printed a second time.
        if (::write(channel[1], &milliseconds, sizeof milliseconds) != sizeof milliseconds) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    Measure measure;
    // Waits until the child has written its time or ended. With the parent's write end closed, a
    // child that quits early, as failed work does through _Exit(2), gives end of file: the read
    // returns 0 and the benchmark aborts instead of printing a figure.
    if (::read(channel[0], &measure.milliseconds, sizeof measure.milliseconds) != sizeof measure.milliseconds) {
        std::abort();
    }
    ::close(channel[0]);
    int status = 0;
    // wait4 fills this for the one child it reaps. getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children so far, and a small run after a big one would show the big
    // one's memory.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): getrusage's own field, in KiB
    measure.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return measure;
}

// Runs the work in a fresh child each time, one after another, so runs do not compete with each
// other. At least one run is needed, which main checks.
auto median(const std::function<void()>& work, int runs) -> Measure
{
    std::vector<Measure> measures;
    measures.reserve(static_cast<std::size_t>(runs));
    for (int run = 0; run < runs; ++run) {
        measures.push_back(measured(work));
    }
    // Takes a pointer to a field and sorts that field alone, so the time and the memory may come
    // from different runs. Times of 12, 10 and 30 sort to 10, 12, 30 and index 1 gives 12; with an
    // even number of runs it is the upper of the two middle values.
    const auto middle = [&](auto field) {
        std::vector<double> values;
        values.reserve(measures.size());
        for (const Measure& measure : measures) {
            values.push_back(measure.*field);
        }
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    return {middle(&Measure::milliseconds), middle(&Measure::peakMebibytes)};
}

auto bytesOf(const fs::path& path) -> std::string
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Book to pages, as one piece of work for a child. Its figure less that of openOnly is roughly
// what cutting the pages costs.
void openToPages(const fs::path& path)
{
    auto opening = lamha::openBook(path);
    // The pointer looks into opening, which therefore has to outlive it. It is null when openBook
    // gave another alternative than a book.
    const auto* book = std::get_if<lamha::OpenedBook>(&opening);
    if (book == nullptr || lamha::cutIntoPages(book->text).empty()) {
        std::_Exit(2);
    }
}

void openOnly(const fs::path& path)
{
    if (!std::holds_alternative<lamha::OpenedBook>(lamha::openBook(path))) {
        std::_Exit(2);
    }
}

// The yardstick: reads the file and decodes it in one call. Reading is part of the timed work, as
// openBook also starts from the file.
void icuAlone(const fs::path& path, const char* converterName)
{
    const std::string bytes = bytesOf(path);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(converterName, &status);
    // Neither encoding used here gives more than one UTF-16 unit a byte, so this holds the whole
    // text and its terminator. For the 10 MiB text it takes 20 MiB, on top of the bytes still
    // held.
    std::u16string text(bytes.size() + 1, u'\0');
    ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()), bytes.data(),
        static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status) != 0) {
        std::_Exit(2);
    }
}

// Gives each measure two lines, such as text_open_book_ms and text_open_book_peak_rss_mib.
void print(std::string_view name, const Measure& measure)
{
    lamha::bench::printFigure(std::string(name) + "_ms", measure.milliseconds, 1);
    lamha::bench::printFigure(std::string(name) + "_peak_rss_mib", measure.peakMebibytes, 1);
}

} // namespace

auto main(int argc, char** argv) -> int
{
    // The second argument is read only when the count of arguments is right; otherwise runs stays
    // empty and the usage is shown.
    const auto runs = argc == 3 ? lamha::bench::wholeNumber<int>(argv[2]) : std::nullopt;
    if (!runs || *runs < 1) {
        std::cerr << "usage: book_bench FOLDER RUNS\n";
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    const fs::path text = folder / "book-1256.txt";
    const fs::path epub = folder / "book.epub";
    const fs::path chapters = folder / "book-chapters.xhtml";
    // Both books are written before the first measure. Their contents are temporaries, gone by the
    // end of these statements, so the children do not inherit them.
    writeFile(text, passagesText(kTextBytes, "windows-1256"));
    writeFile(chapters, writeEpub(epub));
    lamha::bench::printFigure("text_file_mib", static_cast<double>(fs::file_size(text)) / (1 << 20), 1);
    lamha::bench::printFigure("epub_file_mib", static_cast<double>(fs::file_size(epub)) / (1 << 20), 1);
    // The floor to compare the peaks below with: a child that does nothing.
    print("process_alone", median([] {}, *runs));
    print("text_open_book", median([&] { openOnly(text); }, *runs));
    print("text_open_and_pages", median([&] { openToPages(text); }, *runs));
    print("text_icu_alone", median([&] { icuAlone(text, "windows-1256"); }, *runs));
    print("epub_open_book", median([&] { openOnly(epub); }, *runs));
    print("epub_open_and_pages", median([&] { openToPages(epub); }, *runs));
    // Decodes the chapters' UTF-8 with its markup, from a plain file, so unpacking the archive and
    // parsing the pages are not in this figure.
    print("epub_icu_alone_on_its_pages", median([&] { icuAlone(chapters, "UTF-8"); }, *runs));
    return 0;
}
