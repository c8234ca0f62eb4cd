/*
 * Drives the texts window, and the trainer that opens it, through their named controls, and checks
 * the three places where a choice shows: the window itself, the callback that collects in chosen_,
 * and the journal on disk. Most tests give the window a FakeReader, so a file's opening is
 * whatever the test set, while the JournalKeeper and its database are real. Files and journal
 * answers come later than the click that asked for them, so the tests wait for a condition before
 * they compare. Each test gets new folders, a new keeper and an empty chosen_ from init, and the
 * environment must name the data folder before the keeper is made.
 */
#include "TextsWindow.h"
#include "ApplicationSetup.h"
#include "BuiltInPassages.h"
#include "ChosenFileText.h"
#include "CountWords.h"
#include "EncodingWords.h"
#include "FileText.h"
#include "Journal.h"
#include "JournalCsv.h"
#include "JournalKeeper.h"
#include "JournalMessages.h"
#include "LearnerChoices.h"
#include "MessageDialog.h"
#include "OpenProblemText.h"
#include "RunFigures.h"
#include "RunTableModel.h"
#include "TextShelf.h"
#include "VowelMarks.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace lamha {
namespace {

constexpr int kPatience = 10000; // milliseconds a test waits for a worker or the journal, at most
// Seconds since the epoch, given by the keeper's fixed clock, so that the date in the table is
// known beforehand.
constexpr std::int64_t kMorning = 1714716000;
// The offset from UTC in seconds, three hours.
constexpr std::int32_t kCairoSummer = 3 * 3600;

// A text of many words, cut into pages by the engine as a book's would be.
auto wordsOf(int count, const QString& word) -> std::u16string
{
    QStringList words;
    for (int index = 0; index < count; ++index) {
        words << word;
    }
    return words.join(u' ').toStdU16String();
}

// A reader a test sets: what opening each file gives, the previews, and what it was asked.
class FakeReader {
public:
    // Setting the same path again replaces its opening, which is how a test makes a file's content
    // change.
    void set(const std::filesystem::path& file, BookOpening opening)
    {
        const std::scoped_lock guard(lock_);
        books_.insert_or_assign(file, std::move(opening));
    }

    // Both functions go to the window by value, but open keeps a pointer to this object, so the
    // FakeReader has to outlive the windows that use it.
    [[nodiscard]] auto reader() -> BookReader
    {
        return {
            .open = [this](const std::filesystem::path& file, std::optional<TextEncoding> encoding) -> BookOpening {
                // Guards the books and the record of questions, since a window may open files on a
                // thread other than the test's.
                const std::scoped_lock guard(lock_);
                // Recorded before the lookup, so a file that isn't found counts as asked too. No
                // encoding means that the caller left it to the reader.
                asked_.push_back(encoding);
                const auto found = books_.find(file);
                if (found == books_.end()) {
                    // A file the test never set doesn't exist for the window, even if it lies on
                    // the disk.
                    return OpenProblem::NotFound;
                }
                // A copy, so that an encoding asked for once is not left in the stored book.
                BookOpening opening = found->second;
                // An encoding changes only a book that opens; a problem is handed back as it was
                // set.
                if (auto* book = std::get_if<OpenedBook>(&opening); book != nullptr && encoding) {
                    book->encoding = *encoding;
                }
                return opening;
            },
            .preview = [](const std::filesystem::path&, TextEncoding encoding,
                           std::size_t) -> std::variant<std::u16string, OpenProblem> {
                // This one encoding plays the part of the one that doesn't fit the file, whichever
                // file is asked for.
                if (encoding == TextEncoding::Ibm720) {
                    return OpenProblem::NotText;
                }
                // The text names its encoding, so a test can tell whose preview it is looking at.
                return (QStringLiteral("أول سطر بترميز ") + QString::fromStdString(encodingName(encoding)))
                    .toStdU16String();
            },
        };
    }

    [[nodiscard]] auto askedEncodings() -> std::vector<std::optional<TextEncoding>>
    {
        // Hands out a copy made under the lock, which the caller can read while more questions
        // come in.
        const std::scoped_lock guard(lock_);
        return asked_;
    }

private:
    std::mutex lock_;
    std::map<std::filesystem::path, BookOpening> books_;
    std::vector<std::optional<TextEncoding>> asked_;
};

// The byte size should be that of the real file written beside it, and the fingerprint stands for
// the content: two books with the same one are the same text to the shelf.
auto book(const QString& title, int words, std::uint64_t bytes, const char* fingerprint) -> OpenedBook
{
    return {
        .title = title.toStdU16String(),
        .format = BookFormat::PlainText,
        .encoding = TextEncoding::Utf8,
        .text = wordsOf(words, QStringLiteral("كلمة")),
        .byteSize = bytes,
        .fingerprint = fingerprint,
    };
}

// What a message box showed, and the box answered with its first button.
struct Told {
    QString title;
    QString text;
};

// Waits for the next modal box and answers it with the button of that object name (OK when none).
auto answerBox(const char* button = nullptr) -> std::optional<Told>
{
    // Waiting runs the event loop, so a box that opens only after a worker's answer is found as
    // well.
    if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, kPatience)) {
        return std::nullopt;
    }
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The texts are copied before the button is pressed, because the box may be gone afterwards.
    Told told{box->windowTitle(), {}};
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("MessageText"))) {
        told.text = text->text();
    }
    QAbstractButton* pressed = button != nullptr ? box->findChild<QAbstractButton*>(QString::fromLatin1(button))
                                                 : box->findChildren<QAbstractButton*>().value(0);
    // A button name that isn't in the box gives nothing back and leaves the box open.
    if (pressed == nullptr) {
        return std::nullopt;
    }
    pressed->click();
    // Waits until this very box is no longer the active one. Without that, a second call could
    // take the closing box for the next message. The pointer is only compared here, not followed.
    if (!QTest::qWaitFor([box] { return QApplication::activeModalWidget() != box; }, kPatience)) {
        return std::nullopt;
    }
    return told;
}

class TextsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> data_;
    // The text files lie apart from the data folder that holds the journal.
    std::unique_ptr<QTemporaryDir> files_;
    // Declared after the folders, and reset before them in cleanup, since its journal lies in one
    // of them.
    std::unique_ptr<JournalKeeper> keeper_;
    std::unique_ptr<FakeReader> fake_;
    // The window's choices since init, oldest first; back() is what the next run would read.
    std::vector<ChosenText> chosen_;

    [[nodiscard]] auto journalFile() const -> std::filesystem::path
    {
        // Where the keeper puts its database once init has pointed XDG_DATA_HOME at this folder.
        return std::filesystem::path(data_->path().toStdString()) / "lamha" / "journal.sqlite3";
    }

    // A real file in the test's folder, whose size the fake reader's book gives.
    [[nodiscard]] auto writeFile(const QString& name, const QByteArray& bytes) const -> std::filesystem::path
    {
        QFile file(files_->filePath(name));
        // Opening for writing empties a file that is already there, so the same name can be
        // written again with other content.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            // QVERIFY returns without a value and can't be used in a function that has one to
            // give, so a broken setup ends the program instead.
            qFatal("cannot write %s", qPrintable(name));
        }
        // QFile may still hold the bytes in its buffer at this point; its destructor writes them
        // out and closes the file before the caller goes on.
        return pathOf(file.fileName());
    }

    auto makeWindow(ChosenText current = {}) -> std::unique_ptr<TextsWindow>
    {
        // The callback only records the choice, taking the trainer's place.
        auto window = std::make_unique<TextsWindow>(
            *keeper_, std::move(current), [this](ChosenText text) { chosen_.push_back(std::move(text)); },
            fake_->reader(), nullptr);
        // The unique_ptr owns the window; if closing deleted it as well, it would be deleted
        // twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }

    static auto table(const TextsWindow& window) -> QTableWidget*
    {
        return window.findChild<QTableWidget*>(QStringLiteral("TextsTable"));
    }

    // The columns, from 0: title, place, last reading, encoding, and the state of the file. A cell
    // that isn't filled reads as empty.
    static auto cell(const TextsWindow& window, int row, int column) -> QString
    {
        const QTableWidgetItem* item = table(window)->item(row, column);
        return item != nullptr ? item->text() : QString();
    }

    static auto waitForRows(const TextsWindow& window, int rows) -> bool
    {
        return QTest::qWaitFor([&window, rows] { return table(window)->rowCount() == rows; }, kPatience);
    }

    // Ends the program with the missing name, so that callers can use the pointer unchecked.
    template <typename Control> static auto named(const TextsWindow& window, const char* name) -> Control*
    {
        auto* control = window.findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control named %s", name);
        }
        return control;
    }

    // The shelf as the journal keeps it, read on the test's own connection.
    [[nodiscard]] auto shelf() const -> std::vector<ShelvedText>
    {
        // A connection apart from the keeper's sees only what has really been stored, not what the
        // window shows or the keeper still has to do.
        Journal journal(journalFile());
        // A failed read looks like an empty shelf, so a test that expects rows fails and one that
        // expects none should check something else besides.
        return TextShelf(journal).texts().value.value_or(std::vector<ShelvedText>{});
    }

    // Counts from init and not from the call, so a test that already has choices notes
    // chosen_.size() first and waits for one more.
    auto waitForChoices(std::size_t count) -> bool
    {
        return QTest::qWaitFor([this, count] { return chosen_.size() >= count; }, kPatience);
    }

    static void drop(QWidget& target, const std::vector<std::filesystem::path>& files)
    {
        // Lives in this function because both events keep only a pointer to it.
        QMimeData data;
        QList<QUrl> urls;
        for (const std::filesystem::path& file : files) {
            urls << QUrl::fromLocalFile(shownPath(file));
        }
        data.setUrls(urls);
        const QPointF where = QRectF(target.rect()).center();
        // The enter event comes first, as in a real drag: a widget that refuses it would not be
        // offered the drop.
        QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        // A failure here leaves only this helper; the calling test goes on, though it is already
        // marked as failed.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &dropped);
        QVERIFY(dropped.isAccepted());
    }

    // Opens a file of 350 words (four pages) through the fake reader and waits for its choice.
    auto openNovel(TextsWindow& window, const char* fingerprint = "0123456789abcdef") -> std::filesystem::path
    {
        // 4000 bytes, the size the book below also gives, so the file counts as unchanged until a
        // test writes it anew.
        const QByteArray bytes(4000, 'x');
        std::filesystem::path file = writeFile(QStringLiteral("الأيام.txt"), bytes);
        fake_->set(file, book(QStringLiteral("الأيام"), 350, static_cast<std::uint64_t>(bytes.size()), fingerprint));
        // Taken before opening, so that earlier choices don't satisfy the wait.
        const std::size_t before = chosen_.size();
        window.openFiles({file});
        if (!waitForChoices(before + 1)) {
            qFatal("the file was never chosen");
        }
        return file;
    }

    // The list's row of the set read longest ago, after the five sets.
    static constexpr int kUnreadRow = 5;
    // Room enough for any path on one line.
    static constexpr qreal kWideLine = 100000;

    // Waits until the keeper has worked through every task handed to it so far and delivered
    // their answers: it works and answers in order.
    static auto waitForKeeper(JournalKeeper& keeper) -> bool
    {
        // Shared with both functions, because after a wait that ran out the answer may still
        // arrive when this call is long over.
        auto caughtUp = std::make_shared<bool>(false);
        // The task itself does nothing. What it returns is the answer, delivered after those of
        // the tasks before it.
        keeper.perform([caughtUp](Journal&) { return std::function<void()>([caughtUp] { *caughtUp = true; }); });
        return QTest::qWaitFor([caughtUp] { return *caughtUp; }, kPatience);
    }

    // Chooses a row of the built-in list, with or without vowel marks, in the trainer's texts
    // window, and waits until the trainer has it.
    static void chooseInTexts(const testing::WindowDriver& driver, int row, VowelMarksShown marks)
    {
        driver.click(driver.find<QToolButton>(control::kTextsButton));
        auto* texts = driver.window().findChild<TextsWindow*>();
        QVERIFY(texts != nullptr);
        // Set before the row and the button, because the change of marks can itself choose the
        // current text again.
        named<QCheckBox>(*texts, "WithoutVowelMarks")->setChecked(marks == VowelMarksShown::Hidden);
        named<QListWidget>(*texts, "BuiltInSets")->setCurrentRow(row);
        named<QPushButton>(*texts, "ReadBuiltInButton")->click();
        // The row for the set read longest ago is settled only after the journal has answered, so
        // the click alone is not enough.
        QVERIFY(waitForKeeper(*driver.window().findChild<JournalKeeper*>()));
        texts->close();
    }

    // A run of a few pages, then the stop; the journal's runs after it, oldest first.
    static auto readAndStop(const testing::WindowDriver& driver) -> std::vector<JournalEntry>
    {
        auto* keeper = driver.window().findChild<JournalKeeper*>();
        // Made before the stop, so that a signal sent during the click isn't missed.
        QSignalSpy recorded(keeper, &JournalKeeper::recorded);
        driver.fire(control::kClockTimer, 30);
        driver.click(driver.find<QWidget>(control::kStopButton));
        if (!recorded.wait(kPatience) || !waitForKeeper(*keeper)) {
            // The empty list makes the caller's comparison of the number of runs fail.
            return {};
        }
        // The driver has a data folder of its own; the keeper and journal of this class are not
        // the ones its window uses.
        Journal journal(std::filesystem::path(driver.dataFolder().toStdString()) / "lamha" / "journal.sqlite3");
        return journal.entries().value.value_or(std::vector<JournalEntry>{});
    }

    // Sets count from 1 and pages from 0, so set 1 and page 0 give the first page of the first
    // set.
    static auto pageShown(std::size_t set, VowelMarksShown marks) -> QString
    {
        const std::u16string_view page = BuiltInPassages::set(set).page(0);
        return QString::fromStdU16String(
            marks == VowelMarksShown::Hidden ? withoutVowelMarks(page) : std::u16string(page));
    }

    static auto hasVowelMarks(const QString& text) -> bool
    {
        return std::ranges::any_of(text, [](QChar unit) { return isVowelMark(unit.unicode()); });
    }

