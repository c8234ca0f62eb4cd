#include "ClipboardReader.h"
#include "CountWords.h"
#include "MessageText.h"
#include "Passages.h"
#include "QtSelectionOwner.h"
#include "QtText.h"
#include "ReadingBox.h"
#include "ScriptedSelectionOwner.h"
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <string>

namespace lamha {
namespace {

using testing::QtSelectionOwner;
using testing::ScriptedSelectionOwner;
using testing::WindowDriver;

constexpr int kPasteDeadlineMilliseconds = 20'000;

enum class PasteWay : std::uint8_t { ControlV, MiddleClick };

// The text of a paste as the trainer keeps it: every line break a CR LF.
auto trainerForm(const QString& text) -> std::u16string
{
    QString form = text;
    form.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return form.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdU16String();
}

// A message box that comes while the event loop runs, closed with its button; its text.
class MessageWatcher {
public:
    MessageWatcher()
    {
        watching_.setInterval(10);
        QObject::connect(&watching_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("MessageText"))) {
                text_ = label->text();
            }
            const auto buttons = box->findChildren<QAbstractButton*>();
            if (!buttons.isEmpty()) {
                buttons.first()->click();
            }
        });
        watching_.start();
    }

    [[nodiscard]] auto text() const -> const QString& { return text_; }

private:
    QTimer watching_;
    QString text_;
};

} // namespace

