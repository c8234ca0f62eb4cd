/*
 * Puts a known owner on an X selection, reads that selection through SelectionTransfer::read, and
 * compares the outcome and the bytes with what a table row expects. The owner has to be made and
 * confirmed before the read and lives to the end of the slot, because the read holds up the test's
 * thread while the owner answers from elsewhere. The most bytes to take and, for scripted owners,
 * the patience come from the row, so a row can tell which bound ended its read. Where the outcome
 * is not a text, the rows expect no bytes at all.
 */
#include "SelectionTransfer.h"
#include "QtSelectionOwner.h"
#include "ScriptedSelectionOwner.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using lamha::SelectionName;
using lamha::TransferOutcome;
using lamha::testing::QtSelectionOwner;
using lamha::testing::ScriptedSelectionOwner;
using Delivery = ScriptedSelectionOwner::Delivery;
using Script = ScriptedSelectionOwner::Script;

// Qt Test keeps column values by their meta-type, so a type used in addColumn and QFETCH has to be
// declared to it. The macro specialises a Qt template and therefore stands outside any namespace.
Q_DECLARE_METATYPE(SelectionName)
Q_DECLARE_METATYPE(TransferOutcome)
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::chrono::milliseconds)

namespace lamha {
namespace {

using namespace std::chrono_literals;

// 1,048,576 bytes, multiplied as std::size_t from the start.
constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;
// Far more than any text the tests give: a read may end only by its outcome, not by the patience.
constexpr std::chrono::milliseconds kEndlessPatience = 10min;
// Only for the owner that never answers: that row has to wait the patience out, so this is what it
// costs.
constexpr std::chrono::milliseconds kShortPatience = 200ms;
// Well above the 24 MiB text (about 25.2 million bytes), so that in rows with this limit the
// length is never what decides.
constexpr std::size_t kMostBytes = 48'000'000;

// Vowel marks over the letters, a line ending in CR LF, another in LF, and a last without one.
const std::string kArabic = "بِسْمِ اللَّهِ الرَّحْمَٰنِ\r\nقَرَأْتُ الكِتَابَ\nفِي لَمْحَةٍ";

// The scripted owner takes the selection by atom name, the reader by SelectionName; both have to
// mean the same selection, or the read would meet no owner.
auto selectionAtom(SelectionName name) -> std::string
{
    return name == SelectionName::Primary ? "PRIMARY" : "CLIPBOARD";
}

// The first argument is the display, as noConnectionFails shows by giving a bad one; here none is
// named.
auto read(SelectionName name, std::size_t mostBytes, std::chrono::milliseconds patience) -> TransferredText
{
    return SelectionTransfer::read(nullptr, name, mostBytes, patience);
}

// The sizes and the first byte where two texts part, instead of both texts whole.
auto difference(const std::string& actual, const std::string& expected) -> QByteArray
{
    // Given both ends, std::mismatch stops at the end of the shorter text. For "abc" against "ab"
    // it stops at byte 2, and the message says 3 bytes came where 2 were given.
    const auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return QStringLiteral("%1 bytes came where %2 were given, first different at byte %3")
        .arg(actual.size())
        .arg(expected.size())
        .arg(parted.first - actual.begin())
        .toUtf8();
}

// About mebibytes of Arabic words with their vowel marks, on lines of a few words.
auto bigArabicText(std::size_t mebibytes) -> std::string
{
    const std::string line = "وَالكِتَابُ صَدِيقٌ لَا يَخُونُ، وَجَلِيسٌ لَا يَمَلُّ\n";
    std::string text;
    // The last line is added while the text is still short of the target, so it can run past it by
    // less than one line; the extra room avoids a late reallocation.
    text.reserve(mebibytes * kMebibyte + line.size());
    // Whole lines only, so the text never ends inside a UTF-8 character.
    while (text.size() < mebibytes * kMebibyte) {
        text += line;
    }
    return text;
}

} // namespace

// Reads of the clipboard and of the primary selection through SelectionTransfer, on a real X
// server, from another program's Qt (the helper clipboard_owner) and from scripted owners that
// answer on the protocol as other programs may.
class SelectionTransferTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTextFromQtComesAsItWasCopied_data();
    void aTextFromQtComesAsItWasCopied();
    void theAnswerOfAnotherProgramIsTakenAsItComes_data();
    void theAnswerOfAnotherProgramIsTakenAsItComes();
    void aSelectionWithoutOwnerHasNoText_data();
    void aSelectionWithoutOwnerHasNoText();
    void noConnectionFails();
};

