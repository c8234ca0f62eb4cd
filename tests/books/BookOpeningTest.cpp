/*
 * Opens book files through openBook and checks the answer, which holds either an OpenedBook or an
 * OpenProblem. Three tables drive most of it: golden rows compare a whole opened book with an
 * expected text, guess rows compare only the detected encoding, and refusal rows name the problem
 * a file must give. The single tests cover a chosen encoding, previews, page cutting, and files
 * that a fixture cannot hold, such as a FIFO or a locked file, which are made in a temporary
 * folder. Expected texts are decoded by utf8File here, so the reader under test does not judge
 * itself.
 */
#include "BookOpening.h"
#include "BookPages.h"
#include "ChildProcess.h"
#include "CountWords.h"
#include "FileText.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace lamha {
namespace {

// The files made by make-fixtures.py when the tests are built.
const std::filesystem::path kFixtures = LAMHA_BOOK_FIXTURES;

// Decodes by the lead byte alone: below 0x80 it is one byte, below 0xE0 two, otherwise three. A
// character past U+FFFF would need four bytes and a surrogate pair, so it must not appear in an
// expected text.
auto utf8File(const std::filesystem::path& file) -> std::u16string
{
    // Binary mode keeps CR LF as it stands in the file; the line ends are part of the comparison.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::u16string text;
    // The expected texts are UTF-8 of the Basic Multilingual Plane: two or three bytes a letter.
    for (std::size_t index = 0; index < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        // Gives the six payload bits of a continuation byte. The mask also drops the high bits
        // that sign extension adds where char is signed.
        const auto next = [&](std::size_t offset) { return static_cast<unsigned>(bytes[index + offset]) & 0x3FU; };
        if (lead < 0x80U) {
            text += static_cast<char16_t>(lead);
            index += 1;
        } else if (lead < 0xE0U) {
            // For ص, the bytes D8 B5: 0xD8 & 0x1F is 0x18, shifted by six it is 0x600, and 0x35
            // from the second byte makes U+0635.
            text += static_cast<char16_t>(((lead & 0x1FU) << 6U) | next(1));
            index += 2;
        } else {
            // For the right-to-left mark, the bytes E2 80 8F: 2 shifted by twelve is 0x2000, the
            // middle byte adds 0, and the last adds 0x0F, which makes U+200F.
            text += static_cast<char16_t>(((lead & 0x0FU) << 12U) | (next(1) << 6U) | next(2));
            index += 3;
        }
    }
    return text;
}

// Unwraps an opening that the test expects to succeed. A fatal assertion cannot be used in a
// function that returns a value, so a refusal is recorded as a failure and an empty book is
// returned; the caller runs on, and its own expectations may then fail as well.
auto opened(BookOpening opening) -> OpenedBook
{
    if (const auto* problem = std::get_if<OpenProblem>(&opening)) {
        ADD_FAILURE() << "refused with problem " << static_cast<int>(*problem);
        return {};
    }
    // The opening was taken by value, so the book can be moved out of it without copying its text.
    return std::move(std::get<OpenedBook>(opening));
}

// One file and what opening it must give. The file and expected names are relative to kFixtures.
struct GoldenCase {
    const char* name;
    const char* file;
    BookFormat format;
    TextEncoding encoding;
    const char* expected; // the text the file holds, UTF-8
    const char16_t* title; // none for the file's name without its extension
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const GoldenCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class GoldenBooks : public ::testing::TestWithParam<GoldenCase> { };

// The expectations are not fatal, so one run shows whether a row differs in its text, its format,
// its encoding or its title.
TEST_P(GoldenBooks, GiveThePassagesTextAndWords)
{
    const GoldenCase& row = GetParam();
    const OpenedBook book = opened(openBook(kFixtures / row.file));
    const std::u16string expected = utf8File(kFixtures / row.expected);
    EXPECT_EQ(book.text, expected);
    EXPECT_EQ(CountWords(book.text), CountWords(expected));
    EXPECT_EQ(book.format, row.format);
    // The encoding's name is added to the message, since the enumerator by itself says little in a
    // failure.
    EXPECT_EQ(book.encoding, row.encoding) << encodingName(book.encoding);
    // stem() drops only the last extension: passage.utf8.txt must be titled "passage.utf8".
    EXPECT_EQ(book.title,
        row.title != nullptr ? std::u16string(row.title) : std::filesystem::path(row.file).stem().u16string());
    // The size is that of the file on disk, not of the decoded text: a UTF-16 file and a UTF-8
    // file of one text differ here.
    EXPECT_EQ(book.byteSize, std::filesystem::file_size(kFixtures / row.file));
    // Only the length of the fingerprint is fixed here, not its value.
    EXPECT_EQ(book.fingerprint.size(), 16U);
}

// A null title makes the test expect the file's stem. The plain text rows use it, while the HTML,
// EPUB, Word and OpenDocument rows expect kTitle.
constexpr const char16_t* kStem = nullptr;
constexpr const char16_t* kTitle = u"صحبة الكتاب";

// The plain text rows in a single-byte code page each have an expected file of their own; the
// Unicode ones share expected.txt, and so does the shaped file, whose presentation forms must
// therefore come out as plain letters. The three EPUB rows share one text, so both EPUB versions
// must give the same result. Row names become part of the test names: they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BookOpening, GoldenBooks,
    ::testing::Values(GoldenCase{"Utf8WithLineFeeds", "passage.utf8.txt", BookFormat::PlainText, TextEncoding::Utf8,
                          "expected.txt", kStem},
        GoldenCase{"Utf8WithItsMark", "passage.utf8-bom.txt", BookFormat::PlainText, TextEncoding::Utf8, "expected.txt",
            kStem},
        GoldenCase{"Utf16LittleEndianWithItsMark", "passage.utf16le.txt", BookFormat::PlainText,
            TextEncoding::Utf16LittleEndian, "expected.txt", kStem},
        GoldenCase{"Utf16BigEndianWithItsMark", "passage.utf16be.txt", BookFormat::PlainText,
            TextEncoding::Utf16BigEndian, "expected.txt", kStem},
        GoldenCase{"Utf16LittleEndianUnmarked", "passage.utf16le-unmarked.txt", BookFormat::PlainText,
            TextEncoding::Utf16LittleEndian, "expected.txt", kStem},
        GoldenCase{"Utf16BigEndianUnmarked", "passage.utf16be-unmarked.txt", BookFormat::PlainText,
            TextEncoding::Utf16BigEndian, "expected.txt", kStem},
        GoldenCase{"Utf32LittleEndian", "passage.utf32le.txt", BookFormat::PlainText, TextEncoding::Utf32LittleEndian,
            "expected.txt", kStem},
        GoldenCase{"Utf32BigEndian", "passage.utf32be.txt", BookFormat::PlainText, TextEncoding::Utf32BigEndian,
            "expected.txt", kStem},
        GoldenCase{"Windows1256", "passage.windows-1256.txt", BookFormat::PlainText, TextEncoding::Windows1256,
            "expected.windows-1256.txt", kStem},
        GoldenCase{"Iso8859_6", "passage.iso-8859-6.txt", BookFormat::PlainText, TextEncoding::Iso8859_6,
            "expected.iso-8859-6.txt", kStem},
        GoldenCase{"Ibm864ShapedLetters", "passage.ibm864.txt", BookFormat::PlainText, TextEncoding::Ibm864,
            "expected.ibm864.txt", kStem},
        GoldenCase{
            "Ibm720", "passage.ibm720.txt", BookFormat::PlainText, TextEncoding::Ibm720, "expected.ibm720.txt", kStem},
        GoldenCase{"PresentationFormsBecomeLetters", "passage.shaped.txt", BookFormat::PlainText, TextEncoding::Utf8,
            "expected.txt", kStem},
        GoldenCase{"HtmlInUtf8", "passage.html", BookFormat::Html, TextEncoding::Utf8, "expected.txt", kTitle},
        GoldenCase{"HtmlDeclaringWindows1256", "passage.windows-1256.html", BookFormat::Html, TextEncoding::Windows1256,
            "expected.txt", kTitle},
        GoldenCase{"HtmlOfAnUndeclaredCodePage", "passage.undeclared-1256.htm", BookFormat::Html,
            TextEncoding::Windows1256, "expected.txt", kTitle},
        GoldenCase{
            "XhtmlWithoutItsNotes", "passage.xhtml", BookFormat::Html, TextEncoding::Utf8, "expected.txt", kTitle},
        GoldenCase{"Epub3InSpineOrder", "passage.epub3.epub", BookFormat::Epub, TextEncoding::Utf8, "expected.epub.txt",
            kTitle},
        GoldenCase{"Epub2InSpineOrder", "passage.epub2.epub", BookFormat::Epub, TextEncoding::Utf8, "expected.epub.txt",
            kTitle},
        GoldenCase{"EpubWithObfuscatedFontsOnly", "passage.obfuscated-fonts.epub", BookFormat::Epub, TextEncoding::Utf8,
            "expected.epub.txt", kTitle},
        GoldenCase{
            "WordDocument", "passage.docx", BookFormat::WordDocument, TextEncoding::Utf8, "expected.txt", kTitle},
        GoldenCase{"OpenDocumentText", "passage.odt", BookFormat::OpenDocumentText, TextEncoding::Utf8, "expected.txt",
            kTitle}),
    [](const ::testing::TestParamInfo<GoldenCase>& row) { return std::string(row.param.name); });

TEST(BookOpening, AnXhtmlPageNamingAnOutsideDtdIsReadWithoutIt)
{
    // The page names the XHTML 1.1 DTD on the web: nothing is fetched, and &nbsp; is read by
    // its HTML name all the same.
    const OpenedBook book = opened(openBook(kFixtures / "passage.external-dtd.epub"));
    // The entity must arrive as U+00A0 directly before a line break. If it were dropped, or turned
    // into an ordinary space, the search would find nothing.
    EXPECT_NE(book.text.find(u"\u00A0\r\n"), std::u16string::npos);
}

// Covers both sources an explicit encoding must beat: the guess for a plain text file, and the
// declaration inside an HTML page.
TEST(BookOpening, AGivenEncodingOverridesTheGuess)
{
    const BookOpening asGuessed = openBook(kFixtures / "passage.windows-1256.txt");
    const BookOpening asIso = openBook(kFixtures / "passage.windows-1256.txt", TextEncoding::Iso8859_6);
    // Fatal, because std::get below would throw if the opening held a problem.
    ASSERT_TRUE(std::holds_alternative<OpenedBook>(asIso));
    EXPECT_EQ(std::get<OpenedBook>(asIso).encoding, TextEncoding::Iso8859_6);
    // A different text shows that the bytes were really decoded anew, not just labelled with the
    // other encoding.
    EXPECT_NE(std::get<OpenedBook>(asIso).text, opened(asGuessed).text);
    const BookOpening declaredOverridden = openBook(kFixtures / "passage.windows-1256.html", TextEncoding::Ibm720);
    ASSERT_TRUE(std::holds_alternative<OpenedBook>(declaredOverridden));
    EXPECT_EQ(std::get<OpenedBook>(declaredOverridden).encoding, TextEncoding::Ibm720);
}

TEST(BookOpening, APreviewIsTheStartOfTheTextInTheEncodingChosen)
{
    // The limit of 10 counts UTF-16 units, as substr does below, so the preview must be exactly
    // the first ten units of the text.
    const auto preview = previewBook(kFixtures / "passage.windows-1256.txt", TextEncoding::Windows1256, 10);
    ASSERT_TRUE(std::holds_alternative<std::u16string>(preview));
    EXPECT_EQ(std::get<std::u16string>(preview), utf8File(kFixtures / "expected.txt").substr(0, 10));
    // A chosen encoding does not force a file to be text: the PDF is still refused as a PDF.
    EXPECT_EQ(std::get<OpenProblem>(previewBook(kFixtures / "bad.pdf", TextEncoding::Utf8, 10)),
        OpenProblem::PortableDocument);
}

// Guards the page cutting against lost and split words: a word cut across two pages would be
// counted once on each, and the sum would exceed the count of the whole text.
TEST(BookOpening, ABooksPagesHoldItsWords)
{
    const OpenedBook book = opened(openBook(kFixtures / "passage.epub3.epub"));
    const FileText text(book.title, book.fingerprint, cutIntoPages(book.text));
    std::int64_t words = 0;
    for (std::size_t page = 0; page < text.pageCount(); ++page) {
        words += CountWords(text.page(page));
    }
    EXPECT_EQ(words, CountWords(book.text));
    EXPECT_EQ(text.identity().title, kTitle);
}

// A row of the encoding guess: no encoding is passed to openBook, so the bytes alone must lead to
// this one.
struct GuessCase {
    const char* name;
    const char* file;
    TextEncoding encoding;
};

void PrintTo(const GuessCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class EncodingGuesses : public ::testing::TestWithParam<GuessCase> { };

TEST_P(EncodingGuesses, ChooseTheEncodingTheTextWasWrittenIn)
{
    const OpenedBook book = opened(openBook(kFixtures / GetParam().file));
    // Comparing names instead of enumerators makes a failure show both encodings in words.
    EXPECT_EQ(encodingName(book.encoding), encodingName(GetParam().encoding));
}

// The samples run from one word to whole passages, because a short text gives the guess little to
// go on. Digits and ASCII are the same bytes in UTF-8 and in these code pages, so UTF-8 is the
// answer settled on for them.
INSTANTIATE_TEST_SUITE_P(BookOpening, EncodingGuesses,
    ::testing::Values(GuessCase{"OneWordOfWindows1256", "guess.short-1256.txt", TextEncoding::Windows1256},
        GuessCase{"AGreetingInWindows1256", "guess.greeting-1256.txt", TextEncoding::Windows1256},
        GuessCase{"AGreetingInIso8859_6", "guess.greeting-iso8859-6.txt", TextEncoding::Iso8859_6},
        GuessCase{"ASentenceInIbm864", "guess.sentence-ibm864.txt", TextEncoding::Ibm864},
        GuessCase{"ASentenceInIbm720", "guess.sentence-ibm720.txt", TextEncoding::Ibm720},
        GuessCase{"ASentenceInIso8859_6", "guess.sentence-iso8859-6.txt", TextEncoding::Iso8859_6},
        GuessCase{"ASentenceShapedInIbm864", "guess.sentence-ibm864-shaped.txt", TextEncoding::Ibm864},
        GuessCase{"APassageShapedInIbm864", "guess.passage-ibm864-shaped.txt", TextEncoding::Ibm864},
        GuessCase{"ArabicAmongLatinInWindows1256", "guess.mixed-1256.txt", TextEncoding::Windows1256},
        GuessCase{"ArabicAmongLatinInIso8859_6", "guess.mixed-iso8859-6.txt", TextEncoding::Iso8859_6},
        GuessCase{"OnlyDigitsAreUtf8", "guess.digits.txt", TextEncoding::Utf8},
        GuessCase{"AsciiIsUtf8", "guess.latin-only.txt", TextEncoding::Utf8},
        GuessCase{"Windows1256ThatIsAlsoValidLatin1", "guess.passage-1256-also-latin1.txt", TextEncoding::Windows1256},
        GuessCase{"APassageInIso8859_6", "guess.passage-iso8859-6.txt", TextEncoding::Iso8859_6},
        GuessCase{"APassageInIbm864", "guess.passage-ibm864.txt", TextEncoding::Ibm864},
        GuessCase{"APassageInIbm720", "guess.passage-ibm720.txt", TextEncoding::Ibm720}),
    [](const ::testing::TestParamInfo<GuessCase>& row) { return std::string(row.param.name); });

// A file that must be refused, and the one reason that must be given for it.
struct RefusalCase {
    const char* name;
    const char* file;
    OpenProblem problem;
};

void PrintTo(const RefusalCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class Refusals : public ::testing::TestWithParam<RefusalCase> { };

TEST_P(Refusals, NameWhyTheFileIsNoBook)
{
    const BookOpening opening = openBook(kFixtures / GetParam().file);
    // Stops the row here when the file opened, since std::get on the next line would throw.
    ASSERT_TRUE(std::holds_alternative<OpenProblem>(opening)) << "opened as a book";
    EXPECT_EQ(static_cast<int>(std::get<OpenProblem>(opening)), static_cast<int>(GetParam().problem));
}

// Problems follow the content as well as the name: bad.binary.txt is named as text and is still
// NotText. The three oversized archive rows must end in the same problem, whether the size is
// declared, reached while unpacking, or beyond what the entry declares. The last row names a file
// that must not exist among the fixtures.
INSTANTIATE_TEST_SUITE_P(BookOpening, Refusals,
    ::testing::Values(RefusalCase{"APdf", "bad.pdf", OpenProblem::PortableDocument},
        RefusalCase{"AnImage", "bad.png", OpenProblem::UnsupportedFormat},
        RefusalCase{"ASpreadsheet", "bad.xlsx", OpenProblem::UnsupportedFormat},
        RefusalCase{"AnOpenDocumentSpreadsheet", "bad.ods", OpenProblem::UnsupportedFormat},
        RefusalCase{"AnArchiveOfNoBook", "bad.plain.zip", OpenProblem::UnsupportedFormat},
        RefusalCase{"AnOldWordDocument", "bad.old-word.doc", OpenProblem::UnsupportedFormat},
        RefusalCase{"BinaryBytes", "bad.binary.txt", OpenProblem::NotText},
        RefusalCase{"ControlCharacters", "bad.controls.txt", OpenProblem::NotText},
        RefusalCase{"OnlySpacesAndLineBreaks", "bad.spaces.txt", OpenProblem::Empty},
        RefusalCase{"AnArchiveCutShort", "bad.truncated.epub", OpenProblem::Damaged},
        RefusalCase{"AnArchiveOfGarbage", "bad.not-a-zip.epub", OpenProblem::Damaged},
        RefusalCase{"AnEpubWithEncryptedPages", "bad.encryption.epub", OpenProblem::Encrypted},
        RefusalCase{"AnEpubWithRights", "bad.rights.epub", OpenProblem::Encrypted},
        RefusalCase{"AnOpenDocumentWithAPassword", "bad.encrypted.odt", OpenProblem::Encrypted},
        RefusalCase{"AZipEntryUnderAPassword", "bad.zip-encrypted.docx", OpenProblem::Encrypted},
        RefusalCase{"AWordDocumentWithAPassword", "bad.password.docx", OpenProblem::Encrypted},
        RefusalCase{"AnEntryDeclaredHuge", "bad.declared-huge.docx", OpenProblem::ArchiveTooLarge},
        RefusalCase{"AnEntryThatUnpacksPastTheLimit", "bad.bomb.docx", OpenProblem::ArchiveTooLarge},
        RefusalCase{"AnEntryThatUnpacksPastItsDeclaredSize", "bad.understated.docx", OpenProblem::ArchiveTooLarge},
        RefusalCase{"EntitiesThatMultiplyInAnEpub", "bad.laughs.epub", OpenProblem::Damaged},
        RefusalCase{"EntitiesThatMultiplyInXhtml", "bad.laughs.xhtml", OpenProblem::Damaged},
        RefusalCase{"EntitiesThatMultiplyInHtml", "bad.laughs.html", OpenProblem::Damaged},
        RefusalCase{"AnExternalEntity", "bad.external-entity.epub", OpenProblem::Damaged},
        RefusalCase{"NoFileAtThePath", "no-such-file.txt", OpenProblem::NotFound}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

// GoogleTest builds a new fixture object for each test, so each one gets a folder object of its
// own.
class BookFiles : public ::testing::Test {
protected:
    testing::TemporaryFolder folder;
};

TEST_F(BookFiles, AnEmptyFileIsEmpty)
{
    // Opening the stream creates the file, and closing it at once leaves it with zero bytes.
    std::ofstream(folder.path() / "empty.txt").close();
    EXPECT_EQ(std::get<OpenProblem>(openBook(folder.path() / "empty.txt")), OpenProblem::Empty);
}

TEST_F(BookFiles, AFolderADeviceAndAFifoAreNoFiles)
{
    // A FIFO without a writer would hold a reader's open for good: the test would hang here.
    const std::filesystem::path fifo = folder.path() / "pipe.txt";
    // Fatal, because without the FIFO openBook would be asked about a path that does not exist.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(std::get<OpenProblem>(openBook(fifo)), OpenProblem::NotAFile);
    EXPECT_EQ(std::get<OpenProblem>(openBook(folder.path())), OpenProblem::NotAFile);
    EXPECT_EQ(std::get<OpenProblem>(openBook("/dev/zero")), OpenProblem::NotAFile);
    // /dev/null reads as zero bytes, so a reader that judged by content alone would answer Empty;
    // the kind of file has to be checked first.
    EXPECT_EQ(std::get<OpenProblem>(openBook("/dev/null")), OpenProblem::NotAFile);
}

TEST_F(BookFiles, AFileOverTheLimitIsRefusedUnread)
{
    // Sparse: the file takes no room on the disk, and reading it would take seconds.
    const std::filesystem::path big = folder.path() / "big.txt";
    std::ofstream(big).close();
    // One byte over is the smallest size past the limit, so this also pins the boundary.
    std::filesystem::resize_file(big, kMaximumBookBytes + 1);
    EXPECT_EQ(std::get<OpenProblem>(openBook(big)), OpenProblem::TooLarge);
}

TEST_F(BookFiles, AFileWithoutReadPermissionIsNotReadable)
{
    const std::filesystem::path locked = folder.path() / "locked.txt";
    std::ofstream(locked) << "كتاب";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Root reads whatever the permissions say: the open is tried as a plain user.
    testing::ChildProcess child(
        [&locked](const testing::Channel& /*channel*/) {
            // The child reports through its exit status, 0 only for NotReadable: an expectation
            // that failed in another process would not be counted in this one.
            const BookOpening opening = openBook(locked);
            const auto* problem = std::get_if<OpenProblem>(&opening);
            return problem != nullptr && *problem == OpenProblem::NotReadable ? 0 : 1;
        },
        testing::Privileges::PlainUser);
    const std::optional<int> status = child.wait();
    // Checked first and fatally, so that a failed drop of privileges is not taken for a wrong
    // answer from openBook. A child that left no status fails the comparison with 0 below.
    ASSERT_NE(status, testing::kCouldNotDropPrivileges) << "the test could not drop to a plain user";
    EXPECT_EQ(status, 0) << "the locked file was read, or refused for another reason";
}

TEST_F(BookFiles, TextPastTheMostABookHoldsIsTooLarge)
{
    // 70 Mi ASCII letters and spaces: within the byte limit, past the text's.
    const std::filesystem::path long_text = folder.path() / "long.txt";
    {
        // The inner scope closes the stream, which flushes the last bytes before the book is
        // opened.
        std::ofstream out(long_text, std::ios::binary);
        const std::string block(std::size_t{1} << 20U, 'a');
        // Each round writes 1,048,576 letters and a space, so the file comes to 73,400,390 bytes.
        for (int mebibyte = 0; mebibyte < 70; ++mebibyte) {
            out << block << ' ';
        }
    }
    EXPECT_EQ(std::get<OpenProblem>(openBook(long_text)), OpenProblem::TooLarge);
}

} // namespace
} // namespace lamha
