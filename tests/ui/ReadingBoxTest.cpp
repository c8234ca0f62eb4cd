#include "ReadingBox.h"
#include "CountWords.h"
#include "MessageText.h"
#include "Passages.h"
#include "QtText.h"
#include "ShownText.h"
#include "WindowDriver.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QThreadPool>

#include <array>
#include <cstdlib>
#include <random>

namespace lamha {
namespace {

using testing::SeenMessage;
using testing::WindowDriver;

constexpr char16_t kParagraphEnd = QChar::ParagraphSeparator;
constexpr char16_t kLineSeparator = QChar::LineSeparator;
constexpr int kBuildDeadlineMilliseconds = 10'000;

// The box's document and the trainer's text hold the same letters in the same order; every
// line break of the trainer's stands where the document ends a paragraph or a line; and every
// other paragraph end of the document cuts a line too long to be shown whole. Read from the
// document itself, not from what the box says of its breaks.
void checkAgreement(const ReadingBox& box, const TrainerState& trainer)
{
    const QString shown = box.document()->toRawText();
    const std::u16string& text = trainer.readingText();
    qsizetype at = 0;
    std::size_t unit = 0;
    qsizetype lineLength = 0;
    bool cutForDisplay = false;
    const auto checkLine = [&] {
        if (cutForDisplay && lineLength <= ShownText::kLongestShownLine) {
            QFAIL(qPrintable(QStringLiteral("a line of %1 is shown in pieces").arg(lineLength)));
        }
        lineLength = 0;
        cutForDisplay = false;
    };
    while (at < shown.size() || unit < text.size()) {
        const bool trainerBreak = unit + 1 < text.size() && text[unit] == u'\r' && text[unit + 1] == u'\n';
        const bool shownBreak = at < shown.size() && (shown[at] == kParagraphEnd || shown[at] == kLineSeparator);
        if (trainerBreak) {
            if (!shownBreak) {
                QFAIL(qPrintable(QStringLiteral("no line break shown at %1").arg(at)));
            }
            checkLine();
            ++at;
            unit += 2;
        } else if (shownBreak) {
            if (shown[at] != kParagraphEnd) {
                QFAIL(qPrintable(QStringLiteral("a line separator at %1 and no line break").arg(at)));
            }
            cutForDisplay = true;
            ++at;
        } else if (at < shown.size() && unit < text.size() && shown[at] == text[unit]) {
            ++at;
            ++unit;
            ++lineLength;
            continue;
        } else {
            QFAIL(qPrintable(
                QStringLiteral("the texts differ at %1 of the document and %2 of the trainer's").arg(at).arg(unit)));
        }
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    checkLine();
}

void checkBox(const WindowDriver& driver)
{
    const auto* box = driver.find<ReadingBox>(control::kReadingBox);
    const TrainerState& trainer = driver.window().trainer();
    checkAgreement(*box, trainer);
    QCOMPARE(trainer.pageWords(), CountWords(trainer.readingText()));
    QCOMPARE(driver.box(control::kPageWords), QString::number(trainer.pageWords()));
    for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.length() - 1 > ShownText::kLongestShownLine) {
            QFAIL(qPrintable(QStringLiteral("a paragraph of %1").arg(block.length() - 1)));
        }
    }
}

// Pastes text and waits until the box shows it.
void paste(ReadingBox* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(!box->pasteUnderWay());
    QApplication::processEvents();
}

auto repeated(const QString& piece, qsizetype atLeast) -> QString
{
    return piece.repeated((atLeast + piece.size() - 1) / piece.size());
}

} // namespace

class ReadingBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the box starts from; then the same random typing, deleting, moving, selecting,
    // pasting and undoing in every row.
    void editingKeepsTheTrainersTextAndCount_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("undoable"); // whether Qt pastes it, or the box builds its document anew
        const QString lines = QStringLiteral("سطر-\r\nقصير \r\n");
        QTest::newRow("the first passage") << QString() << true;
        QTest::newRow("a few short lines") << lines.repeated(10) << true;
        QTest::newRow("a line too long to show whole") << QString(3 * ShownText::kLongestShownLine + 17, u'ب')
                + QStringLiteral(" كلمة-\r\nأخرى ") + QString(ShownText::kLongestShownLine + 1, u'x')
                                                       << false;
        QTest::newRow("a word-wrapped line too long to show whole")
            << repeated(QStringLiteral("كلمة طويلة جدا "), qsizetype{2} * ShownText::kLongestShownLine) << false;
        QTest::newRow("more lines than a paste keeps as paragraphs")
            << repeated(lines, lines.size() * ReadingBox::kMostParagraphsPasted) << false;
        QTest::newRow("more lines than are shown as they are")
            << repeated(lines, lines.size() * ShownText::kMostLinesAsTheyAre) << false;
        QTest::newRow("more than an undoable paste")
            << repeated(QStringLiteral("القراءة غذاء العقول \r\n"), ReadingBox::kLargestUndoableEdit + 1) << false;
    }

    void editingKeepsTheTrainersTextAndCount()
    {
        QFETCH(QString, start);
        QFETCH(bool, undoable);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        if (!start.isEmpty()) {
            box->selectAll();
            paste(box, start);
            QCOMPARE(box->document()->isUndoAvailable(), undoable);
        }
        checkBox(driver);

        const std::array<QString, 9> pieces = {QStringLiteral("ب"), QStringLiteral(" "), QStringLiteral("-"),
            QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"), QString(QChar(kParagraphEnd)),
            QString(QChar(kLineSeparator)), QStringLiteral("\u200f،\u200f")};
        const std::array<QKeyCombination, 14> keys
            = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown,
                Qt::ControlModifier | Qt::Key_Home, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return,
                Qt::ShiftModifier | Qt::Key_Return, Qt::ShiftModifier | Qt::Key_Left, Qt::ShiftModifier | Qt::Key_Down};
        std::mt19937 generator(20261219); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same edits each run
        std::uniform_int_distribution<int> roll(0, 99);
        for (int step = 0; step < 400; ++step) {
            const int what = roll(generator);
            if (what < 45) {
                const QKeyCombination key = keys.at(static_cast<std::size_t>(roll(generator)) % keys.size());
                QTest::keyClick(box, key.key(), key.keyboardModifiers());
            } else if (what < 75) {
                WindowDriver::type(box, pieces.at(static_cast<std::size_t>(roll(generator)) % 3));
            } else if (what < 92) {
                QString text;
                for (int piece = roll(generator) % 8; piece >= 0; --piece) {
                    text += pieces.at(static_cast<std::size_t>(roll(generator)) % pieces.size());
                }
                paste(box, text);
            } else if (what < 97) {
                QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            } else {
                QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
            }
            QApplication::processEvents();
            checkBox(driver);
            if (QTest::currentTestFailed()) {
                qWarning("step %d", step);
                return;
            }
        }
    }

    // A paste the box builds anew is the trainer's at once and shown once built; what comes to
    // the box meanwhile waits for it and follows it in order, unless the trainer puts up a page.
    void whatComesWhileAPasteIsBuiltFollowsIt_data()
    {
        QTest::addColumn<int>("meanwhile");
        QTest::newRow("keys typed meanwhile go after the paste") << 0;
        QTest::newRow("another paste meanwhile goes after it") << 1;
        QTest::newRow("a page put up meanwhile takes its place") << 2;
        QTest::newRow("a click meanwhile is let go") << 3;
    }

    void whatComesWhileAPasteIsBuiltFollowsIt()
    {
        QFETCH(int, meanwhile);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        const TrainerState& trainer = driver.window().trainer();
        box->setFocus();
        box->selectAll();
        const QString big = repeated(QStringLiteral("القراءة غذاء العقول \r\n"), ReadingBox::kLargestUndoableEdit + 1);
        QApplication::clipboard()->setText(big);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->pasteUnderWay());
        QVERIFY(box->isReadOnly());
        QCOMPARE(trainer.readingText(), big.toStdU16String());
        QCOMPARE(box->toPlainText(), toQString(kPassages[0]));

        std::u16string expected = big.toStdU16String();
        if (meanwhile == 0) {
            WindowDriver::type(box, QStringLiteral("كلمة"));
            QTest::keyClick(box, Qt::Key_Return);
            WindowDriver::type(box, QStringLiteral("أخرى"));
            expected += u"كلمة\r\nأخرى";
        } else if (meanwhile == 1) {
            QApplication::clipboard()->setText(QStringLiteral("سطر\nآخر"));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            expected += u"سطر\r\nآخر";
        } else if (meanwhile == 2) {
            driver.click(driver.option(4));
            expected = kPassages[0];
        } else {
            const int caret = box->textCursor().position();
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
            QCOMPARE(box->textCursor().position(), caret);
            WindowDriver::type(box, QStringLiteral("x"));
            expected += u"x";
        }
        QCOMPARE(trainer.readingText(), meanwhile == 2 ? expected : big.toStdU16String());
        QTRY_VERIFY(!box->pasteUnderWay());
        QApplication::processEvents();
        QVERIFY(!box->isReadOnly());
        QCOMPARE(trainer.readingText(), expected);
        checkBox(driver);
    }

    // Lines the box has not separated yet where the cursor is (an edit can be undone there)
    // are separated within the next edit's step; a big paste there is counted where it goes.
    void aBigPasteAmongLinesNotYetSeparatedKeepsTheCount()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        box->selectAll();
        paste(box, QStringLiteral("سطر قصير\r\n").repeated(qsizetype{2} * ShownText::kMostLinesAsTheyAre));
        WindowDriver::type(box, QStringLiteral("ب"));
        QVERIFY(box->document()->isUndoAvailable());
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        QVERIFY(box->document()->firstBlock().text().contains(QChar(kLineSeparator)));
        paste(box, repeated(QStringLiteral("القراءة غذاء العقول \r\n"), ReadingBox::kLargestUndoableEdit + 1));
        checkBox(driver);
    }

    // The document built for a paste draws its text as the box's own document would: the same
    // face, alignment, direction, wrapping and margins.
    void aBuiltDocumentLooksAsTheBoxsOwn()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        const QString lines = repeated(
            QStringLiteral("أَعَزُّ مَكَانٍ فِي الدُّنَى سَرْجُ سَابِحٍ\r\nوخير جليس x 12\r\n"), ReadingBox::kLargestUndoableEdit + 1);
        const auto topPicture = [box] {
            box->clearFocus();
            box->moveCursor(QTextCursor::Start);
            QApplication::processEvents();
            return box->viewport()->grab().toImage();
        };
        const QTextDocument* own = box->document();
        box->showReadingText(lines.toStdU16String());
        const QImage shownByTheBox = topPicture();
        box->showReadingText(driver.window().trainer().readingText());
        box->setFocus();
        box->selectAll();
        paste(box, lines);
        QVERIFY(box->document() != own);
        QCOMPARE(topPicture(), shownByTheBox);
    }

    // The window may go while a paste is being built: what is built is let go with nobody to
    // take it, and Qt has nothing to warn of.
    void theWindowMayCloseWhileAPasteIsBuilt()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        {
            const WindowDriver driver;
            auto* box = driver.find<ReadingBox>(control::kReadingBox);
            box->setFocus();
            QApplication::clipboard()->setText(
                repeated(QStringLiteral("القراءة غذاء العقول \r\n"), ReadingBox::kLargestUndoableEdit + 1));
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(box->pasteUnderWay());
        }
        QVERIFY(QThreadPool::globalInstance()->waitForDone(kBuildDeadlineMilliseconds));
        QApplication::processEvents();
    }

    // A big paste within an edit Qt has not told of yet (a drop that moves the text dragged
    // takes it away first) comes after that edit, where the cursor then is.
    void aBigPasteWithinAnEditNotYetToldComesAfterIt()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        const QString big = repeated(QStringLiteral("القراءة غذاء العقول \r\n"), ReadingBox::kLargestUndoableEdit + 1);
        QApplication::clipboard()->setText(big);
        QTextCursor drop(box->document());
        drop.beginEditBlock();
        drop.setPosition(0);
        drop.setPosition(5, QTextCursor::KeepAnchor);
        drop.removeSelectedText();
        box->moveCursor(QTextCursor::Start);
        box->paste();
        drop.endEditBlock();
        QTRY_VERIFY(box->pasteUnderWay());
        QTRY_VERIFY(!box->pasteUnderWay());
        QCOMPARE(
            driver.window().trainer().readingText(), big.toStdU16String() + std::u16string(kPassages[0].substr(5)));
        checkBox(driver);
    }

    // Every way of breaking a line that Qt knows becomes one CR LF, whether the paste is small
    // enough for Qt to paste it or so big that the box builds its document anew.
    void pastedLineBreaksBecomeCarriageReturnLineFeeds_data()
    {
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("a lone CR") << QStringLiteral("\r");
        QTest::newRow("a lone LF") << QStringLiteral("\n");
        QTest::newRow("a paragraph separator") << QString(QChar(kParagraphEnd));
        QTest::newRow("a line separator") << QString(QChar(kLineSeparator));
        QTest::newRow("CR CR LF LF") << QStringLiteral("\r\r\n\n");
    }

    void pastedLineBreaksBecomeCarriageReturnLineFeeds()
    {
        QFETCH(QString, lineBreak);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        const QString piece = QStringLiteral("سطر-") + lineBreak + QStringLiteral("ثان ");
        for (const qsizetype size : {piece.size(), qsizetype{ReadingBox::kLargestUndoableEdit} + 1}) {
            box->selectAll();
            paste(box, repeated(piece, size));
            const TrainerState& trainer = driver.window().trainer();
            QString expected = repeated(piece, size);
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                .replace(u'\r', u'\n')
                .replace(QChar(kParagraphEnd), u'\n')
                .replace(QChar(kLineSeparator), u'\n')
                .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            QCOMPARE(toQString(trainer.readingText()), expected);
            QCOMPARE(trainer.pageWords(), CountWords(trainer.readingText()));
            checkBox(driver);
        }
    }

    void aPasteLongerThanTheBoxHoldsIsRefused_data()
    {
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("refused");
        const int passage = static_cast<int>(kPassages[0].size());
        QTest::newRow("one unit past the most") << false << ReadingBox::kMostCharacters - passage + 1 << true;
        QTest::newRow("the most, with the passage") << false << ReadingBox::kMostCharacters - passage << false;
        QTest::newRow("the most, in the passage's place") << true << ReadingBox::kMostCharacters << false;
        QTest::newRow("one past the most, in the passage's place") << true << ReadingBox::kMostCharacters + 1 << true;
        QTest::newRow("too long even were it all CR LF") << true << 2 * ReadingBox::kMostCharacters + 2 << true;
    }

    void aPasteLongerThanTheBoxHoldsIsRefused()
    {
        QFETCH(bool, selectAll);
        QFETCH(int, size);
        QFETCH(bool, refused);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        if (selectAll) {
            box->selectAll();
        }
        QApplication::clipboard()->setText(repeated(QStringLiteral("كلمة "), size).left(size));
        const SeenMessage seen
            = WindowDriver::answerMessage([box] { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); });
        QCOMPARE(seen.shown, refused);
        const TrainerState& trainer = driver.window().trainer();
        if (refused) {
            QCOMPARE(seen.title, MessageText::pasteTooLong().title);
            QCOMPARE(seen.text, MessageText::pasteTooLong().text);
            QCOMPARE(seen.direction, Qt::RightToLeft);
            QCOMPARE(trainer.readingText(), kPassages[0]);
            QCOMPARE(box->toPlainText(), toQString(kPassages[0]));
        } else {
            QCOMPARE(static_cast<int>(trainer.readingText().size()), ReadingBox::kMostCharacters);
        }
        QCOMPARE(trainer.pageWords(), CountWords(trainer.readingText()));
    }

    // Setting the box's whole text, as assistive technology may, is told of by Qt as changes that
    // do not add up; the trainer then takes all the box holds.
    void aWholeTextSetFromOutsideIsTakenWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short lines") << QStringLiteral("سطر-\nأول\nوآخر");
        QTest::newRow("a line too long to show whole") << QString(ShownText::kLongestShownLine + 5, u'ب');
    }

    void aWholeTextSetFromOutsideIsTakenWhole()
    {
        QFETCH(QString, text);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setPlainText(text);
        QApplication::processEvents();
        QCOMPARE(
            toQString(driver.window().trainer().readingText()), QString(text).replace(u'\n', QStringLiteral("\r\n")));
        checkBox(driver);
        box->setFocus();
        WindowDriver::type(box, QStringLiteral("ك "));
        QApplication::processEvents();
        checkBox(driver);
    }

    // A long line is shown in pieces but stays one line: copied whole, counted whole, and
    // Backspace at the start of a piece takes the letter before it.
    void aLongLineIsShownInPiecesAndStaysOneLine()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        box->selectAll();
        const QString line = QString(2 * ShownText::kLongestShownLine + 100, u'ب') + QStringLiteral(" كلمة");
        paste(box, line);
        QVERIFY(box->document()->blockCount() >= 3);
        QCOMPARE(driver.window().trainer().pageWords(), 2);
        QVERIFY(!box->document()->isUndoAvailable());
        checkBox(driver);

        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), line);

        QTextCursor cursor = box->textCursor();
        cursor.setPosition(box->document()->firstBlock().next().position());
        box->setTextCursor(cursor);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(toQString(driver.window().trainer().readingText()), line.mid(1));
        checkBox(driver);

        // Without a long line, edits can be undone again.
        box->selectAll();
        WindowDriver::type(box, QStringLiteral("ق"));
        paste(box, QStringLiteral("صير"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(toQString(driver.window().trainer().readingText()), QStringLiteral("ق"));
        checkBox(driver);
    }

    // Pastes Qt can undo are undone; once what they added and what they replaced reach
    // kUndoBudget characters, the history is let go, and what it held with it.
    void theUndoHistoryIsBoundedInMemory()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        const QString big = repeated(
            QStringLiteral("القراءة غذاء العقول والكتاب خير جليس ") + QString(1000, u'ب') + QStringLiteral("\r\n"),
            ReadingBox::kLargestUndoableEdit - 2000);
        int pasted = 0;
        while (box->document()->isUndoAvailable() || pasted == 0) {
            box->selectAll();
            paste(box, QString::number(pasted) + big);
            ++pasted;
            QVERIFY(pasted * big.size() <= ReadingBox::kUndoBudget + 2 * big.size());
        }
        // Each paste over the one before holds both: the first replaced only the passage.
        QCOMPARE(pasted, (ReadingBox::kUndoBudget + big.size()) / (2 * big.size()) + 1);
        checkBox(driver);

        box->selectAll();
        paste(box, QStringLiteral("كلمة ") + big);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(toQString(driver.window().trainer().readingText()), QString::number(pasted - 1) + big);
        checkBox(driver);
    }

    // What an edit removes is held for its undo as what it adds is: a text past the budget,
    // once replaced or deleted, is let go, and one within it comes back.
    void aRemovedTextCountsAgainstTheUndoHistory_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("undone");
        const int within = ReadingBox::kUndoBudget / 4;
        // The document holds a line end where the trainer's text holds two units.
        const int past = ReadingBox::kUndoBudget + ReadingBox::kUndoBudget / 16;
        const QKeyCombination letter(Qt::Key_A);
        const QKeyCombination deletion(Qt::Key_Delete);
        QTest::newRow("a text within the budget, replaced by one letter") << within << letter << true;
        QTest::newRow("a text within the budget, deleted") << within << deletion << true;
        QTest::newRow("a text past the budget, replaced by one letter") << past << letter << false;
        QTest::newRow("a text past the budget, deleted") << past << deletion << false;
    }

    void aRemovedTextCountsAgainstTheUndoHistory()
    {
        QFETCH(int, size);
        QFETCH(QKeyCombination, key);
        QFETCH(bool, undone);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        const QString text
            = repeated(QStringLiteral("القراءة غذاء العقول ") + QString(1000, u'ب') + QStringLiteral("\r\n"), size)
                  .left(size);
        box->selectAll();
        paste(box, text);
        box->selectAll();
        QTest::keyClick(box, key.key(), key.keyboardModifiers());
        QApplication::processEvents();
        const std::u16string after = driver.window().trainer().readingText();
        QCOMPARE(box->document()->isUndoAvailable(), undone);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        if (undone) {
            QCOMPARE(toQString(driver.window().trainer().readingText()), text);
        } else {
            QCOMPARE(driver.window().trainer().readingText(), after);
        }
        checkBox(driver);
    }

    // Short lines gathered into paragraphs for a quick paste are given back their own paragraphs
    // where the cursor is, and only there: the box looks the same, and an undo takes the change
    // back with the edit before it, never as a step of its own.

    // A letter typed in a gathered paragraph goes where the cursor is, also next to a line
    // separator that becomes a paragraph end under it; with a history (the typing before) and
    // without.
    void typingInGatheredLinesGoesWhereTheCursorIs_data()
    {
        QTest::addColumn<int>("place"); // in the trainer's text, from the start of the third line
        QTest::addColumn<bool>("history");
        QTest::newRow("at a line's end") << 8 << true;
        QTest::newRow("at a line's start") << 0 << true;
        QTest::newRow("inside a line") << 3 << true;
        QTest::newRow("at a line's end, nothing to undo") << 8 << false;
        QTest::newRow("at a line's start, nothing to undo") << 0 << false;
    }

    void typingInGatheredLinesGoesWhereTheCursorIs()
    {
        QFETCH(int, place);
        QFETCH(bool, history);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        const QString line = QStringLiteral("سطر قصير\r\n");
        const QString text = line.repeated(qsizetype{2} * ShownText::kMostLinesAsTheyAre);
        box->selectAll();
        paste(box, text);
        QString expected = text;
        if (history) {
            WindowDriver::type(box, QStringLiteral("ب"));
            expected += QStringLiteral("ب");
        }
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        // The third line starts after two lines and their ends, one character each in the box.
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(static_cast<int>(2 * (line.size() - 1)) + place);
        box->setTextCursor(cursor);
        QApplication::processEvents();
        WindowDriver::type(box, QStringLiteral("ت"));
        QApplication::processEvents();
        expected.insert(2 * line.size() + place, u'ت');
        QCOMPARE(toQString(driver.window().trainer().readingText()), expected);
        checkBox(driver);
    }

    void gatheredLinesAreSeparatedWhereTheCursorIs()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        box->setFocus();
        const QString line = QStringLiteral("سطر قصير\r\n");
        const QString text = line.repeated(qsizetype{2} * ShownText::kMostLinesAsTheyAre);
        const auto separators = [](const QTextBlock& block) { return block.text().count(QChar(kLineSeparator)); };
        const auto cursorBlock = [box] { return box->textCursor().block(); };

        box->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The built document comes by a posted event; the box tidies it by a timer after. Only
        // posted events are delivered here, to see the document as it comes.
        QElapsedTimer waited;
        waited.start();
        while (box->pasteUnderWay() && waited.elapsed() < kBuildDeadlineMilliseconds) {
            QCoreApplication::sendPostedEvents();
            QThread::msleep(1);
        }
        QVERIFY(!box->pasteUnderWay());
        QVERIFY(separators(cursorBlock()) > 0);
        // The text's pictures are compared: the cursor, which blinks, is drawn only with the focus.
        box->clearFocus();
        const QImage gathered = box->viewport()->grab().toImage();
        QApplication::processEvents();
        QCOMPARE(separators(cursorBlock()), 0);
        QCOMPARE(box->viewport()->grab().toImage(), gathered);
        box->setFocus();
        QVERIFY(separators(box->document()->firstBlock()) > 0);
        QVERIFY(!box->document()->isUndoAvailable());
        checkBox(driver);

        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(separators(box->document()->firstBlock()), 0);
        QVERIFY(!box->document()->isUndoAvailable());
        WindowDriver::type(box, QStringLiteral("ب"));

        // With a history, the lines wait for an edit, and go in its undo step.
        QTextCursor middle = box->textCursor();
        middle.setPosition(box->document()->characterCount() / 2);
        box->setTextCursor(middle);
        QApplication::processEvents();
        QVERIFY(separators(cursorBlock()) > 0);
        const auto unit = static_cast<qsizetype>(driver.window().trainer().readingText().size()) / 2;
        const auto typedAt = [&driver] {
            return static_cast<qsizetype>(toQString(driver.window().trainer().readingText()).indexOf(u'ت'));
        };
        WindowDriver::type(box, QStringLiteral("ت"));
        QApplication::processEvents();
        QCOMPARE(separators(cursorBlock()), 0);
        QVERIFY(std::abs(typedAt() - unit) < 2 * line.size());
        checkBox(driver);
        const QString typed = toQString(driver.window().trainer().readingText());

        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(toQString(driver.window().trainer().readingText()), QStringLiteral("ب") + text);
        checkBox(driver);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(toQString(driver.window().trainer().readingText()), text);
        QVERIFY(!box->document()->isUndoAvailable());
        checkBox(driver);
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(toQString(driver.window().trainer().readingText()), typed);
        checkBox(driver);
    }
};

} // namespace lamha

QTEST_MAIN(lamha::ReadingBoxTest)
#include "ReadingBoxTest.moc"