void SelectionTransferTest::aTextFromQtComesAsItWasCopied_data()
{
    QTest::addColumn<SelectionName>("name");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::size_t>("mostBytes");
    QTest::addColumn<TransferOutcome>("outcome");

    // Lies between the two limits used below: over 1 MiB and under kMostBytes. The same text can
    // so be taken whole in one row and be too long in the next.
    const std::string big = bigArabicText(24);
    QTest::newRow("Arabic with vowel marks and both line endings, from the clipboard")
        << SelectionName::Clipboard << kArabic << kMostBytes << TransferOutcome::Text;
    QTest::newRow("Arabic with vowel marks and both line endings, from the primary selection")
        << SelectionName::Primary << kArabic << kMostBytes << TransferOutcome::Text;
    QTest::newRow("24 MiB, which Qt sends in increments, comes whole")
        << SelectionName::Clipboard << big << kMostBytes << TransferOutcome::Text;
    QTest::newRow("24 MiB where at most 1 MiB is taken is too long")
        << SelectionName::Clipboard << big << kMebibyte << TransferOutcome::TooLong;
    // An owner with an empty text is not the same as no text: the outcome stays Text and only the
    // bytes are empty.
    QTest::newRow("an empty text comes empty")
        << SelectionName::Clipboard << std::string() << kMostBytes << TransferOutcome::Text;
}

void SelectionTransferTest::aTextFromQtComesAsItWasCopied()
{
    QFETCH(SelectionName, name);
    QFETCH(std::string, text);
    QFETCH(std::size_t, mostBytes);
    QFETCH(TransferOutcome, outcome);

    // The owner must hold the selection before the read starts; if it could not, its complaint is
    // the failure message.
    QtSelectionOwner owner(text, name);
    QVERIFY2(owner.ready(), owner.complaint().constData());

    const TransferredText transferred = read(name, mostBytes, kEndlessPatience);
    QCOMPARE(transferred.outcome, outcome);
    // A text that is too long hands over nothing, not the part that had already come.
    const std::string expected = outcome == TransferOutcome::Text ? text : std::string();
    QVERIFY2(transferred.utf8 == expected, difference(transferred.utf8, expected).constData());
}

void SelectionTransferTest::theAnswerOfAnotherProgramIsTakenAsItComes_data()
{
    QTest::addColumn<SelectionName>("name");
    QTest::addColumn<Script>("script");
    QTest::addColumn<std::size_t>("mostBytes");
    QTest::addColumn<std::chrono::milliseconds>("patience");
    QTest::addColumn<TransferOutcome>("outcome");
    QTest::addColumn<std::string>("utf8");

    // Eleven bytes, four of them above 0x7F. Each of those four takes two bytes in UTF-8, so the
    // text below has fifteen.
    const std::string latin1 = "caf\xE9 \xF1 \xFF\r\n\xA0";
    const std::string latin1InUtf8 = "café ñ ÿ\r\n\u00A0";
    // The length is given because the NUL would otherwise end the literal after one byte. 0xFF is
    // never valid in UTF-8, and 0xC3 wants a continuation byte where "(" follows.
    const std::string unmended = std::string("a\0b\xFF\xC3(", 6);
    const std::string twoMebibytes = bigArabicText(2);
    // 307,200 bytes; at the script's default of 64 KiB a chunk that is four full chunks and one of
    // 45,056. The parentheses choose the count-and-character constructor.
    const std::string someKibibytes(300 * std::size_t{1024}, 'x');
    const std::vector<std::string> utf8Only{"UTF8_STRING"};

    QTest::newRow("only STRING offered: Latin-1 comes as UTF-8")
        << SelectionName::Clipboard << Script{{"STRING"}, "STRING", latin1} << kMostBytes << kEndlessPatience
        << TransferOutcome::Text << latin1InUtf8;
    // Announces 4 bytes and sends 11 in chunks of 3, 3, 3 and 2. The third chunk ends in CR and
    // the fourth begins with LF, so the line ending has to survive being split.
    QTest::newRow("only STRING offered, in increments: each chunk comes as UTF-8")
        << SelectionName::Primary << Script{{"STRING"}, "STRING", latin1, Delivery::Increments, 4, 3} << kMostBytes
        << kEndlessPatience << TransferOutcome::Text << latin1InUtf8;
    QTest::newRow("only text/plain;charset=utf-8 offered")
        << SelectionName::Clipboard << Script{{"text/plain;charset=utf-8"}, "text/plain;charset=utf-8", kArabic}
        << kMostBytes << kEndlessPatience << TransferOutcome::Text << kArabic;
    QTest::newRow("NUL bytes and invalid UTF-8 come as they were sent")
        << SelectionName::Clipboard << Script{utf8Only, "UTF8_STRING", unmended} << kMostBytes << kEndlessPatience
        << TransferOutcome::Text << unmended;
    QTest::newRow("an empty answer is an empty text")
        << SelectionName::Primary << Script{utf8Only, "UTF8_STRING", ""} << kMostBytes << kEndlessPatience
        << TransferOutcome::Text << std::string();
    // An empty list of forms makes the owner refuse whatever target it is asked for, though it
    // does have a text.
    QTest::newRow("every form refused: no text")
        << SelectionName::Clipboard << Script{{}, "UTF8_STRING", kArabic} << kMostBytes << kEndlessPatience
        << TransferOutcome::NoText << std::string();
    // The 16 announced bytes are only a hint: 300 KiB come, which is still under the 1 MiB limit.
    QTest::newRow("increments announced as fewer bytes than come: all that comes")
        << SelectionName::Clipboard << Script{utf8Only, "UTF8_STRING", someKibibytes, Delivery::Increments, 16}
        << kMebibyte << kEndlessPatience << TransferOutcome::Text << someKibibytes;
    // The text itself has 11 bytes, so only the announced size can make this too long.
    QTest::newRow("increments announced past the most: too long before any chunk")
        << SelectionName::Clipboard << Script{utf8Only, "UTF8_STRING", "a few bytes", Delivery::Increments, 100'000'000}
        << kMebibyte << kEndlessPatience << TransferOutcome::TooLong << std::string();
    // The announcement passes the limit's check here, so the bytes have to be counted as they
    // arrive.
    QTest::newRow("increments that come past the most: too long")
        << SelectionName::Clipboard << Script{utf8Only, "UTF8_STRING", twoMebibytes, Delivery::Increments, 16}
        << kMebibyte << kEndlessPatience << TransferOutcome::TooLong << std::string();
    QTest::newRow("one property past the most: too long")
        << SelectionName::Clipboard << Script{utf8Only, "UTF8_STRING", twoMebibytes} << kMebibyte << kEndlessPatience
        << TransferOutcome::TooLong << std::string();
    // The limit counts UTF-8 and not what was sent: 1000 bytes of 0xE9 are under 1500, but they
    // become 2000.
    QTest::newRow("Latin-1 that grows past the most as UTF-8: too long")
        << SelectionName::Clipboard << Script{{"STRING"}, "STRING", std::string(1000, '\xE9')} << std::size_t{1500}
        << kEndlessPatience << TransferOutcome::TooLong << std::string();
    // With ten minutes of patience, the row ends soon only if the loss of the owner's window is
    // noticed during the transfer.
    QTest::newRow("an owner that goes away within increments: failed at once")
        << SelectionName::Clipboard << Script{utf8Only, "UTF8_STRING", kArabic, Delivery::Vanishing, 16} << kMostBytes
        << kEndlessPatience << TransferOutcome::Failed << std::string();
    QTest::newRow("an owner that never answers: failed after the patience")
        << SelectionName::Clipboard << Script{utf8Only, "UTF8_STRING", kArabic, Delivery::Silence} << kMostBytes
        << kShortPatience << TransferOutcome::Failed << std::string();
}

