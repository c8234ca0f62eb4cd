/*
 * Runs the window where the learner picks what the next run reads, from opened files or the
 * program's own sets. Files to read wait in waiting_; readNext takes them one at a time, has each
 * read on a worker thread and hands it to finishOpening, which shelves it and calls choose.
 * Journal work goes through keeper_.perform, whose answers come later and so hold a QPointer to
 * the window, which may be closed by then. texts_ and states_ mirror the table's rows and are
 * replaced together by showShelf, while current_ is the text the next run reads.
 */
#include "TextsWindow.h"

#include "AccessibleRole.h"
#include "BookPages.h"
#include "BuiltInPassages.h"
#include "ChosenFileText.h"
#include "ChosenSetText.h"
#include "EncodingWords.h"
#include "FileText.h"
#include "Fonts.h"
#include "Journal.h"
#include "JournalMessages.h"
#include "LearnerChoices.h"
#include "MessageDialog.h"
#include "NamedButton.h"
#include "OpenProblemText.h"
#include "QtText.h"
#include "RecordedAt.h"
#include "ResultAnnouncer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace lamha {
namespace {

constexpr QSize kFirstSize(860, 640);
constexpr QSize kLeastSize(560, 560);
// Enough of a text's beginning to tell whether an encoding reads it: a few lines.
constexpr std::size_t kPreviewUnits = 600;
constexpr int kPreviewLines = 5;
constexpr int kDateLength = 16; // "2024-05-03 14:03", without the seconds
// Rows visible without scrolling: the sets in rows 0 to 4 and the row at kUnreadRow.
constexpr int kBuiltInRows = 6;
// The list's row of the set read longest ago, after the sets; a set's row is its number less one.
constexpr int kUnreadRow = 5;

// The order is that of the header labels and of the cells built in showShelf, which are matched to
// columns by position alone.
enum Column : std::uint8_t { TitleColumn, PlaceColumn, LastReadColumn, EncodingColumn, FileColumn, ColumnCount };

// A file read and cut into pages on a worker thread, or why it was not.
struct ReadBook {
    BookOpening opening = OpenProblem::NotFound;
    // Null whenever opening holds a problem once readBook is done; finishOpening uses it without a
    // check of its own.
    std::shared_ptr<const PageSource> source;
};

// "المجموعة 2: من عجائب الطبيعة (العلوم والطبيعة)"
auto setText(const PassageSetListing& listing) -> QString
{
    // The two texts go in through one arg call, which replaces both in a single pass: a title that
    // happened to hold "%3" would not be taken for a placeholder.
    return QStringLiteral("المجموعة %1: %2 (%3)")
        .arg(listing.number)
        .arg(toQString(listing.title), toQString(listing.subjects));
}

auto placeText(std::int64_t place, std::int64_t pages) -> QString
{
    // Places are kept counting from 0 and shown counting from 1: place 0 of 12 pages reads as page
    // 1 of 12.
    return QStringLiteral("الصفحة %1 من %2").arg(place + 1).arg(pages);
}

auto titleOf(const ShelvedText& text) -> QString
{
    return toQString(text.title);
}

auto encodingText(const std::string& word) -> QString
{
    // A kept word that no encoding has is shown as it stands, so the cell is not left empty.
    const std::optional<TextEncoding> encoding = encodingOfWord(word);
    return encoding ? QString::fromStdString(encodingName(*encoding)) : QString::fromStdString(word);
}

// The file filters of the dialog, each format by its usual endings, then every file.
auto fileFilters() -> QString
{
    // Qt separates filters by two semicolons and starts with the first, so the filter covering the
    // formats together leads.
    return QStringList{
        QStringLiteral("كل ما يفتحه البرنامج (*.txt *.text *.html *.htm *.xhtml *.epub *.docx *.odt)"),
        QStringLiteral("نصوص عادية (*.txt *.text)"),
        QStringLiteral("صفحات HTML ‏(*.html *.htm *.xhtml)"),
        QStringLiteral("كتب EPUB ‏(*.epub)"),
        QStringLiteral("مستندات Word ‏(*.docx)"),
        QStringLiteral("مستندات OpenDocument ‏(*.odt)"),
        QStringLiteral("كل الملفات (*)"),
    }
        .join(QStringLiteral(";;"));
}

// Gives 0 for a file of the size kept, 1 for another size and 2 for no regular file there.
// loadShelf casts the number to FileState, so the numbers must agree with that type's values.
auto fileStateOf(const ShelvedText& text) -> int
{
    struct stat status { };
    // stat follows symbolic links, so a link to a regular file counts as one; a folder or a device
    // at the path counts as gone.
    if (::stat(text.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return 2;
    }
    // Only the size is compared, so no file has to be read to fill the table.
    return static_cast<std::uint64_t>(status.st_size) == text.byteSize ? 0 : 1;
}

auto readBook(const BookReader& reader, const std::filesystem::path& file, std::optional<TextEncoding> encoding)
    -> ReadBook
{
    ReadBook read{reader.open(file, encoding), nullptr};
    if (auto* book = std::get_if<OpenedBook>(&read.opening)) {
        std::vector<std::u16string> pages = cutIntoPages(book->text);
        if (pages.empty()) {
            // A text that gives no pages is turned into a problem here, so that a source handed on
            // has a first page to start from.
            read.opening = OpenProblem::Empty;
            return read;
        }
        read.source = std::make_shared<const FileText>(book->title, book->fingerprint, std::move(pages));
        // The pages hold the text now; the book goes back to the window with its name alone.
        std::u16string().swap(book->text);
    }
    return read;
}

} // namespace

TextsWindow::TextsWindow(
    JournalKeeper& keeper, ChosenText current, TextChoice choose, BookReader reader, QWidget* owner)
    : QWidget(owner, Qt::Window), keeper_(keeper), current_(std::move(current)), choose_(std::move(choose)),
      reader_(std::move(reader)),
      open_(namedButton(QStringLiteral("افتح ملفًا…"), "OpenFileButton",
          QStringLiteral("تختار فيه ملفًا تقرؤه في التدريب: نصًا عاديًا أو صفحة HTML أو كتاب EPUB أو مستند Word أو "
                         "OpenDocument"),
          this)),
      builtIn_(new QListWidget(this)),
      readBuiltIn_(namedButton(QStringLiteral("اقرأ &نصوص البرنامج"), "ReadBuiltInButton",
          QStringLiteral("تعرض التجربة التالية نصوص البرنامج"), this)),
      withoutMarks_(new QCheckBox(QStringLiteral("اعرض نصوص البرنامج بلا تشكيل"), this)),
      table_(new QTableWidget(0, ColumnCount, this)),
      read_(namedButton(QStringLiteral("اقرأ &هذا النص"), "ReadTextButton",
          QStringLiteral("تعرض التجربة التالية النص المحدد من الموضع الذي وصلت إليه"), this)),
      find_(namedButton(QStringLiteral("ابحث عن &ملفه…"), "FindFileButton",
          QStringLiteral("يفتح النص المحدد من مكانه الجديد، إن كان ملفه قد نُقل"), this)),
      remove_(namedButton(QStringLiteral("&أزله من القائمة"), "RemoveTextButton",
          QStringLiteral("يزيل النص المحدد من قائمة نصوصك بعد أن يسألك، ويبقى الملف نفسه كما هو"), this)),
      page_(new QSpinBox(this)),
      movePlace_(namedButton(QStringLiteral("ابدأ منها"), "MovePlaceButton",
          QStringLiteral("تعرض التجربة التالية هذا النص بدءًا من الصفحة التي اخترتها"), this)),
      fromStart_(namedButton(QStringLiteral("ابدأ من أوله"), "FromStartButton",
          QStringLiteral("تعرض التجربة التالية هذا النص من صفحته الأولى"), this)),
      encoding_(new QComboBox(this)), preview_(new QPlainTextEdit(this)),
      readInEncoding_(namedButton(QStringLiteral("اقرأه بهذا الترميز"), "ReadInEncodingButton",
          QStringLiteral("يقرأ النص المحدد من ملفه من جديد بالترميز الذي اخترته"), this)),
      nextRun_(new QLabel(this)), status_(new QLabel(this)), announcer_(new ResultAnnouncer("TextsAnnouncer", this))
{
    // A window of its own to a screen reader, as the trainer's is, not a pane.
    giveAccessibleRole(staticMetaObject, QAccessible::Window);
    setObjectName(QStringLiteral("TextsWindow"));
    // Closing destroys the window while jobs may still be queued with the keeper; their answers
    // check a QPointer before touching it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("نصوصك"));
    setAccessibleName(QStringLiteral("نصوصك"));
    setAccessibleDescription(
        QStringLiteral("النصوص التي فتحتها من ملفات، ونصوص البرنامج: اختر ما تعرضه التجربة التالية"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(messageFont());
    resize(kFirstSize);
    setMinimumSize(kLeastSize);
    setAcceptDrops(true);

    // A list of sets, so that more sets of passages take their place beside the first.
    builtIn_->setObjectName(QStringLiteral("BuiltInSets"));
    builtIn_->setAccessibleName(QStringLiteral("نصوص البرنامج"));
    for (const PassageSetListing& listing : BuiltInPassages::sets()) {
        builtIn_->addItem(setText(listing));
    }
    // This row must land at kUnreadRow, which it does after five sets in rows 0 to 4. Another
    // number of sets needs kUnreadRow and kBuiltInRows changed with it, or item(kUnreadRow) below
    // finds another row or none.
    builtIn_->addItem(QStringLiteral("مجموعة لم تقرأها منذ زمن: يختارها البرنامج في كل تجربة"));
    builtIn_->item(kUnreadRow)
        ->setToolTip(QStringLiteral("تعرض كل تجربة المجموعة التي مضى على قراءتها أطول وقت، أو واحدة لم تقرأها بعد"));
    const PassageSetChoice& shown = current_.setChoice;
    // Set 3 stands in row 2; the choice of the set read longest ago has its own row, whichever set
    // it last gave.
    builtIn_->setCurrentRow(
        shown.kind == SetChoiceKind::OneSet ? static_cast<int>(shown.set - kFirstPassageSet) : kUnreadRow);
    // Measured from the first row's height, so the rows must have been added by now; the frame
    // counts twice, above and below.
    builtIn_->setFixedHeight(builtIn_->sizeHintForRow(0) * kBuiltInRows + 2 * builtIn_->frameWidth());
    withoutMarks_->setObjectName(QStringLiteral("WithoutVowelMarks"));
    withoutMarks_->setAccessibleDescription(QStringLiteral("تظهر نصوص البرنامج بلا تشكيل، ويبقى عدد كلماتها كما هو"));
    // Set before toggled is connected further down, so that opening the window does not run
    // showVowelMarks and write a choice the user did not make.
    withoutMarks_->setChecked(shown.vowelMarks == VowelMarksShown::Hidden);

    table_->setObjectName(QStringLiteral("TextsTable"));
    table_->setAccessibleName(QStringLiteral("النصوص التي فتحتها"));
    table_->setHorizontalHeaderLabels({QStringLiteral("العنوان"), QStringLiteral("موضعك"), QStringLiteral("آخر قراءة"),
        QStringLiteral("الترميز"), QStringLiteral("الملف")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    for (const int column : {PlaceColumn, LastReadColumn, EncodingColumn, FileColumn}) {
        table_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // Tab then leaves the table for the next control instead of walking through its cells; the
    // arrow keys still move between rows.
    table_->setTabKeyNavigation(false);

    page_->setObjectName(QStringLiteral("PlaceBox"));
    page_->setAccessibleName(QStringLiteral("الصفحة التي تبدأ منها التجربة التالية"));
    // The box counts pages from 1, while pageChosen_ and the shelf count from 0.
    page_->setMinimum(1);
    encoding_->setObjectName(QStringLiteral("EncodingBox"));
    encoding_->setAccessibleName(QStringLiteral("الترميز"));
    encoding_->setAccessibleDescription(
        QStringLiteral("اختر ترميزًا آخر إن ظهرت حروف النص غير مقروءة، وانظر أول سطوره قبل أن تقرأه به"));
    for (const TextEncoding encoding : kTextEncodings) {
        // The items stand in the order of kTextEncodings, because the activated handler below uses
        // an item's index to look up that array. The value stored with each lets showSelected find
        // an encoding's item by findData.
        encoding_->addItem(QString::fromStdString(encodingName(encoding)), static_cast<int>(encoding));
    }
    preview_->setObjectName(QStringLiteral("EncodingPreview"));
    preview_->setAccessibleName(QStringLiteral("أول سطور النص بهذا الترميز"));
    preview_->setReadOnly(true);
    // Arabic lines stand at the right, as in the reading box, whatever character opens them.
    QTextOption previewLines = preview_->document()->defaultTextOption();
    // Without AlignAbsolute, Qt mirrors AlignRight in right-to-left text and the lines would stand
    // at the left.
    previewLines.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    previewLines.setTextDirection(Qt::RightToLeft);
    preview_->document()->setDefaultTextOption(previewLines);
    // Six line heights, one more than kPreviewLines, as the frame and the document's margin take
    // part of the height.
    preview_->setFixedHeight(preview_->fontMetrics().lineSpacing() * (kPreviewLines + 1));
    nextRun_->setObjectName(QStringLiteral("NextRunText"));
    nextRun_->setWordWrap(true);
    status_->setObjectName(QStringLiteral("TextsStatus"));
    status_->setWordWrap(true);
    // Titles and paths come from the user's files: as plain text, a title holding "<b>" is shown
    // with those characters instead of being read as markup.
    status_->setTextFormat(Qt::PlainText);
    nextRun_->setTextFormat(Qt::PlainText);

    auto* builtInBox = new QGroupBox(QStringLiteral("نصوص البرنامج"), this);
    auto* builtInRow = new QHBoxLayout(builtInBox);
    auto* builtInList = new QVBoxLayout;
    builtInList->addWidget(builtIn_);
    builtInList->addWidget(withoutMarks_);
    builtInRow->addLayout(builtInList, 1);
    builtInRow->addWidget(readBuiltIn_, 0, Qt::AlignTop);

    auto* ownBox = new QGroupBox(QStringLiteral("النصوص التي فتحتها"), this);
    auto* own = new QVBoxLayout(ownBox);
    own->addWidget(table_, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(read_);
    actions->addWidget(find_);
    actions->addStretch(1);
    actions->addWidget(remove_);
    own->addLayout(actions);
    auto* place = new QHBoxLayout;
    auto* pageLabel = new QLabel(QStringLiteral("صفحة البداية:"), this);
    pageLabel->setBuddy(page_);
    place->addWidget(pageLabel);
    place->addWidget(page_);
    place->addWidget(movePlace_);
    place->addWidget(fromStart_);
    place->addStretch(1);
    own->addLayout(place);
    auto* encodingRow = new QHBoxLayout;
    auto* encodingLabel = new QLabel(QStringLiteral("ترميز النص:"), this);
    encodingLabel->setBuddy(encoding_);
    encodingRow->addWidget(encodingLabel);
    encodingRow->addWidget(encoding_);
    encodingRow->addWidget(readInEncoding_);
    encodingRow->addStretch(1);
    own->addLayout(encodingRow);
    own->addWidget(preview_);

    auto* top = new QHBoxLayout;
    top->addWidget(open_);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(builtInBox);
    layout->addWidget(ownBox, 1);
    layout->addWidget(nextRun_);
    layout->addWidget(status_);
    auto* close = namedButton(QStringLiteral("إ&غلاق"), "CloseButton", QStringLiteral("يغلق نافذة نصوصك"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* deleteKey = new QShortcut(QKeySequence(QKeySequence::Delete), table_);
    // Delete asks about removing a text only while the table itself has the focus, so the key
    // keeps its usual work in the page box.
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TextsWindow::askToRemoveSelected);

    // The usual key for opening a file, and no mnemonic on the caption: Qt underlines a
    // mnemonic's letter, and under the alif of «افتح» the line reads as a hamza, «إفتح».
    open_->setShortcut(QKeySequence::Open);
    connect(open_, &QPushButton::clicked, this, &TextsWindow::askForFiles);
    connect(readBuiltIn_, &QPushButton::clicked, this, &TextsWindow::chooseBuiltIn);
    // Activating a row, by Enter or the mouse as the platform has it, does the same as the button;
    // moving through the list alone chooses nothing.
    connect(builtIn_, &QListWidget::itemActivated, this, &TextsWindow::chooseBuiltIn);
    connect(withoutMarks_, &QCheckBox::toggled, this,
        [this](bool checked) { showVowelMarks(checked ? VowelMarksShown::Hidden : VowelMarksShown::AsWritten); });
    connect(read_, &QPushButton::clicked, this, &TextsWindow::chooseSelected);
    connect(table_, &QTableWidget::cellActivated, this, &TextsWindow::chooseSelected);
    connect(find_, &QPushButton::clicked, this, &TextsWindow::findMovedFile);
    connect(remove_, &QPushButton::clicked, this, &TextsWindow::askToRemoveSelected);
    // Follows the box as it changes, counting from 0: page 5 in the box is kept as 4. The button
    // then moves to the value held here.
    connect(page_, &QSpinBox::valueChanged, this, [this](int page) { pageChosen_ = page - 1; });
    connect(movePlace_, &QPushButton::clicked, this, [this] { movePlace(pageChosen_); });
    connect(fromStart_, &QPushButton::clicked, this, [this] { movePlace(0); });
    // activated is emitted only when the user picks an item, so showSelected can set the box's
    // encoding without starting a preview.
    connect(encoding_, &QComboBox::activated, this,
        [this](int index) { previewEncoding(kTextEncodings.at(static_cast<std::size_t>(index))); });
    connect(readInEncoding_, &QPushButton::clicked, this, &TextsWindow::readInChosenEncoding);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &TextsWindow::showSelected);
    connect(&keeper_, &JournalKeeper::shelfChanged, this, &TextsWindow::loadShelf);
    connect(&keeper_, &JournalKeeper::problemFound, this, [this](const JournalReport& report) {
        // The keeper is shared, so problems of other tasks arrive here too; only those of the
        // shelf and of the choices are told in this window.
        if (report.task == JournalTask::Texts || report.task == JournalTask::Choices) {
            say(journalProblemText(report.problem));
        }
    });

    showNextRun();
    // The table is still empty, so this switches off the controls that need a selected text until
    // the shelf arrives from the keeper.
    showSelected();
    loadShelf();
}

// Reads the shelf in a keeper job and fills the table when the answer comes. It runs at the start,
// on shelfChanged, and after an opening, a removal or a move of place made here.
void TextsWindow::loadShelf()
{
    const QPointer<TextsWindow> window(this);
    keeper_.perform([&keeper = keeper_, window](Journal& journal) {
        JournalOutcome<std::vector<ShelvedText>> texts = TextShelf(journal).texts();
        // Whether each file is still as it was opened, looked at here, off the window's thread.
        std::vector<FileState> states;
        // States are built before texts is moved into the answer, one for each text in the same
        // order, since showShelf pairs the two by index.
        if (texts.done()) {
            for (const ShelvedText& text : *texts.value) {
                states.push_back(static_cast<FileState>(fileStateOf(text)));
            }
        }
        return keeper.answer<std::vector<ShelvedText>>(JournalTask::Texts, std::move(texts),
            [window, states = std::move(states)](const std::vector<ShelvedText>& kept) {
                if (window != nullptr) {
                    window->showShelf(kept, states);
                }
            });
    });
}

// Replaces the rows and brings the selection back by path, as row numbers may have shifted. A path
// left in selectAfterLoad_ comes before the row selected until now; when neither is found, the
// first row is selected.
void TextsWindow::showShelf(std::vector<ShelvedText> texts, std::vector<FileState> states)
{
    std::optional<std::filesystem::path> keep = selectAfterLoad_;
    selectAfterLoad_.reset();
    // Read before texts_ is replaced: selected() points into the old vector, so the path is copied
    // out while it is still there.
    if (const ShelvedText* was = selected(); was != nullptr && !keep) {
        keep = was->path;
    }
    texts_ = std::move(texts);
    states_ = std::move(states);
    // Keeps itemSelectionChanged from calling showSelected while the rows are half filled; it is
    // called once at the end instead.
    const QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(texts_.size()));
    int selectedRow = texts_.empty() ? -1 : 0;
    for (std::size_t index = 0; index < texts_.size(); ++index) {
        const ShelvedText& text = texts_[index];
        const auto row = static_cast<int>(index);
        const QString state = states_[index] == FileState::AsOpened ? QStringLiteral("كما فتحته")
            : states_[index] == FileState::Changed                  ? QStringLiteral("تغيّر منذ فتحته")
                                                                    : QStringLiteral("لم يعد في مكانه");
        // In the order of Column, whose number picks the cell below; a column added there needs
        // its cell here.
        const QStringList cells = {
            titleOf(text),
            placeText(text.placeReached, text.pageCount),
            text.lastRead ? QString::fromStdString(localDateTimeText(*text.lastRead)).left(kDateLength)
                          : QStringLiteral("لم تقرأه بعد"),
            encodingText(text.encoding),
            state,
        };
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == TitleColumn) {
                item->setToolTip(pathLeftToRight(shownPath(text.path)));
            }
            // The table takes ownership of the item and deletes the one that stood in the cell
            // before.
            table_->setItem(row, column, item);
        }
        if (keep && text.path == *keep) {
            selectedRow = row;
        }
        // A run of the next run's text moved its place: the next run goes on from there.
        if (text.path == current_.file && current_.source
            && static_cast<std::size_t>(text.placeReached) < current_.source->pageCount()) {
            // Only the window's own copy is moved here, for the line about the next run; the
            // trainer is not told.
            current_.firstPage = static_cast<std::size_t>(text.placeReached);
        }
    }
    showNextRun();
    if (selectedRow >= 0) {
        // Not selectRow: right to left, it looks for the row's first column past the view's edge.
        table_->setCurrentCell(selectedRow, TitleColumn);
    }
    // Called by hand because the table's signals are still blocked; it also covers an empty shelf,
    // where no cell was selected.
    showSelected();
}

// Gives the selected row's text, or null when nothing is selected. The pointer leads into texts_
// and holds only until showShelf replaces it, so callers copy what a later answer needs.
auto TextsWindow::selected() const -> const ShelvedText*
{
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    if (items.isEmpty()) {
        return nullptr;
    }
    // The selection holds one item for each cell of the row; they share the row, so the first is
    // enough.
    const auto row = static_cast<std::size_t>(items.first()->row());
    return row < texts_.size() ? &texts_[row] : nullptr;
}

// Fits the controls to the selected text and to whether a file is being read. It is also called
// when nothing was newly selected, as readNext does at the start and end of reading.
void TextsWindow::showSelected()
{
    const ShelvedText* text = selected();
    // The row is the pointer's distance from the start of texts_, which holds because selected()
    // points into that vector.
    const std::size_t row = text != nullptr ? static_cast<std::size_t>(text - texts_.data()) : 0;
    const bool gone = text != nullptr && states_[row] == FileState::Gone;
    // These work on the shelf's entry alone, so they stay on for a file that is gone and while
    // another is read.
    for (QWidget* control : std::initializer_list<QWidget*>{remove_, page_, movePlace_, fromStart_}) {
        control->setEnabled(text != nullptr);
    }
    // These need the file itself, so they go off when it is gone, and for as long as reading_ is
    // set.
    for (QWidget* control : std::initializer_list<QWidget*>{read_, encoding_, preview_}) {
        control->setEnabled(text != nullptr && !gone && !reading_);
    }
    find_->setEnabled(gone);
    // Goes on again only through previewEncoding, once an encoding other than the kept one has
    // been picked.
    readInEncoding_->setEnabled(false);
    preview_->clear();
    if (text == nullptr) {
        return;
    }
    // The maximum comes before the value, because the box cuts a value down to its maximum: page
    // 40 after a text of 12 pages would otherwise become 12.
    page_->setMaximum(static_cast<int>(text->pageCount));
    page_->setValue(static_cast<int>(text->placeReached) + 1);
    // Set directly as well, since the box emits valueChanged only when its number changes.
    pageChosen_ = text->placeReached;
    if (const std::optional<TextEncoding> encoding = encodingOfWord(text->encoding)) {
        const QSignalBlocker quiet(encoding_);
        encoding_->setCurrentIndex(encoding_->findData(static_cast<int>(*encoding)));
        encodingChosen_ = *encoding;
    }
    // These lines go to status_ without say, so they are shown but not announced.
    if (states_[row] == FileState::Changed) {
        status_->setText(QStringLiteral("تغيّر ملف «%1» منذ فتحته: إن قرأته فتحه البرنامج من جديد من صفحته الأولى.")
                             .arg(titleOf(*text)));
    } else if (gone) {
        status_->setText(
            QStringLiteral("لم يعد ملف «%1» في مكانه: لعله نُقل أو حُذف. اضغط «ابحث عن ملفه» لتفتحه من مكانه الجديد.")
                .arg(titleOf(*text)));
    }
}

void TextsWindow::askForFiles()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system names no documents folder or the one it names
    // does not exist.
    const QString folder = !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
    auto* dialog = new QFileDialog(this, QStringLiteral("افتح ملفًا تقرؤه"), folder, fileFilters());
    dialog->setObjectName(QStringLiteral("OpenFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setLayoutDirection(Qt::RightToLeft);
    connect(dialog, &QFileDialog::filesSelected, this, [this](const QStringList& files) {
        std::vector<std::filesystem::path> paths;
        for (const QString& file : files) {
            paths.push_back(pathOf(file));
        }
        openFiles(paths);
    });
    // open returns at once and the files come later through filesSelected; the dialog deletes
    // itself on closing.
    dialog->open();
}

void TextsWindow::openFiles(const std::vector<std::filesystem::path>& files)
{
    for (const std::filesystem::path& file : files) {
        // No encoding is given for a newly opened file, which leaves the reader to settle it.
        waiting_.push_back({file, std::nullopt});
    }
    readNext();
}

// Starts reading the next waiting file unless one is being read. reading_ stays set until
// finishOpening has handed the book to the keeper or the user has closed the problem's message;
// both then call this again, so the queue empties one file at a time.
void TextsWindow::readNext()
{
    if (reading_ || waiting_.empty()) {
        // With nothing left to read, this switches the reading controls on again.
        showSelected();
        return;
    }
    reading_ = true;
    const Request request = waiting_.front();
    waiting_.pop_front();
    say(QStringLiteral("يُقرأ الملف: %1").arg(pathLeftToRight(shownPath(request.file))));
    showSelected();
    // The watcher is a child of the window, so closing the window during a read destroys it and
    // the handler below does not run. It is connected before setFuture, so that a read that ends
    // quickly is not missed.
    auto* watcher = new QFutureWatcher<ReadBook>(this);
    connect(watcher, &QFutureWatcher<ReadBook>::finished, this, [this, watcher, request] {
        ReadBook read = watcher->result();
        watcher->deleteLater();
        if (const auto* problem = std::get_if<OpenProblem>(&read.opening)) {
            tellProblem(openProblemMessage(*problem, request.file));
            // reading_ is still set here; tellProblem clears it when its message is closed, and
            // the next file waits until then.
            return;
        }
        finishOpening(request, std::get<OpenedBook>(read.opening), read.source);
    });
    watcher->setFuture(
        QtConcurrent::run([reader = reader_, request] { return readBook(reader, request.file, request.encoding); }));
}

void TextsWindow::tellProblem(const MessageText& message)
{
    // The status line and the announcement get the message as one line; the box below keeps its
    // line breaks.
    say(QString(message.text).replace(u'\n', u' '));
    auto* box = new MessageDialog(message, this);
    box->setObjectName(QStringLiteral("OpenProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The next file is read once this one's message is closed: one message at a time.
    connect(box, &QDialog::finished, this, [this] {
        reading_ = false;
        readNext();
    });
    box->open();
}

void TextsWindow::finishOpening(
    const Request& request, const OpenedBook& book, const std::shared_ptr<const PageSource>& source)
{
    // Describes the file as newly opened, from its first page and not yet read. The shelf answers
    // with the entry it keeps, whose place may be a later one when the text was known before.
    const ShelvedText opened{
        .path = request.file,
        .title = book.title,
        .encoding = std::string(encodingWord(book.encoding)),
        .byteSize = book.byteSize,
        .fingerprint = book.fingerprint,
        .pageCount = static_cast<std::int64_t>(source->pageCount()),
        .placeReached = 0,
        .lastRead = std::nullopt,
    };
    const QPointer<TextsWindow> window(this);
    keeper_.perform([&keeper = keeper_, window, opened, source](Journal& journal) {
        return keeper.answer<Shelving>(JournalTask::Texts,
            TextShelf(journal).shelveOpened(
                opened, [](const std::filesystem::path& file) { return std::filesystem::exists(file); }),
            [window, source](const Shelving& shelving) {
                if (window == nullptr) {
                    return;
                }
                // From here on the kept entry counts, not the one handed in: its place is where
                // the next run starts.
                const ShelvedText& kept = shelving.kept;
                const QString title = titleOf(kept);
                const QString where = placeText(kept.placeReached, kept.pageCount);
                switch (shelving.reopening) {
                case Reopening::New:
                case Reopening::Unchanged:
                    window->say(QStringLiteral("فُتح «%1»، وتبدأ التجربة التالية من %2.").arg(title, where));
                    break;
                case Reopening::Changed:
                    window->say(QStringLiteral("تغيّر ملف «%1» منذ فتحته آخر مرة، ففُتح من جديد، وتبدأ التجربة التالية "
                                               "من صفحته الأولى.")
                                    .arg(title));
                    break;
                case Reopening::Moved:
                    window->say(QStringLiteral("وُجد «%1» في مكانه الجديد، وتبدأ التجربة التالية من %2 حيث توقفت.")
                                    .arg(title, where));
                    break;
                }
                // Left for the showShelf that follows loadShelf below, so that the opened text's
                // row becomes the selected one.
                window->selectAfterLoad_ = kept.path;
                // When several files are opened together, each one shelved is chosen in its turn,
                // so the last of them stays as the next run's text.
                window->choose(
                    chosenFileText(window->keeper_, kept.path, source, static_cast<std::size_t>(kept.placeReached)));
                window->loadShelf();
            });
    });
    // A failure of the journal leaves the text unchosen; its problem is said by then.
    reading_ = false;
    readNext();
}

// Makes a text the next run's: keeps it in current_, queues the choice for the journal and hands
// it to the trainer through choose_. The trainer gets it without waiting for the journal, so a
// failed write affects only what the next start finds.
void TextsWindow::choose(ChosenText text)
{
    if (!text.file.empty()) {
        // The vowel marks chosen stay for the program's passages read after the file.
        text.setChoice = current_.setChoice;
    }
    current_ = text;
    // One entry holds either the set's words or the file's path; restoreChosenText tries it as a
    // set first and then as a path on the shelf.
    const std::string next = text.file.empty() ? setChoiceText(text.setChoice) : text.file.native();
    const std::string marks(vowelMarksText(text.setChoice.vowelMarks));
    keeper_.perform([&keeper = keeper_, next, marks](Journal& journal) {
        LearnerChoices choices(journal);
        JournalOutcome<bool> kept = choices.set(choice::kNextSource, next);
        // The marks are written only after the source was, so the answer carries the first failure
        // instead of a later success that hides it.
        if (kept.done()) {
            kept = choices.set(choice::kVowelMarks, marks);
        }
        return keeper.answer<bool>(JournalTask::Choices, std::move(kept), [](const bool&) {});
    });
    // Text is moved away last: current_ took its copy above, and showNextRun reads that copy.
    choose_(std::move(text));
    showNextRun();
}

// Takes over a next text settled elsewhere. Unlike choose, it neither writes the choice to the
// journal nor calls choose_, so the text is not handed back to where it came from.
void TextsWindow::showNextText(const ChosenText& next)
{
    const PassageSetChoice shownSets = current_.setChoice;
    current_ = next;
    if (!current_.file.empty()) {
        // The vowel marks chosen here stay for the program's passages read after the file.
        current_.setChoice = shownSets;
    }
    showNextRun();
}

void TextsWindow::showNextRun()
{
    // Without a source the built-in title is shown; a set has a source but no file, and is named
    // by its own title without a page.
    if (!current_.source || current_.file.empty()) {
        const QString title = current_.source ? toQString(current_.source->identity().title) : toQString(kBuiltInTitle);
        nextRun_->setText(QStringLiteral("تعرض التجربة التالية نصوص البرنامج: «%1».").arg(title));
        return;
    }
    const TextIdentity& identity = current_.source->identity();
    nextRun_->setText(QStringLiteral("تعرض التجربة التالية «%1» من %2.")
                          .arg(toQString(identity.title),
                              placeText(static_cast<std::int64_t>(current_.firstPage), identity.pageCount)));
}

// Reads the list's row back into a choice: row 2 gives set 3, and kUnreadRow gives the set read
// longest ago. With no current row, -1, the set stays the default one.
auto TextsWindow::setChoiceShown() const -> PassageSetChoice
{
    const int row = builtIn_->currentRow();
    PassageSetChoice shown;
    if (row == kUnreadRow) {
        shown.kind = SetChoiceKind::SetReadLongestAgo;
    } else if (row >= 0) {
        shown.set = static_cast<std::size_t>(row) + kFirstPassageSet;
    }
    // Taken from current_, where showVowelMarks puts the check box's state and choose carries it
    // along when a file is chosen.
    shown.vowelMarks = current_.setChoice.vowelMarks;
    return shown;
}

void TextsWindow::chooseBuiltIn()
{
    const QPointer<TextsWindow> window(this);
    chooseSetText(keeper_, setChoiceShown(), [window](ChosenText text) {
        if (window == nullptr) {
            return;
        }
        window->choose(std::move(text));
        // The title comes from current_, which choose has just filled; text itself was moved away
        // in that call.
        window->say(QStringLiteral("تعرض التجربة التالية نصوص البرنامج: «%1».")
                        .arg(toQString(window->current_.source->identity().title)));
    });
}

void TextsWindow::showVowelMarks(VowelMarksShown shown)
{
    // Changed before the branch, because choose copies the marks from current_ when a file is
    // chosen later.
    current_.setChoice.vowelMarks = shown;
    if (current_.file.empty()) {
        // The set the next run reads is shown the new way; the list's row may be another.
        PassageSetChoice again = current_.setChoice;
        const QPointer<TextsWindow> window(this);
        chooseSetText(keeper_, again, [window](ChosenText text) {
            if (window != nullptr) {
                window->choose(std::move(text));
            }
        });
        return;
    }
    // While a file is the next text, its pages do not change with the marks, so the word alone is
    // kept and the trainer is not called.
    const std::string marks(vowelMarksText(shown));
    keeper_.perform([&keeper = keeper_, marks](Journal& journal) {
        return keeper.answer<bool>(
            JournalTask::Choices, LearnerChoices(journal).set(choice::kVowelMarks, marks), [](const bool&) {});
    });
}

void TextsWindow::chooseSelected()
{
    const ShelvedText* text = selected();
    if (text == nullptr || reading_) {
        return;
    }
    // The file is read anew in its kept encoding and goes through finishOpening like any other, so
    // a change since the last opening is noticed there. A kept word that no encoding has leaves
    // the encoding to the reader.
    waiting_.push_back({text->path, encodingOfWord(text->encoding)});
    readNext();
}

void TextsWindow::askToRemoveSelected()
{
    const ShelvedText* text = selected();
    if (text == nullptr) {
        return;
    }
    // Path and title are copied out because the shelf may be loaded again while the question is
    // open, and text would then point into a vector already replaced.
    const std::filesystem::path file = text->path;
    auto* box = new MessageDialog({.title = QStringLiteral("إزالة نص من القائمة"),
                                      .text = QStringLiteral("هل تريد أن تزيل «%1» من قائمة نصوصك؟\nيبقى الملف نفسه "
                                                             "في مكانه كما هو، ويضيع موضعك فيه.")
                                                  .arg(titleOf(*text)),
                                      .confirmation = QStringLiteral("أزله من القائمة")},
        this);
    box->setObjectName(QStringLiteral("RemoveQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    const QString title = titleOf(*text);
    connect(box, &QDialog::accepted, this, [this, file, title] {
        const QPointer<TextsWindow> window(this);
        keeper_.perform([&keeper = keeper_, window, file, title](Journal& journal) {
            return keeper.answer<bool>(
                JournalTask::Texts, TextShelf(journal).remove(file), [window, file, title](const bool&) {
                    if (window == nullptr) {
                        return;
                    }
                    window->say(QStringLiteral("أُزيل «%1» من قائمة نصوصك.").arg(title));
                    // The next run's text is no longer on the shelf, so the set shown in the list
                    // takes its place.
                    if (window->current_.file == file) {
                        window->chooseBuiltIn();
                    }
                    window->loadShelf();
                });
        });
    });
    box->open();
}

// Keeps a new place, counted from 0, for the selected text: the spin box's page 5 comes in as 4,
// and the button for the beginning gives 0.
void TextsWindow::movePlace(std::int64_t place)
{
    const ShelvedText* text = selected();
    if (text == nullptr) {
        return;
    }
    // Copied for the answer, which comes after this method has returned and text may no longer
    // hold.
    const std::filesystem::path file = text->path;
    const QString title = titleOf(*text);
    const std::int64_t pages = text->pageCount;
    const QPointer<TextsWindow> window(this);
    keeper_.perform([&keeper = keeper_, window, file, place, title, pages](Journal& journal) {
        return keeper.answer<bool>(JournalTask::Texts, TextShelf(journal).movePlace(file, place),
            [window, file, place, title, pages](const bool&) {
                if (window == nullptr) {
                    return;
                }
                window->say(
                    QStringLiteral("تعرض التجربة التالية «%1» بدءًا من %2.").arg(title, placeText(place, pages)));
                // The text the trainer reads next goes on from there too.
                if (window->current_.file == file && window->current_.source
                    && static_cast<std::size_t>(place) < window->current_.source->pageCount()) {
                    // The copy keeps its pages and its keepPlace function, and only the first page
                    // changes; going through choose passes the new page on to the trainer.
                    ChosenText moved = window->current_;
                    moved.firstPage = static_cast<std::size_t>(place);
                    window->choose(std::move(moved));
                }
                window->loadShelf();
            });
    });
}

void TextsWindow::findMovedFile()
{
    const ShelvedText* text = selected();
    if (text == nullptr) {
        return;
    }
    // Where it was is the likeliest place to start looking from, when that folder is still there.
    const QString folder = shownPath(text->path.parent_path());
    auto* dialog = new QFileDialog(this, QStringLiteral("أين ملف «%1» الآن؟").arg(titleOf(*text)),
        QDir(folder).exists() ? folder : QDir::homePath(), fileFilters());
    dialog->setObjectName(QStringLiteral("FindFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The picked file is opened like any other, with nothing here tying it to the selected row.
    // Whether it is the moved text is answered by shelveOpened, which finishOpening reports as
    // Reopening::Moved.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) { openFiles({pathOf(file)}); });
    dialog->open();
}

void TextsWindow::previewEncoding(TextEncoding encoding)
{
    const ShelvedText* text = selected();
    if (text == nullptr) {
        return;
    }
    encodingChosen_ = encoding;
    // Reading again makes sense only in another encoding than the kept one, so picking the kept
    // one leaves the button off.
    readInEncoding_->setEnabled(encodingWord(encoding) != text->encoding);
    // Numbers the previews so that a slow one cannot overwrite a later one: when 2 has been asked
    // for, the answer to 1 is dropped by the comparison in the handler.
    const int asked = ++previewsAsked_;
    preview_->setPlainText(QStringLiteral("…"));
    auto* watcher = new QFutureWatcher<std::variant<std::u16string, OpenProblem>>(this);
    connect(watcher, &QFutureWatcher<std::variant<std::u16string, OpenProblem>>::finished, this,
        [this, watcher, asked, file = text->path] {
            const std::variant<std::u16string, OpenProblem> lines = watcher->result();
            watcher->deleteLater();
            if (asked != previewsAsked_) {
                return;
            }
            if (const auto* problem = std::get_if<OpenProblem>(&lines)) {
                preview_->setPlainText(openProblemMessage(*problem, file).text);
                // An encoding that cannot show the beginning of the text is not offered for
                // reading the whole.
                readInEncoding_->setEnabled(false);
                return;
            }
            preview_->setPlainText(toShownText(std::get<std::u16string>(lines)));
        });
    // The path and the preview function are copied for the worker, since text points into texts_
    // and the shelf may be loaded again meanwhile.
    watcher->setFuture(QtConcurrent::run(
        [preview = reader_.preview, file = text->path, encoding] { return preview(file, encoding, kPreviewUnits); }));
}

void TextsWindow::readInChosenEncoding()
{
    const ShelvedText* text = selected();
    if (text == nullptr || reading_) {
        return;
    }
    // Uses the encoding last previewed instead of the kept one; finishOpening then gives the shelf
    // the encoding the book was opened in.
    waiting_.push_back({text->path, encodingChosen_});
    readNext();
}

// Shows a line in the status label and has the announcer speak it, so that what happened also
// reaches someone who does not see the label.
void TextsWindow::say(const QString& text)
{
    status_->setText(text);
    announcer_->announce(text);
}

void TextsWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Anything with URLs is let in here, web addresses too; dropEvent sorts out which of them are
    // files on this machine.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TextsWindow::dropEvent(QDropEvent* event)
{
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            files.push_back(pathOf(url.toLocalFile()));
        }
    }
    // A drop that held only remote addresses opens nothing and leaves the status line as it was.
    if (!files.empty()) {
        event->acceptProposedAction();
        openFiles(files);
    }
}

} // namespace lamha