private Q_SLOTS:
    // Runs once, before the first init, so each window opens with the program's own setup in
    // place.
    void initTestCase() { setUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    // Runs before each row of a data table too, so rows share no journal and no files.
    void init()
    {
        data_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        // The keeper finds its journal through this variable, so it has to be set before the
        // keeper is made.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_->path()));
        keeper_ = std::make_unique<JournalKeeper>(JournalClock{[] {
            // A fixed time in place of the system's, so that a recorded reading can be compared
            // exactly.
            return RecordedAt{kMorning, kCairoSummer};
        }},
            nullptr);
        fake_ = std::make_unique<FakeReader>();
        chosen_.clear();
    }

    void cleanup()
    {
        // The keeper goes first, while the folder with its journal is still there; a temporary
        // folder takes its files with it when it is destroyed.
        keeper_.reset();
        fake_.reset();
        files_.reset();
        data_.reset();
    }

    // A real file through the program's own reader: cut into pages, kept, and chosen.
    void aFileOpensIsKeptAndIsTheNextRunsText()
    {
        // 250 words cut into pages of about a hundred give three pages, the last one shorter.
        const std::u16string text = wordsOf(250, QStringLiteral("قرأت"));
        const std::filesystem::path file
            = writeFile(QStringLiteral("رحلة.txt"), QString::fromStdU16String(text).toUtf8());
        // Made by hand and not by makeWindow, because it needs the program's reader in place of
        // the fake one.
        auto window = std::make_unique<TextsWindow>(
            *keeper_, ChosenText{}, [this](ChosenText chosen) { chosen_.push_back(std::move(chosen)); },
            BookReader::fromFiles(), nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        window->openFiles({file});
        QVERIFY(waitForChoices(1));
        const ChosenText& chosen = chosen_.back();
        QCOMPARE(chosen.file, file);
        QCOMPARE(chosen.firstPage, std::size_t{0});
        QCOMPARE(chosen.source->identity().kind, TextSource::FileText);
        // The title is the file's name without its ending.
        QCOMPARE(QString::fromStdU16String(chosen.source->identity().title), QStringLiteral("رحلة"));
        QCOMPARE(chosen.source->pageCount(), std::size_t{3});
        QVERIFY(waitForRows(*window, 1));
        QCOMPARE(cell(*window, 0, 0), QStringLiteral("رحلة"));
        // Shown counting from 1, while firstPage above counts from 0.
        QCOMPARE(cell(*window, 0, 1), QStringLiteral("الصفحة 1 من 3"));
        QCOMPARE(cell(*window, 0, 2), QStringLiteral("لم تقرأه بعد"));
        QCOMPARE(cell(*window, 0, 3), QStringLiteral("UTF-8"));
        QCOMPARE(cell(*window, 0, 4), QStringLiteral("كما فتحته"));
        QCOMPARE(named<QLabel>(*window, "NextRunText")->text(),
            QStringLiteral("تعرض التجربة التالية «رحلة» من الصفحة 1 من 3."));
        const std::vector<ShelvedText> kept = shelf();
        QCOMPARE(kept.size(), std::size_t{1});
        QCOMPARE(kept.front().byteSize, static_cast<std::uint64_t>(QFileInfo(shownPath(file)).size()));
        // The journal keeps the encoding under a name of its own, in small letters, apart from the
        // one shown in the table.
        QCOMPARE(kept.front().encoding, std::string("utf-8"));
        Journal journal(journalFile());
        // For a file, the choice kept for the next start is its path.
        QCOMPARE(LearnerChoices(journal).get(choice::kNextSource).value, std::optional<std::string>(file.native()));
    }

    void eachProblemIsToldNamingTheFileAndKeepsNothing_data()
    {
        // Carried as int, since OpenProblem is not declared to Qt's meta-type system here. The
        // second column is only a piece of the message, enough to tell the problems apart.
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("says");
        QTest::newRow("aPdfSaysToCopyItsTextAndWhatOpens")
            << static_cast<int>(OpenProblem::PortableDocument) << QStringLiteral("الصقه مكان النص في نافذة التدريب");
        QTest::newRow("anotherFormatSaysWhatOpens")
            << static_cast<int>(OpenProblem::UnsupportedFormat) << QStringLiteral("كتب EPUB");
        QTest::newRow("noFile") << static_cast<int>(OpenProblem::NotFound) << QStringLiteral("لا يوجد ملف بهذا الاسم");
        QTest::newRow("aFolder") << static_cast<int>(OpenProblem::NotAFile) << QStringLiteral("مجلد");
        QTest::newRow("noPermission") << static_cast<int>(OpenProblem::NotReadable)
                                      << QStringLiteral("لا يسمح لك النظام");
        QTest::newRow("empty") << static_cast<int>(OpenProblem::Empty) << QStringLiteral("الملف فارغ");
        QTest::newRow("tooLarge") << static_cast<int>(OpenProblem::TooLarge) << QStringLiteral("256 ميغابايت");
        QTest::newRow("binary") << static_cast<int>(OpenProblem::NotText) << QStringLiteral("بأي ترميز");
        QTest::newRow("damaged") << static_cast<int>(OpenProblem::Damaged) << QStringLiteral("تالف");
        QTest::newRow("locked") << static_cast<int>(OpenProblem::Encrypted) << QStringLiteral("كلمة سر");
        QTest::newRow("aBombOfAnArchive")
            << static_cast<int>(OpenProblem::ArchiveTooLarge) << QStringLiteral("الملف المضغوط");
    }

    void eachProblemIsToldNamingTheFileAndKeepsNothing()
    {
        QFETCH(int, problem);
        QFETCH(QString, says);
        auto window = makeWindow();
        // One book is opened first, so that "keeps nothing" means a filled shelf left as it was
        // and not merely an empty one.
        const std::filesystem::path kept = openNovel(*window);
        const std::vector<ShelvedText> before = shelf();
        // The name and bytes are the same in each row; what the file turns out to be is set by the
        // next line.
        const std::filesystem::path bad = writeFile(QStringLiteral("كتاب غريب.pdf"), QByteArray("%PDF-1.4"));
        fake_->set(bad, static_cast<OpenProblem>(problem));
        window->openFiles({bad});
        const std::optional<Told> told = answerBox();
        QVERIFY(told.has_value());
        QCOMPARE(told->title, QStringLiteral("تعذر فتح الملف"));
        QVERIFY2(told->text.contains(shownPath(bad)), qPrintable(told->text));
        QVERIFY2(told->text.contains(says), qPrintable(told->text));
        // Compares the whole shelf, so a changed place or fingerprint of the earlier book would
        // show too.
        QCOMPARE(shelf(), before);
        // Still the one choice that openNovel made: a failed file doesn't become the next run's
        // text.
        QCOMPARE(chosen_.size(), std::size_t{1});
        QCOMPARE(chosen_.back().file, kept);
    }

    // Three files dropped: a message for each that fails, one after the other, and the one that
    // opens is kept.
    void filesDroppedTogetherAreOpenedOneByOne()
    {
        auto window = makeWindow();
        const std::filesystem::path first = writeFile(QStringLiteral("أ.pdf"), QByteArray("a"));
        const std::filesystem::path good = writeFile(QStringLiteral("ب.txt"), QByteArray(300, 'b'));
        const std::filesystem::path last = writeFile(QStringLiteral("ج.odt"), QByteArray("c"));
        // The good file stands between two bad ones, so a failure before it must not stop the
        // queue, and its success must not swallow the message after it.
        fake_->set(first, OpenProblem::PortableDocument);
        fake_->set(good, book(QStringLiteral("ب"), 120, 300, "aaaaaaaaaaaaaaaa"));
        fake_->set(last, OpenProblem::Damaged);
        drop(*window, {first, good, last});
        const std::optional<Told> firstTold = answerBox();
        QVERIFY(firstTold.has_value());
        QVERIFY(firstTold->text.contains(shownPath(first)));
        // One message speaks of one file and doesn't gather the failures.
        QVERIFY(!firstTold->text.contains(shownPath(last)));
        const std::optional<Told> lastTold = answerBox();
        QVERIFY(lastTold.has_value());
        QVERIFY(lastTold->text.contains(shownPath(last)));
        QVERIFY(waitForChoices(1));
        QCOMPARE(chosen_.back().file, good);
        QVERIFY(waitForRows(*window, 1));
        QCOMPARE(cell(*window, 0, 0), QStringLiteral("ب"));
        // Leaves time for a box too many, such as one for the good file, before looking that none
        // is open.
        QTest::qWait(100);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void removingAsksFirstAndLeavesTheFile()
    {
        auto window = makeWindow();
        const std::filesystem::path file = openNovel(*window);
        QVERIFY(waitForRows(*window, 1));
        table(*window)->setCurrentCell(0, 0);
        auto* remove = named<QPushButton>(*window, "RemoveTextButton");
        // The click has to come back with the question still open, since answerBox answers it only
        // afterwards.
        remove->click();
        const std::optional<Told> declined = answerBox("Cancel");
        QVERIFY(declined.has_value());
        QVERIFY2(declined->text.contains(QStringLiteral("«الأيام»")), qPrintable(declined->text));
        QVERIFY(declined->text.contains(QStringLiteral("يبقى الملف نفسه في مكانه")));
        // A removal in spite of the refusal would come through the keeper a little later; the
        // pause gives it time to show.
        QTest::qWait(100);
        QCOMPARE(shelf().size(), std::size_t{1});

        remove->click();
        QVERIFY(answerBox("Confirm").has_value());
        // An empty table comes before the look at the journal, as the sign that the removal has
        // gone through.
        QVERIFY(waitForRows(*window, 0));
        QCOMPARE(shelf().size(), std::size_t{0});
        QVERIFY(std::filesystem::exists(file));
        // It was the next run's text: the next run reads the built-in passages again.
        QVERIFY(waitForChoices(2));
        QVERIFY(chosen_.back().file.empty());
        // Compares the object and not its text: the passages as written have one shared source.
        // The cast gives both sides the same type.
        QCOMPARE(chosen_.back().source.get(), static_cast<const PageSource*>(&BuiltInPassages::source()));
    }

    void thePlaceMovesToAnyPageOrTheStart()
    {
        auto window = makeWindow();
        const std::filesystem::path file = openNovel(*window);
        QVERIFY(waitForRows(*window, 1));
        table(*window)->setCurrentCell(0, 0);
        auto* page = named<QSpinBox>(*window, "PlaceBox");
        // The book of 350 words has four pages, and the box counts them from 1.
        QCOMPARE(page->maximum(), 4);
        page->setValue(3);
        named<QPushButton>(*window, "MovePlaceButton")->click();
        QVERIFY(QTest::qWaitFor([&] { return cell(*window, 0, 1) == QStringLiteral("الصفحة 3 من 4"); }, kPatience));
        // Page 3 in the window is place 2 in the journal, which counts from 0.
        QCOMPARE(shelf().front().placeReached, 2);
        // The book is the next run's text, so moving its place chooses it again: one choice from
        // openNovel, one from the move.
        QVERIFY(waitForChoices(2));
        QCOMPARE(chosen_.back().file, file);
        QCOMPARE(chosen_.back().firstPage, std::size_t{2});

        named<QPushButton>(*window, "FromStartButton")->click();
        QVERIFY(QTest::qWaitFor([&] { return cell(*window, 0, 1) == QStringLiteral("الصفحة 1 من 4"); }, kPatience));
        QCOMPARE(shelf().front().placeReached, 0);
        QCOMPARE(chosen_.back().firstPage, std::size_t{0});
    }

    // A run of the text keeps its place: the next run starts on the first page it did not finish.
    void aRunOfTheTextKeepsItsPlace()
    {
        auto window = makeWindow();
        openNovel(*window);
        // The record counts its first page from 1: pages 1 and 2 are finished, so the next is the
        // third, which is place 2.
        RunRecord run;
        run.source = TextSource::FileText;
        run.firstPage = 1;
        run.pagesFinished = 2;
        // Called as the trainer would after a run. It returns the place for the next run and
        // stores it through the keeper.
        QCOMPARE(chosen_.back().keepPlace(run), std::size_t{2});
        QVERIFY(QTest::qWaitFor([&] { return cell(*window, 0, 1) == QStringLiteral("الصفحة 3 من 4"); }, kPatience));
        QCOMPARE(shelf().front().placeReached, 2);
        // The time is that of the keeper's fixed clock; nothing in the record gives one.
        QCOMPARE(shelf().front().lastRead, (std::optional<RecordedAt>(RecordedAt{kMorning, kCairoSummer})));
        QVERIFY(cell(*window, 0, 2).startsWith(QStringLiteral("2024-05-03")));
        QCOMPARE(named<QLabel>(*window, "NextRunText")->text(),
            QStringLiteral("تعرض التجربة التالية «الأيام» من الصفحة 3 من 4."));
    }

    void aChangedFileIsToldAndStartsAgainAtItsFirstPage()
    {
        // Declared outside the block so that the path outlives the first window. The second window
        // then has only the journal and the disk to judge from.
        std::filesystem::path file;
        {
            auto window = makeWindow();
            file = openNovel(*window);
            QVERIFY(waitForRows(*window, 1));
            table(*window)->setCurrentCell(0, 0);
            named<QSpinBox>(*window, "PlaceBox")->setValue(4);
            named<QPushButton>(*window, "MovePlaceButton")->click();
            // The window is destroyed at the end of this block, so the move to page 4, place 3,
            // has to be stored before that.
            QVERIFY(
                QTest::qWaitFor([this] { return !shelf().empty() && shelf().front().placeReached == 3; }, kPatience));
        }
        // Same path, but 4100 bytes where the shelf knows 4000.
        QCOMPARE(writeFile(QStringLiteral("الأيام.txt"), QByteArray(4100, 'y')), file);
        // Another fingerprint, so opening it confirms that the content is new.
        fake_->set(file, book(QStringLiteral("الأيام"), 350, 4100, "fedcba9876543210"));
        auto window = makeWindow();
        QVERIFY(waitForRows(*window, 1));
        // Shown before the file has been opened again.
        QCOMPARE(cell(*window, 0, 4), QStringLiteral("تغيّر منذ فتحته"));
        table(*window)->setCurrentCell(0, 0);
        QVERIFY(named<QLabel>(*window, "TextsStatus")->text().contains(QStringLiteral("من صفحته الأولى")));
        const std::size_t before = chosen_.size();
        named<QPushButton>(*window, "ReadTextButton")->click();
        QVERIFY(waitForChoices(before + 1));
        // The old place belonged to the old text's pages, so reading starts at the first page and
        // not at the fourth.
        QCOMPARE(chosen_.back().firstPage, std::size_t{0});
        QVERIFY(named<QLabel>(*window, "TextsStatus")->text().contains(QStringLiteral("تغيّر ملف «الأيام»")));
        QVERIFY(QTest::qWaitFor([&] { return cell(*window, 0, 4) == QStringLiteral("كما فتحته"); }, kPatience));
        // The shelf takes over the new content, so the next look at the file finds it unchanged.
        QCOMPARE(shelf().front().fingerprint, std::string("fedcba9876543210"));
        QCOMPARE(shelf().front().placeReached, 0);
    }

    void aFileGoneIsToldAndFoundAgainWhereItWasMoved()
    {
        std::filesystem::path file;
        {
            auto window = makeWindow();
            file = openNovel(*window);
            RunRecord run;
            // One page finished from page 1 on puts the place at 1, the second page, which is
            // followed through the move below.
            run.firstPage = 1;
            run.pagesFinished = 1;
            chosen_.back().keepPlace(run);
            QVERIFY(
                QTest::qWaitFor([this] { return !shelf().empty() && shelf().front().placeReached == 1; }, kPatience));
        }
        const std::filesystem::path moved = file.parent_path() / "منقول.txt";
        std::filesystem::rename(file, moved);
        // Same title, size and fingerprint at another path: the content is what makes it known
        // again.
        fake_->set(moved, book(QStringLiteral("الأيام"), 350, 4000, "0123456789abcdef"));
        auto window = makeWindow();
        QVERIFY(waitForRows(*window, 1));
        QCOMPARE(cell(*window, 0, 4), QStringLiteral("لم يعد في مكانه"));
        table(*window)->setCurrentCell(0, 0);
        QVERIFY(named<QPushButton>(*window, "FindFileButton")->isEnabled());
        // There is nothing to read at the old path; only finding the file is offered.
        QVERIFY(!named<QPushButton>(*window, "ReadTextButton")->isEnabled());
        QVERIFY(named<QLabel>(*window, "TextsStatus")->text().contains(QStringLiteral("لم يعد ملف «الأيام» في مكانه")));

        // Found in its new place (as the find button's dialog gives it): the place goes with it.
        const std::size_t before = chosen_.size();
        window->openFiles({moved});
        QVERIFY(waitForChoices(before + 1));
        QCOMPARE(chosen_.back().file, moved);
        QCOMPARE(chosen_.back().firstPage, std::size_t{1});
        // The row takes the new path. A second row would mean that the file had been shelved as a
        // new book.
        QVERIFY(
            QTest::qWaitFor([this, moved] { return shelf().size() == 1 && shelf().front().path == moved; }, kPatience));
        QCOMPARE(shelf().front().placeReached, 1);
    }

    void anotherEncodingIsPreviewedBeforeItIsApplied()
    {
        auto window = makeWindow();
        const std::filesystem::path file = openNovel(*window);
        QVERIFY(waitForRows(*window, 1));
        table(*window)->setCurrentCell(0, 0);
        auto* encoding = named<QComboBox>(*window, "EncodingBox");
        auto* apply = named<QPushButton>(*window, "ReadInEncodingButton");
        auto* preview = named<QPlainTextEdit>(*window, "EncodingPreview");
        QCOMPARE(encoding->currentText(), QString::fromStdString(encodingName(TextEncoding::Utf8)));
        // Nothing to apply while the box shows the encoding the text is already read in.
        QVERIFY(!apply->isEnabled());

        // The box's items carry the encoding as an int, so the test looks them up without knowing
        // their order.
        const int windows1256 = encoding->findData(static_cast<int>(TextEncoding::Windows1256));
        encoding->setCurrentIndex(windows1256);
        // setCurrentIndex doesn't send activated, which Qt keeps for a choice made by the user, so
        // the test sends it itself.
        Q_EMIT encoding->activated(windows1256);
        QVERIFY(QTest::qWaitFor(
            [preview] { return preview->toPlainText() == QStringLiteral("أول سطر بترميز Windows-1256"); }, kPatience));
        QVERIFY(apply->isEnabled());
        QCOMPARE(shelf().front().encoding, std::string("utf-8")); // nothing changes before it is applied

        // One that does not read the file says so in the preview, and cannot be applied.
        const int ibm720 = encoding->findData(static_cast<int>(TextEncoding::Ibm720));
        encoding->setCurrentIndex(ibm720);
        Q_EMIT encoding->activated(ibm720);
        QVERIFY(QTest::qWaitFor(
            [preview] { return preview->toPlainText().contains(QStringLiteral("بأي ترميز")); }, kPatience));
        // Was enabled by the encoding before, so this shows that it is taken back.
        QVERIFY(!apply->isEnabled());

        encoding->setCurrentIndex(windows1256);
        Q_EMIT encoding->activated(windows1256);
        QVERIFY(QTest::qWaitFor([apply] { return apply->isEnabled(); }, kPatience));
        const std::size_t before = chosen_.size();
        apply->click();
        QVERIFY(waitForChoices(before + 1));
        // The encoding has to reach the reader as an explicit wish; the earlier opening asked for
        // none.
        QCOMPARE(fake_->askedEncodings().back(), std::optional<TextEncoding>(TextEncoding::Windows1256));
        QVERIFY(QTest::qWaitFor([this] { return shelf().front().encoding == "windows-1256"; }, kPatience));
        QVERIFY(QTest::qWaitFor([&] { return cell(*window, 0, 3) == QStringLiteral("Windows-1256"); }, kPatience));
        QCOMPARE(chosen_.back().file, file);
    }

    // The trainer's button "نصوصك": found by its name, reachable by Tab, and opening the window.
    void theTrainersTextsButtonOpensTheTextsWindow()
    {
        const testing::WindowDriver driver;
        auto* button = driver.find<QToolButton>(control::kTextsButton);
        QCOMPARE(button->text(), QStringLiteral("نصوصك"));
        QCOMPARE(button->accessibleName(), QStringLiteral("نصوصك"));
        QVERIFY(!button->accessibleDescription().isEmpty());
        // focusPolicy is a set of flags, so any policy that includes Tab will do.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QCOMPARE(button->toolButtonStyle(), driver.find<QToolButton>(control::kProgressButton)->toolButtonStyle());
        QVERIFY(!button->icon().isNull());
        driver.click(button);
        auto* texts = driver.window().findChild<TextsWindow*>();
        QVERIFY(texts != nullptr);
        QVERIFY(texts->isVisible());
        QCOMPARE(texts->windowTitle(), QStringLiteral("نصوصك"));
        // With no file chosen the trainer reads the built-in passages, and the line that names a
        // file stays hidden.
        QVERIFY(!driver.find<QLabel>(control::kChosenText)->isVisible());
    }

    // A text of three pages of 100 words each, its pages told apart by their word.
    [[nodiscard]] auto threePageFile() const -> std::filesystem::path
    {
        // CR LF between the parts, and a different word in each, so that the first word in the
        // reading box tells which page it shows.
        const QString text = QString::fromStdU16String(wordsOf(100, QStringLiteral("أولى"))) + QStringLiteral("\r\n")
            + QString::fromStdU16String(wordsOf(100, QStringLiteral("ثانية"))) + QStringLiteral("\r\n")
            + QString::fromStdU16String(wordsOf(100, QStringLiteral("ثالثة")));
        return writeFile(QStringLiteral("رحلة.txt"), text.toUtf8());
    }

    // Dropped on the trainer's window, the file is the next run's text; a run of it keeps its
    // place, and the run after goes on from there.
    void aFileDroppedOnTheTrainerIsReadFromWhereTheLastRunStopped()
    {
        const testing::WindowDriver driver;
        const std::filesystem::path file = threePageFile();
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        // A text edit takes drops on its viewport, the widget inside its frame.
        drop(*box->viewport(), {file});
        auto* line = driver.find<QLabel>(control::kChosenText);
        QVERIFY(QTest::qWaitFor([line] { return line->isVisible(); }, kPatience));
        QCOMPARE(line->text(), QStringLiteral("«رحلة»: الصفحة 1 من 3"));
        // Left to itself, a text edit inserts a dropped address as text.
        QVERIFY2(!box->toPlainText().contains(QStringLiteral("file:")), "the drop is no text typed");

        // Choosing a speed starts a run.
        driver.click(driver.option(8));
        QVERIFY(box->toPlainText().startsWith(QStringLiteral("أولى")));
        driver.fire(control::kClockTimer, 30);
        // Just enough scroll ticks for one page, so the run stands on page 2 with page 1 finished.
        driver.fire(control::kScrollTimer, testing::kTicksPerPage);
        QVERIFY(box->toPlainText().startsWith(QStringLiteral("ثانية")));
        QCOMPARE(line->text(), QStringLiteral("«رحلة»: الصفحة 2 من 3"));
        // Watches the shelf's news from before the stop, which is what stores the place.
        QSignalSpy shelved(driver.window().findChild<JournalKeeper*>(), &JournalKeeper::shelfChanged);
        driver.click(driver.find<QWidget>(control::kStopButton));
        QVERIFY(shelved.wait(kPatience));
        Journal journal(std::filesystem::path(driver.dataFolder().toStdString()) / "lamha" / "journal.sqlite3");
        const std::vector<ShelvedText> kept = TextShelf(journal).texts().value.value();
        QCOMPARE(kept.size(), std::size_t{1});
        // One page finished, so the next run begins at the second, which is place 1.
        QCOMPARE(kept.front().placeReached, 1);
        QVERIFY(kept.front().lastRead.has_value());
        const std::vector<JournalEntry> runs = journal.entries().value.value();
        QCOMPARE(runs.size(), std::size_t{1});
        QCOMPARE(runs.front().run.source, TextSource::FileText);
        QCOMPARE(QString::fromStdU16String(runs.front().run.textTitle), QStringLiteral("رحلة"));

        QCOMPARE(line->text(), QStringLiteral("«رحلة»: الصفحة 2 من 3"));
        // Another speed than before, since choosing the same one again would start nothing.
        driver.click(driver.option(7));
        QVERIFY(box->toPlainText().startsWith(QStringLiteral("ثانية")));

        // The progress window and the export name the text the run read.
        const std::string csv = journalCsv(runs);
        // The kind of source and the title have to stand next to each other as fields of the same
        // line.
        QVERIFY2(csv.find("نص من ملف,رحلة") != std::string::npos, csv.c_str());
        QSignalSpy loaded(driver.window().findChild<JournalKeeper*>(), &JournalKeeper::loaded);
        driver.click(driver.find<QWidget>(control::kProgressButton));
        QVERIFY(loaded.wait(kPatience));
        auto* progress = driver.window().findChild<QWidget*>(QStringLiteral("ProgressWindow"));
        QVERIFY(progress != nullptr);
        const QAbstractItemModel* model = progress->findChild<QTableView*>()->model();
        QVERIFY(model->rowCount() >= 1);
        const QString source = model->index(0, RunTableModel::Source).data().toString();
        QVERIFY2(source.contains(QStringLiteral("رحلة")) && source.contains(QStringLiteral("نص من ملف")),
            qPrintable(source));
    }

    // The program's command line names files as the desktop gives them; one that does not open
    // is told and the trainer goes on as ever.
    void aFileThatDoesNotOpenIsToldAndTheTrainerGoesOn()
    {
        const testing::WindowDriver driver;
        // Only a path: no file of that name is written.
        const std::filesystem::path missing = pathOf(files_->filePath(QStringLiteral("لا وجود له.txt")));
        driver.window().openFiles({missing});
        const std::optional<Told> told = answerBox();
        QVERIFY(told.has_value());
        QVERIFY(told->text.contains(shownPath(missing)));
        QVERIFY(!driver.find<QLabel>(control::kChosenText)->isVisible());
        // The failed file left the choice alone, so the run begins with the first built-in set.
        driver.click(driver.option(8));
        QVERIFY(
            driver.find<QPlainTextEdit>(control::kReadingBox)->toPlainText().startsWith(QStringLiteral("صحبة الكتاب")));
    }

    void theBuiltInListOffersTheFiveSetsAndTheSetReadLongestAgo()
    {
        auto window = makeWindow();
        auto* sets = named<QListWidget>(*window, "BuiltInSets");
        QCOMPARE(sets->count(), kUnreadRow + 1);
        // With no choice handed to the window, the first set is the one selected.
        QCOMPARE(sets->currentRow(), 0);
        QCOMPARE(sets->item(0)->text(), QStringLiteral("المجموعة 1: صحبة الكتاب (القراءة والكتب)"));
        QCOMPARE(sets->item(2)->text(), QStringLiteral("المجموعة 3: مدن لها تاريخ (التاريخ والأماكن)"));
        // Only the beginning of this row's text is compared.
        QVERIFY(sets->item(kUnreadRow)->text().startsWith(QStringLiteral("مجموعة لم تقرأها")));
        auto* marks = named<QCheckBox>(*window, "WithoutVowelMarks");
        QCOMPARE(marks->text(), QStringLiteral("اعرض نصوص البرنامج بلا تشكيل"));
        QVERIFY(!marks->isChecked());
    }

    void theFirstSetAsWrittenIsTheTextThatWasAlwaysRead()
    {
        auto window = makeWindow();
        // A file is chosen first, so that going back to the passages is a real change.
        openNovel(*window);
        named<QPushButton>(*window, "ReadBuiltInButton")->click();
        // No wait here: a set named outright is chosen during the click, while the set read
        // longest ago needs the journal first.
        QCOMPARE(chosen_.back().source.get(), static_cast<const PageSource*>(&BuiltInPassages::source()));
        QVERIFY(chosen_.back().file.empty());
        QCOMPARE(named<QLabel>(*window, "NextRunText")->text(),
            QStringLiteral("تعرض التجربة التالية نصوص البرنامج: «صحبة الكتاب»."));
        // Both choices are stored through the keeper, so the journal is read again until they are
        // there.
        QVERIFY(QTest::qWaitFor(
            [this] {
                Journal journal(journalFile());
                LearnerChoices choices(journal);
                return choices.get(choice::kNextSource).value == std::optional<std::string>(choice::kBuiltInSource)
                    && choices.get(choice::kVowelMarks).value == std::optional<std::string>("as-written");
            },
            kPatience));
    }

    void eachSetChosenIsWhatTheNextRunReads_data()
    {
        // Sets are numbered from 1 here, as BuiltInPassages::set counts them.
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("marks");
        QTest::newRow("theFirstSetAsWritten") << 1 << static_cast<int>(VowelMarksShown::AsWritten);
        QTest::newRow("theSecondSetAsWritten") << 2 << static_cast<int>(VowelMarksShown::AsWritten);
        QTest::newRow("theThirdSetWithoutMarks") << 3 << static_cast<int>(VowelMarksShown::Hidden);
        QTest::newRow("theFourthSetAsWritten") << 4 << static_cast<int>(VowelMarksShown::AsWritten);
        QTest::newRow("theFifthSetWithoutMarks") << 5 << static_cast<int>(VowelMarksShown::Hidden);
        QTest::newRow("theFirstSetWithoutMarks") << 1 << static_cast<int>(VowelMarksShown::Hidden);
    }

    // The box shows the set's first page, without its marks when asked, with as many words as
    // the page has as written; the run's record names the set.
    void eachSetChosenIsWhatTheNextRunReads()
    {
        QFETCH(int, set);
        QFETCH(int, marks);
        const auto number = static_cast<std::size_t>(set);
        const auto shown = static_cast<VowelMarksShown>(marks);
        const testing::WindowDriver driver;
        // The list's rows count from 0, so set 1 is row 0.
        chooseInTexts(driver, set - 1, shown);
        driver.click(driver.option(8));
        const QString text = driver.find<QPlainTextEdit>(control::kReadingBox)->toPlainText();
        const QString page = pageShown(number, shown);
        // Forty units are enough to tell the sets apart; the text in the box may go on past the
        // page.
        QVERIFY2(text.startsWith(page.left(40)), qPrintable(text.left(80)));
        QCOMPARE(hasVowelMarks(text), shown == VowelMarksShown::AsWritten);
        // The count is taken from the page as written, in the rows without marks too, since hiding
        // marks must not change the number of words.
        QCOMPARE(driver.box(control::kPageWords).toInt(), CountWords(BuiltInPassages::set(number).page(0)));
        const std::vector<JournalEntry> runs = readAndStop(driver);
        QCOMPARE(runs.size(), std::size_t{1});
        QCOMPARE(runs.back().run.source, TextSource::BuiltInPassages);
        QCOMPARE(runs.back().run.textTitle, std::u16string(BuiltInPassages::sets()[number - 1].title));
    }

    // No run yet: the first set; after a run of it, the second; after that, the third.
    void theUnreadChoicePicksTheSetReadLongestAgoAfterEachRun()
    {
        const testing::WindowDriver driver;
        // Chosen once only; the sets that follow have to come from the runs recorded, with nothing
        // chosen again.
        chooseInTexts(driver, kUnreadRow, VowelMarksShown::AsWritten);
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        for (std::size_t set = 1; set <= 3; ++set) {
            // Another speed each time: a speed already chosen starts nothing when chosen again.
            driver.click(driver.option(5 + set));
            QVERIFY2(box->toPlainText().startsWith(pageShown(set, VowelMarksShown::AsWritten).left(40)),
                qPrintable(box->toPlainText().left(80)));
            const std::vector<JournalEntry> runs = readAndStop(driver);
            // One more run in the journal each time round, which shows that the run just made was
            // recorded and not an earlier one found.
            QCOMPARE(runs.size(), set);
            QCOMPARE(runs.back().run.textTitle, std::u16string(BuiltInPassages::sets()[set - 1].title));
        }
    }

    // The texts window left open follows the trainer: after each run the set read longest ago
    // is picked again, and the window's next-run line names the new one.
    void theNextRunLineFollowsTheSetReadLongestAgoWhileTheWindowIsOpen()
    {
        const testing::WindowDriver driver;
        driver.click(driver.find<QToolButton>(control::kTextsButton));
        auto* texts = driver.window().findChild<TextsWindow*>();
        QVERIFY(texts != nullptr);
        named<QListWidget>(*texts, "BuiltInSets")->setCurrentRow(kUnreadRow);
        named<QPushButton>(*texts, "ReadBuiltInButton")->click();
        QVERIFY(waitForKeeper(*driver.window().findChild<JournalKeeper*>()));
        const auto nextRunNames = [texts](std::size_t set) {
            return named<QLabel>(*texts, "NextRunText")->text()
                == QStringLiteral("تعرض التجربة التالية نصوص البرنامج: «%1».")
                       .arg(QString::fromStdU16String(std::u16string(BuiltInPassages::sets()[set - 1].title)));
        };
        // With no run recorded yet, the first set counts as the one read longest ago.
        QVERIFY(nextRunNames(1));
        // Here set is the one expected after the run: the first time round the run reads set 1 and
        // the line must then name set 2.
        for (std::size_t set = 2; set <= 3; ++set) {
            // Speeds 6 and 7, a new one each time so that the choice starts a run.
            driver.click(driver.option(4 + set));
            QCOMPARE(readAndStop(driver).size(), set - 1);
            // The line changes only when the journal has answered, so it is waited for; on failure
            // the line's text is shown.
            QVERIFY2(QTest::qWaitFor([&] { return nextRunNames(set); }, kPatience),
                qPrintable(named<QLabel>(*texts, "NextRunText")->text()));
        }
    }

    void bothChoicesSurviveARestart_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("keptSet");
        // Row 3 is kept as number 4: the list counts from 0, the kept name from 1.
        QTest::newRow("theFourthSetWithoutMarks") << 3 << static_cast<int>(VowelMarksShown::Hidden)
                                                  << QStringLiteral("في الصحة والعمل") << QStringLiteral("built-in:4");
        QTest::newRow("theSecondSetAsWritten") << 1 << static_cast<int>(VowelMarksShown::AsWritten)
                                               << QStringLiteral("من عجائب الطبيعة") << QStringLiteral("built-in:2");
        // The first set is kept without a number.
        QTest::newRow("theFirstSetWithoutMarks") << 0 << static_cast<int>(VowelMarksShown::Hidden)
                                                 << QStringLiteral("صحبة الكتاب") << QStringLiteral("built-in");
        // What is kept is the rule and not the set it led to; with no runs in the journal it leads
        // to the first set.
        QTest::newRow("theSetReadLongestAgoWithoutMarks")
            << kUnreadRow << static_cast<int>(VowelMarksShown::Hidden) << QStringLiteral("صحبة الكتاب")
            << QStringLiteral("built-in:unread");
    }

    // A choice made in one window is what the program's next start reads, and a window opened
    // on it shows it chosen.
    void bothChoicesSurviveARestart()
    {
        QFETCH(int, row);
        QFETCH(int, marks);
        QFETCH(QString, title);
        QFETCH(QString, keptSet);
        const auto shown = static_cast<VowelMarksShown>(marks);
        {
            auto window = makeWindow();
            named<QCheckBox>(*window, "WithoutVowelMarks")->setChecked(shown == VowelMarksShown::Hidden);
            named<QListWidget>(*window, "BuiltInSets")->setCurrentRow(row);
            named<QPushButton>(*window, "ReadBuiltInButton")->click();
            // The set read longest ago is chosen once the journal has answered, and kept after.
            QVERIFY(QTest::qWaitFor(
                [this, keptSet] {
                    Journal journal(journalFile());
                    return LearnerChoices(journal).get(choice::kNextSource).value
                        == std::optional(keptSet.toStdString());
                },
                kPatience));
            // The marks are kept too, so the keeper has to finish before it is replaced.
            QVERIFY(waitForKeeper(*keeper_));
        }
        // A new keeper on the same data folder stands for the program's next start.
        keeper_ = std::make_unique<JournalKeeper>(JournalClock::system(), nullptr);
        // Forgets the window's choices, so that what arrives next can only be the restored one.
        chosen_.clear();
        restoreChosenText(*keeper_, fake_->reader(), [this](ChosenText text) { chosen_.push_back(std::move(text)); });
        QVERIFY(waitForChoices(1));
        const ChosenText restored = chosen_.back();
        QCOMPARE(QString::fromStdU16String(restored.source->identity().title), title);
        // The row for the set read longest ago shows set 1, the others show the set one above
        // their row.
        QCOMPARE(QString::fromStdU16String(std::u16string(restored.source->page(0))).left(40),
            pageShown(static_cast<std::size_t>(row == kUnreadRow ? 1 : row + 1), shown).left(40));
        auto window = makeWindow(restored);
        // For the set read longest ago the rule's own row is selected, not that of set 1.
        QCOMPARE(named<QListWidget>(*window, "BuiltInSets")->currentRow(), row);
        QCOMPARE(named<QCheckBox>(*window, "WithoutVowelMarks")->isChecked(), shown == VowelMarksShown::Hidden);
    }

    // Set 1 as written is the trainer's text when told nothing: a start restores nothing.
    void theFirstSetAsWrittenRestoresNothing()
    {
        {
            auto window = makeWindow();
            // Puts a file into the kept choice first, so the journal does hold one that the button
            // has to replace.
            openNovel(*window);
            named<QPushButton>(*window, "ReadBuiltInButton")->click();
            QVERIFY(waitForKeeper(*keeper_));
        }
        keeper_ = std::make_unique<JournalKeeper>(JournalClock::system(), nullptr);
        chosen_.clear();
        restoreChosenText(*keeper_, fake_->reader(), [this](ChosenText text) { chosen_.push_back(std::move(text)); });
        // That nothing was restored can only be told once the keeper has answered what the restore
        // asked of it.
        QVERIFY(waitForKeeper(*keeper_));
        QVERIFY(chosen_.empty());
    }

    // Taking the marks off the text the next run reads chooses it again without them, and
    // keeps the choice.
    void theVowelMarksOptionTakesTheMarksOffTheChosenSet()
    {
        auto window = makeWindow();
        named<QListWidget>(*window, "BuiltInSets")->setCurrentRow(2);
        named<QPushButton>(*window, "ReadBuiltInButton")->click();
        QVERIFY(waitForChoices(1));
        QVERIFY(hasVowelMarks(QString::fromStdU16String(std::u16string(chosen_.back().source->page(0)))));
        // The box alone chooses again, with no press of the read button.
        named<QCheckBox>(*window, "WithoutVowelMarks")->setChecked(true);
        QVERIFY(waitForChoices(2));
        const ChosenText& hidden = chosen_.back();
        // Set 3 keeps its identity without its marks, so runs of it count as the same text either
        // way.
        QCOMPARE(hidden.source->identity(), BuiltInPassages::set(3).identity());
        QVERIFY(!hasVowelMarks(QString::fromStdU16String(std::u16string(hidden.source->page(0)))));
        QVERIFY(QTest::qWaitFor(
            [this] {
                Journal journal(journalFile());
                LearnerChoices choices(journal);
                return choices.get(choice::kNextSource).value == std::optional<std::string>("built-in:3")
                    && choices.get(choice::kVowelMarks).value == std::optional<std::string>("hidden");
            },
            kPatience));
    }

    // A path in a message reads as the system names it in the right-to-left window: left to
    // right, each folder in its place, whatever the letters of its name.
    void aPathInAMessageShowsItsFoldersInOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("arabicFolders") << QStringLiteral("/tmp/كتبي/روايات قديمة/فارغ جدا.txt");
        QTest::newRow("anArabicFolderThenAYear") << QStringLiteral("/home/سلمى/2024/الأيام.epub");
        QTest::newRow("latinFolders") << QStringLiteral("/home/salma/books/novel.txt");
        QTest::newRow("mixedFolders") << QStringLiteral("/home/salma/كتب/novel/الأيام الأولى.txt");
    }

    void aPathInAMessageShowsItsFoldersInOrder()
    {
        QFETCH(QString, path);
        const QString shown = pathLeftToRight(path);
        QTextLayout layout(shown, QApplication::font());
        QTextOption option;
        // The same direction as the program's window; the marks in the string have to keep the
        // order of the path against it.
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Keeps even a long path on one line, so positions along the line can be compared.
        line.setLineWidth(kWideLine);
        layout.endLayout();
        // Each name's middle, from the places between its own letters, stands right of the last.
        qreal previous = -kWideLine;
        qsizetype from = 0;
        for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
            // The search goes on after the name before, so a name that also occurs earlier in the
            // path isn't found twice.
            const qsizetype start = shown.indexOf(name, from);
            QVERIFY2(start >= 0, qPrintable(name));
            qreal middle = 0;
            // Only the places between letters: at a name's edge the text may change direction, and
            // the position there may belong to its neighbour. Three letters give two places.
            for (qsizetype inside = start + 1; inside < start + name.size(); ++inside) {
                middle += line.cursorToX(static_cast<int>(inside));
            }
            // One place fewer than letters, so a name in the table needs at least two.
            middle /= static_cast<qreal>(name.size() - 1);
            QVERIFY2(middle > previous, qPrintable(QStringLiteral("%1 stands left of the name before it").arg(name)));
            previous = middle;
            from = start + name.size();
        }
        // Once the U+200E marks are removed, the path stands unchanged from the second character
        // on, behind one other character.
        QCOMPARE(QString(shown).remove(QChar(u'\u200E')).mid(1, path.size()), path);
    }

    // The box is the program's passages' own: a file chosen after it leaves it as it was, in the
    // window opened again with the file as the next text and in the journal.
    void theVowelMarksChoiceOutlastsAFileChosenAfterIt()
    {
        auto window = makeWindow();
        named<QCheckBox>(*window, "WithoutVowelMarks")->setChecked(true);
        // The built-in passages are the current text here, so the box by itself makes a choice.
        QVERIFY(waitForChoices(1));
        openNovel(*window);
        const ChosenText file = chosen_.back();
        QVERIFY(!file.file.empty());
        // A choice of a file carries the marks for the passages along, which is how the next
        // window learns of them.
        QCOMPARE(file.setChoice.vowelMarks, VowelMarksShown::Hidden);
        window->close();
        window.reset();

        // Opened with the file as the next text, so the box can be set only from what that choice
        // carries.
        auto again = makeWindow(file);
        QVERIFY(named<QCheckBox>(*again, "WithoutVowelMarks")->isChecked());
        QVERIFY(QTest::qWaitFor(
            [this] {
                Journal journal(journalFile());
                return LearnerChoices(journal).get(choice::kVowelMarks).value == std::optional<std::string>("hidden");
            },
            kPatience));
    }

    // The trainer tells the window of the file's new place after a run; the vowel marks chosen
    // in the window meanwhile stay for the passages chosen after it.
    void theVowelMarksChosenOutlastTheTrainersNewsOfAFile()
    {
        auto window = makeWindow();
        openNovel(*window);
        // A copy from before the box is ticked, so it still says that marks are shown as written.
        const ChosenText file = chosen_.back();
        QCOMPARE(file.setChoice.vowelMarks, VowelMarksShown::AsWritten);
        named<QCheckBox>(*window, "WithoutVowelMarks")->setChecked(true);
        // The news carries the older setting; the window may take the file's place from it but has
        // to keep its own box.
        window->showNextText(file);
        QVERIFY(named<QCheckBox>(*window, "WithoutVowelMarks")->isChecked());
        const std::size_t before = chosen_.size();
        named<QListWidget>(*window, "BuiltInSets")->setCurrentRow(1);
        named<QPushButton>(*window, "ReadBuiltInButton")->click();
        QVERIFY(waitForChoices(before + 1));
        // The set is chosen with the box as the user left it.
        QCOMPARE(chosen_.back().setChoice.vowelMarks, VowelMarksShown::Hidden);
    }
};

} // namespace
} // namespace lamha

// The windows are widgets and need a QApplication, which initTestCase also expects the instance to
// be.
QTEST_MAIN(lamha::TextsWindowTest)
#include "TextsWindowTest.moc"