void SelectionTransferTest::theAnswerOfAnotherProgramIsTakenAsItComes()
{
    QFETCH(SelectionName, name);
    QFETCH(Script, script);
    QFETCH(std::size_t, mostBytes);
    QFETCH(std::chrono::milliseconds, patience);
    QFETCH(TransferOutcome, outcome);
    QFETCH(std::string, utf8);

    // Answers on its own thread, which lets the read below block this one.
    const ScriptedSelectionOwner owner(selectionAtom(name), script);
    QVERIFY(owner.owns());

    const TransferredText transferred = read(name, mostBytes, patience);
    QCOMPARE(transferred.outcome, outcome);
    QVERIFY2(transferred.utf8 == utf8, difference(transferred.utf8, utf8).constData());
}

void SelectionTransferTest::aSelectionWithoutOwnerHasNoText_data()
{
    QTest::addColumn<SelectionName>("name");
    QTest::newRow("the clipboard") << SelectionName::Clipboard;
    QTest::newRow("the primary selection") << SelectionName::Primary;
}

void SelectionTransferTest::aSelectionWithoutOwnerHasNoText()
{
    QFETCH(SelectionName, name);
    // Owned first by a client that would answer, and left owned by none while that client lives.
    const ScriptedSelectionOwner owner(selectionAtom(name), {{"UTF8_STRING"}, "UTF8_STRING", kArabic});
    // Shows that there was an owner to take away; without it the test could pass on a selection
    // nobody had held.
    QVERIFY(owner.owns());
    ScriptedSelectionOwner::disown(selectionAtom(name));

    // The long patience makes sure that NoText comes from the missing owner and not from waiting
    // in vain.
    const TransferredText transferred = read(name, kMostBytes, kEndlessPatience);
    QCOMPARE(transferred.outcome, TransferOutcome::NoText);
    QVERIFY(transferred.utf8.empty());
}

void SelectionTransferTest::noConnectionFails()
{
    // The name has no colon and display number, so no X server can be reached by it.
    const TransferredText transferred
        = SelectionTransfer::read("not a display", SelectionName::Clipboard, kMostBytes, kEndlessPatience);
    QCOMPARE(transferred.outcome, TransferOutcome::Failed);
}

} // namespace lamha

// Makes a QCoreApplication only: the reading side runs without Qt's GUI and so without a
// QClipboard of its own.
QTEST_GUILESS_MAIN(lamha::SelectionTransferTest)
#include "SelectionTransferTest.moc"