// Pastes of another program's text, on a real X server: the box reads the other program's
// clipboard on another thread, and waits for it as for a paste's document.
class ReadingBoxPasteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever way it comes, the other program's text is pasted whole, and keys typed while it
    // is read go after it.
    void anotherProgramsTextIsPastedAndWhatIsTypedMeanwhileFollows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<PasteWay>("way");
        const QString arabic = QStringLiteral("الْقِرَاءَةُ غِذَاءُ الْعُقُولِ\r\nوَالْكِتَابُ خَيْرُ جَلِيسٍ\nفِي الزَّمَانِ");
        QTest::newRow("Arabic with vowel marks, Ctrl+V from the clipboard") << arabic << PasteWay::ControlV;
        QTest::newRow("Arabic with vowel marks, a middle click from the primary selection")
            << arabic << PasteWay::MiddleClick;
        QTest::newRow("10 MiB of one word, read in increments and built anew")
            << QString(qsizetype{5} * 1024 * 1024, u'ب') << PasteWay::ControlV;
    }

    void anotherProgramsTextIsPastedAndWhatIsTypedMeanwhileFollows()
    {
        QFETCH(QString, text);
        QFETCH(PasteWay, way);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        const TrainerState& trainer = driver.window().trainer();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        const QtSelectionOwner owner(
            text.toStdString(), way == PasteWay::ControlV ? SelectionName::Clipboard : SelectionName::Primary);
        QVERIFY(owner.ready());
        QVERIFY(
            ClipboardReader::readsElsewhere(way == PasteWay::ControlV ? QClipboard::Clipboard : QClipboard::Selection));

        if (way == PasteWay::ControlV) {
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, QPoint(10, 10));
        }
        QVERIFY(box->pasteUnderWay());
        QVERIFY(box->isReadOnly());
        WindowDriver::type(box, QStringLiteral(" كلمة"));
        QTRY_VERIFY_WITH_TIMEOUT(!box->pasteUnderWay(), kPasteDeadlineMilliseconds);
        QApplication::processEvents();
        QVERIFY(!box->isReadOnly());
        const std::u16string expected = trainerForm(text) + u" كلمة";
        QCOMPARE(trainer.readingText(), expected);
        QCOMPARE(trainer.pageWords(), CountWords(expected));
        if (text.size() < ReadingBox::kLargestUndoableEdit) {
            QCOMPARE(box->toPlainText(), toQString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }

    // A text whose owner announces more bytes than the box could take, even were they all
    // letters of three bytes, is refused before any of it comes; the box stays as it was.
    void aTextAnnouncedTooLongIsRefusedBeforeItComes()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        const TrainerState& trainer = driver.window().trainer();
        box->setFocus();
        const ScriptedSelectionOwner owner("CLIPBOARD",
            {.forms = {"UTF8_STRING"},
                .bytes = "نص",
                .delivery = ScriptedSelectionOwner::Delivery::Increments,
                .announcedBytes = 3U * ReadingBox::kMostCharacters + 1U});
        QVERIFY(owner.owns());
        const MessageWatcher message;
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(message.text(), MessageText::pasteTooLong().text, kPasteDeadlineMilliseconds);
        QTRY_VERIFY(!box->pasteUnderWay());
        QVERIFY(!box->isReadOnly());
        QCOMPARE(trainer.readingText(), std::u16string(kPassages[0]));
        QCOMPARE(box->toPlainText(), toQString(kPassages[0]));
    }

    // An owner that never answers is given up after the patience; the keys typed meanwhile
    // then come, and the box is editable again.
    void anOwnerThatNeverAnswersIsGivenUp()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        const TrainerState& trainer = driver.window().trainer();
        box->setFocus();
        box->selectAll();
        const ScriptedSelectionOwner owner("CLIPBOARD",
            {.forms = {"UTF8_STRING"}, .bytes = "نص", .delivery = ScriptedSelectionOwner::Delivery::Silence});
        QVERIFY(owner.owns());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->pasteUnderWay());
        WindowDriver::type(box, QStringLiteral("ب"));
        QTRY_VERIFY_WITH_TIMEOUT(!box->pasteUnderWay(), 3 * ClipboardReader::kPatience.count());
        QApplication::processEvents();
        QVERIFY(!box->isReadOnly());
        QCOMPARE(trainer.readingText(), u"ب");
    }

    // A run started while another program's text is read runs the text the trainer has, and
    // the paste does not come after into the run's page: whether the run puts up another page
    // (the first passage in place of the user's own text) or the same one.
    void aRunStartedWhileTheClipboardIsReadRunsTheTextTheTrainerHas_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("the user's own text, replaced by the first passage") << QStringLiteral("نص");
        QTest::newRow("the first passage, unedited") << QString();
    }

    void aRunStartedWhileTheClipboardIsReadRunsTheTextTheTrainerHas()
    {
        QFETCH(QString, before);
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        const TrainerState& trainer = driver.window().trainer();
        box->setFocus();
        if (!before.isEmpty()) {
            box->selectAll();
            WindowDriver::type(box, before);
        }
        const QtSelectionOwner owner(std::string(std::size_t{1024} * 1024, 'x'), SelectionName::Clipboard);
        QVERIFY(owner.ready());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->pasteUnderWay());
        driver.click(driver.option(4));
        QVERIFY(!box->pasteUnderWay());
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        QCOMPARE(trainer.readingText(), std::u16string(kPassages[0]));
        QCOMPARE(box->toPlainText(), toQString(kPassages[0]));
    }

    // The window closed while an owner keeps silent stops the read: the program need not wait
    // for the owner's patience to end.
    void theWindowClosedWhileTheClipboardIsReadStopsTheRead()
    {
        const ScriptedSelectionOwner owner("CLIPBOARD",
            {.forms = {"UTF8_STRING"}, .bytes = "نص", .delivery = ScriptedSelectionOwner::Delivery::Silence});
        QVERIFY(owner.owns());
        {
            const WindowDriver driver;
            auto* box = driver.find<ReadingBox>(control::kReadingBox);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(box->pasteUnderWay());
        }
        QVERIFY(QThreadPool::globalInstance()->waitForDone(static_cast<int>(ClipboardReader::kPatience.count() / 2)));
    }

    // What the program itself holds is pasted by Qt at once: nothing needs reading.
    void theProgramsOwnCopyIsPastedAtOnce()
    {
        const WindowDriver driver;
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        const TrainerState& trainer = driver.window().trainer();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->ownsClipboard());
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!box->pasteUnderWay());
        QCOMPARE(trainer.readingText(), std::u16string(kPassages[0]) + std::u16string(kPassages[0]));
    }
};

} // namespace lamha

QTEST_MAIN(lamha::ReadingBoxPasteTest)
#include "ReadingBoxPasteTest.moc"
