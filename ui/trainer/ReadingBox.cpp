#include "ReadingBox.h"

#include "BuiltDocument.h"
#include "ClipboardReader.h"
#include "DocumentSettings.h"
#include "FreedMemory.h"
#include "MessageDialog.h"
#include "MessageText.h"
#include "QtText.h"
#include "ShownText.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace lamha {
namespace {

constexpr char16_t kParagraphEnd = QChar::ParagraphSeparator;
constexpr char16_t kLineSeparator = QChar::LineSeparator;
constexpr std::u16string_view kLineBreak = u"\r\n";

// What an edit costs the undo history besides the characters it adds: its command, in
// characters' worth of memory.
constexpr int kCostOfAnEdit = 32;
// A document this big, once replaced, leaves enough freed memory to be worth handing back.
constexpr int kBigDocument = 1 << 20;

auto isLineEnd(char16_t unit) -> bool
{
    return unit == kParagraphEnd || unit == kLineSeparator;
}

// Room the trainer's copy of a big text keeps for what is typed next, so that the first keys
// after a paste do not each copy it to grow it: an eighth of its size.
constexpr std::size_t kRoomToGrow = 8;

// Text of the document in the trainer's form: each line end a CR LF. Written into its place a
// line at a time: a paste of millions of short lines is millions of line ends, and appending
// each would cost more than the copy.
auto trainerForm(QStringView text) -> std::u16string
{
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const auto size = static_cast<std::size_t>(text.size());
    const auto lineEnds = static_cast<std::size_t>(std::count_if(begin, end, isLineEnd));
    std::u16string form;
    form.reserve(size + lineEnds + size / kRoomToGrow);
    form.resize(size + lineEnds);
    char16_t* out = form.data();
    for (const char16_t* line = begin;;) {
        const char16_t* const lineEnd = std::find_if(line, end, isLineEnd);
        out = std::copy(line, lineEnd, out);
        if (lineEnd == end) {
            break;
        }
        out = std::copy(kLineBreak.begin(), kLineBreak.end(), out);
        line = lineEnd + 1;
    }
    return form;
}

// The box's own changes of its document, which it accounts for itself.
class OwnChange {
public:
    explicit OwnChange(int& depth) : depth_(depth) { ++depth_; }
    OwnChange(const OwnChange&) = delete;
    OwnChange(OwnChange&&) = delete;
    auto operator=(const OwnChange&) -> OwnChange& = delete;
    auto operator=(OwnChange&&) -> OwnChange& = delete;
    ~OwnChange() { --depth_; }

private:
    int& depth_;
};

// The text less the characters at the given positions, each less offset (sorted).
auto without(QStringView text, std::vector<int>::const_iterator first, std::vector<int>::const_iterator last,
    int offset) -> QString
{
    QString kept;
    kept.reserve(text.size() - (last - first));
    qsizetype start = 0;
    for (auto position = first; position != last; ++position) {
        kept += text.mid(start, *position - offset - start);
        start = *position - offset + 1;
    }
    kept += text.mid(start);
    return kept;
}

// Whether a key may change the text: a letter, a line break, a deletion, a cut. Not an undo or a
// redo, which must not start a step of their own, nor a move or a shortcut that edits nothing;
// nor a paste, which the box takes in as a paste however it comes (insertFromMimeData).
auto mayEdit(const QKeyEvent& event) -> bool
{
    if (event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo)) {
        return false;
    }
    for (const QKeySequence::StandardKey deletion : {QKeySequence::Cut, QKeySequence::DeleteEndOfWord,
             QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (event.matches(deletion)) {
            return true;
        }
    }
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: break;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint() && (event.modifiers() & Qt::ControlModifier) == 0;
}

auto textBetween(QTextDocument& document, int from, int to) -> QString
{
    if (to <= from) {
        return {};
    }
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

} // namespace

ReadingBox::ReadingBox(QWidget* parent) : QPlainTextEdit(parent), steps_(new PictureSteps(*this))
{
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &ReadingBox::takeChange);
    // The document is not changed again while it tells of a change: the box tidies it once the
    // event that changed it is over.
    tidying_.setSingleShot(true);
    tidying_.setInterval(0);
    connect(&tidying_, &QTimer::timeout, this, [this] {
        if (building_ != nullptr) {
            return; // the document is about to be replaced; the new one is tidied once it is in
        }
        if (breakingScheduled_) {
            breakLongParagraphs();
        }
        if (heldSinceBuilt_ > kUndoBudget) {
            buildAnewKeepingTheCursor();
        }
        if (separatingScheduled_) {
            separateLinesAtTheCursor();
        }
    });
    replaying_.setSingleShot(true);
    replaying_.setInterval(0);
    connect(&replaying_, &QTimer::timeout, this, &ReadingBox::replayWaiting);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (gathered_ && !separatingScheduled_) {
            separatingScheduled_ = true;
            tidying_.start();
        }
    });
}

auto ReadingBox::lines() const -> QString
{
    QString text = document()->toRawText();
    const std::vector<int>& displayBreaks = breaks_.displayBreaks();
    if (displayBreaks.empty()) {
        return text;
    }
    return without(text, displayBreaks.begin(), displayBreaks.end(), 0);
}

auto ReadingBox::readingText() const -> std::u16string
{
    return trainerForm(lines());
}

auto ReadingBox::unitsBefore(int position) const -> std::size_t
{
    return breaks_.unitsBefore(position, document()->findBlock(position).blockNumber());
}

auto ReadingBox::unitsBetween(int from, int to) const -> std::size_t
{
    return unitsBefore(to) - unitsBefore(from);
}

void ReadingBox::showReadingText(std::u16string_view text)
{
    abandonPaste();
    buildAnew(ShownText::documentForm(toQString(text)));
    units_ = text.size();
}

void ReadingBox::buildAnew(const QString& lines)
{
    const bool wasBig = characterCount_ > kBigDocument || heldSinceBuilt_ > kBigDocument;
    ShownText shown = ShownText::fromLines(lines);
    {
        const OwnChange own(quiet_);
        const QSignalBlocker quiet(this);
        setPlainText(shown.text);
    }
    startFromBuiltDocument(std::move(shown.displayBreaks), std::move(shown.lineSeparators), shown.gathered);
    if (wasBig) {
        releaseFreedMemory();
    }
}

void ReadingBox::startFromBuiltDocument(std::vector<int> displayBreaks, std::vector<int> lineSeparators, bool gathered)
{
    breaks_.reset(std::move(displayBreaks), std::move(lineSeparators));
    characterCount_ = document()->characterCount();
    paragraphCount_ = document()->blockCount();
    heldSinceBuilt_ = 0;
    // A new document holds no paragraph too long to show: ShownText cut them all.
    breakingScheduled_ = false;
    gathered_ = gathered;
    if (gathered_) {
        separatingScheduled_ = true;
        tidying_.start();
    }
    undoOnlyWithoutDisplayBreaks();
}

void ReadingBox::takeChange(int position, int removed, int added)
{
    if (quiet_ > 0) {
        return;
    }
    QTextDocument& document = *this->document();
    const int characterCount = document.characterCount();
    if (characterCount != characterCount_ - removed + added) {
        startAfresh();
        return;
    }
    // A change that reaches the end counts the document's final paragraph end as removed and
    // added again.
    const int pastTheEnd = std::max(0, position + added - (characterCount - 1));
    removed -= pastTheEnd;
    added -= pastTheEnd;

    const QString addedText = textBetween(document, position, position + added);
    std::vector<int> addedSeparators;
    int paragraphEndsAdded = 0;
    for (qsizetype index = 0; index < addedText.size(); ++index) {
        if (addedText[index] == kParagraphEnd) {
            ++paragraphEndsAdded;
        } else if (addedText[index] == kLineSeparator) {
            addedSeparators.push_back(position + static_cast<int>(index));
        }
    }
    const int paragraphEndsRemoved = paragraphCount_ - document.blockCount() + paragraphEndsAdded;
    const int displayBreaksRemoved = breaks_.displayBreaksIn(position, position + removed);
    if (removed < 0 || paragraphEndsRemoved < displayBreaksRemoved || paragraphEndsRemoved > removed) {
        startAfresh();
        return;
    }
    const int separatorsRemoved = breaks_.lineSeparatorsIn(position, position + removed);
    TextEdit edit{.position = unitsBefore(position),
        .removed
        = static_cast<std::size_t>(removed + paragraphEndsRemoved + separatorsRemoved - 2 * displayBreaksRemoved),
        .inserted = trainerForm(addedText)};

    if (breakingScheduled_) {
        // Where a paragraph waits to be broken, after this change.
        for (int* place : {&longFrom_, &longTo_}) {
            *place = *place >= position + removed ? *place + added - removed : std::min(*place, position);
        }
    }
    breaks_.replace(position, removed, added, addedSeparators, {});
    characterCount_ = characterCount;
    paragraphCount_ = document.blockCount();
    // Qt keeps what an edit removes for its undo as it keeps what it adds, for redo.
    heldSinceBuilt_ += added + removed + kCostOfAnEdit;
    undoOnlyWithoutDisplayBreaks();
    watchForLongParagraphs(position, position + added);
    if (heldSinceBuilt_ > kUndoBudget) {
        tidying_.start();
    }
    if (edit.removed > 0 || !edit.inserted.empty()) {
        tell(std::move(edit));
    }
}

// Qt told of a change that does not add up, as it does when its whole text is set (by
// assistive technology, say): the trainer is given all the document holds now, each paragraph
// end a line break, in place of all it had. The document is left as it is while it is changing.
void ReadingBox::startAfresh()
{
    const QString text = document()->toRawText();
    std::vector<int> separators;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == kLineSeparator) {
            separators.push_back(static_cast<int>(index));
        }
    }
    breaks_.reset({}, std::move(separators));
    characterCount_ = document()->characterCount();
    paragraphCount_ = document()->blockCount();
    undoOnlyWithoutDisplayBreaks();
    watchForLongParagraphs(0, characterCount_ - 1);
    tell({.position = 0, .removed = units_, .inserted = trainerForm(text)});
}

void ReadingBox::tell(TextEdit edit)
{
    units_ = units_ - edit.removed + edit.inserted.size();
    lastEdit_ = std::move(edit);
    Q_EMIT edited();
}

auto ReadingBox::pasteRoom() const -> qsizetype
{
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    const auto displayBreaks = static_cast<qsizetype>(breaks_.displayBreaks().size());
    const qsizetype length = characterCount_ - 1 - displayBreaks;
    const qsizetype selected = (to - from) - breaks_.displayBreaksIn(from, to);
    return kMostCharacters - (length - selected);
}

void ReadingBox::refusePaste()
{
    MessageDialog box(MessageText::pasteTooLong(), window());
    box.exec();
}

void ReadingBox::insertFromMimeData(const QMimeData* source)
{
    // Another program's clipboard is read on another thread: Qt would read it here, the whole
    // text before it tells its size. Meanwhile the box waits as for a paste's document.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (source != nullptr && !pasteUnderWay() && source == clipboard->mimeData(mode)
            && ClipboardReader::readsElsewhere(mode)) {
            readClipboard(mode);
            return;
        }
    }
    if (source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    pasteText(source->text(), source);
}

void ReadingBox::readClipboard(QClipboard::Mode mode)
{
    // UTF-8 takes at most three bytes for a unit of the box, a CR LF two for the one line end it
    // becomes: a text of more bytes than three for each unit of room is too long whatever it
    // holds, and is refused once its owner announces its size.
    constexpr std::size_t kMostBytesForAUnit = 3;
    const auto mostBytes = static_cast<std::size_t>(std::max<qsizetype>(pasteRoom(), 0)) * kMostBytesForAUnit;
    setReadOnly(true);
    reading_ = std::make_unique<QFutureWatcher<ClipboardText>>();
    connect(reading_.get(), &QFutureWatcherBase::finished, this, [this, mode] {
        ClipboardText read = reading_->future().takeResult();
        reading_.reset();
        setReadOnly(false);
        switch (read.outcome) {
        case TransferOutcome::Text: {
            QMimeData text;
            text.setText(read.text);
            pasteText(read.text, &text);
            break;
        }
        case TransferOutcome::TooLong: refusePaste(); break;
        case TransferOutcome::NoText:
            // Qt knows forms of text older programs give that the reader does not ask for; with
            // no owner, or none that gives text, it finds none at once.
            if (const QMimeData* source = QGuiApplication::clipboard()->mimeData(mode);
                source != nullptr && source->hasText()) {
                pasteText(source->text(), source);
            }
            break;
        case TransferOutcome::Failed: break; // the owner went away, or kept silent as long as Qt would wait
        }
        replayWaiting();
    });
    readingStop_ = std::stop_source();
    reading_->setFuture(ClipboardReader::read(mode, mostBytes, readingStop_.get_token()));
}

void ReadingBox::pasteText(const QString& plain, const QMimeData* source)
{
    if (pasteUnderWay()) {
        pasteLater(plain);
        return;
    }
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    // A CR LF becomes one line end, and nothing shorter: at most half a paste's units go so. A
    // paste too long even then is refused at once, and one too long even with every CR so taken
    // before its document form is made, a pass over all of it.
    const qsizetype room = pasteRoom();
    if (plain.size() - plain.size() / 2 > room || (plain.size() > room && plain.size() - plain.count(u'\r') > room)) {
        refusePaste();
        return;
    }
    const QString pasted = ShownText::documentForm(plain);
    if (pasted.size() > room) {
        refusePaste();
        return;
    }

    if (pasted.size() > kLargestUndoableEdit) {
        pasteAnew(plain, from, to, pasted);
        return;
    }
    // The paste's paragraphs, with what stays of the paragraphs it goes into at either end.
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(to);
    qsizetype longest = 0;
    qsizetype paragraphStart = -(from - first.position());
    qsizetype paragraphs = 0;
    for (qsizetype index = 0; index <= pasted.size(); ++index) {
        if (index == pasted.size() || pasted[index] == kParagraphEnd) {
            const qsizetype rest = index == pasted.size() ? last.position() + last.length() - 1 - to : 0;
            longest = std::max(longest, index - paragraphStart + rest);
            paragraphStart = index + 1;
            ++paragraphs;
        }
    }
    if (paragraphs > kMostParagraphsPasted || longest > ShownText::kLongestShownLine) {
        pasteAnew(plain, from, to, pasted);
        return;
    }
    separateAndEdit([this, source] { QPlainTextEdit::insertFromMimeData(source); });
}

void ReadingBox::pasteLater(const QString& plain)
{
    waiting_.emplace_back([this, plain] {
        QMimeData later;
        later.setText(plain);
        insertFromMimeData(&later);
    });
}

void ReadingBox::pasteAnew(const QString& plain, int from, int to, const QString& pasted)
{
    // Within an edit Qt has not told of yet (a drop that moved the text dragged takes it away
    // first), the box's account of its document is not the document's: the paste comes once Qt
    // has told of it, where the cursor then is.
    if (document()->characterCount() != characterCount_ || document()->blockCount() != paragraphCount_) {
        pasteLater(plain);
        replaying_.start();
        return;
    }
    // The trainer is told at once, so that whatever the window does next (a run, a page, a new
    // text) starts from the text as it now is; the box shows it once its document is built.
    TextEdit edit{.position = unitsBefore(from), .removed = unitsBetween(from, to), .inserted = trainerForm(pasted)};
    const int start = from - breaks_.displayBreaksIn(0, from);
    const int end = to - breaks_.displayBreaksIn(0, to);
    const QString lines
        = from == 0 && to == characterCount_ - 1 ? pasted : this->lines().replace(start, end - start, pasted);
    pasteEnd_ = start + static_cast<int>(pasted.size());
    // Nothing edits the document that is about to go; keys and pastes wait for the new one.
    setReadOnly(true);
    building_ = std::make_unique<QFutureWatcher<BuiltDocument>>();
    connect(building_.get(), &QFutureWatcherBase::finished, this, &ReadingBox::takeInThePaste);
    building_->setFuture(QtConcurrent::run(&BuiltDocument::build, lines, DocumentSettings::of(*document())));
    tell(std::move(edit));
}

void ReadingBox::takeInThePaste()
{
    BuiltDocument built = building_->future().takeResult();
    building_.reset();
    QTextDocument* const before = document();
    // Qt deletes the document it made itself as it is replaced; one the box built is deleted
    // once this event is over, on this thread: Qt's text control may still hold cursors into it
    // (the word a double click selected), which it lets go here.
    const bool builtBefore = before->parent() == this;
    disconnect(before, nullptr, this, nullptr);
    QTextDocument* const document = built.document.release();
    document->moveToThread(thread());
    document->setParent(this);
    {
        const OwnChange own(quiet_);
        const QSignalBlocker quiet(this);
        // Qt lays the new document's first paragraph out before it gives the document its
        // width, and each paragraph laid out then has it fit its scroll bars again from the
        // last paragraph up, one paragraph of a single line after another: a dozen paragraphs
        // of ShownText's longest, tens of milliseconds. It fits them itself once the width is
        // given.
        const QSignalBlocker layoutQuiet(document->documentLayout());
        setDocument(document);
    }
    viewport()->update();
    connect(document, &QTextDocument::contentsChange, this, &ReadingBox::takeChange);
    steps_->watchDocument();
    if (builtBefore) {
        if (before->characterCount() > kBigDocument) {
            connect(before, &QObject::destroyed, this, [] { releaseFreedMemory(); });
        }
        before->deleteLater();
    }
    startFromBuiltDocument(std::move(built.displayBreaks), std::move(built.lineSeparators), built.gathered);
    setReadOnly(false);
    QTextCursor cursor = textCursor();
    cursor.setPosition(breaks_.shownPosition(pasteEnd_));
    setTextCursor(cursor);
    ensureCursorVisible();
    replayWaiting();
}

void ReadingBox::replayWaiting()
{
    while (!waiting_.empty() && !pasteUnderWay()) {
        const std::function<void()> next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}

ReadingBox::~ReadingBox()
{
    readingStop_.request_stop();
}

void ReadingBox::abandonPaste()
{
    // What waits for the box was meant for the text that goes, a paste put off included.
    waiting_.clear();
    if (!pasteUnderWay()) {
        return;
    }
    // The document being built is let go once built, by whichever thread drops its future last:
    // it belongs to none, and nothing was ever shown of it. A clipboard being read is told to
    // stop, and what it reads let go.
    readingStop_.request_stop();
    reading_.reset();
    building_.reset();
    setReadOnly(false);
}

void ReadingBox::abandonClipboardRead()
{
    if (reading_ != nullptr) {
        abandonPaste();
    }
}

void ReadingBox::buildAnewKeepingTheCursor()
{
    const QTextCursor before = textCursor();
    const int anchor = before.anchor() - breaks_.displayBreaksIn(0, before.anchor());
    const int position = before.position() - breaks_.displayBreaksIn(0, before.position());
    buildAnew(lines());
    QTextCursor after = textCursor();
    after.setPosition(breaks_.shownPosition(anchor));
    after.setPosition(breaks_.shownPosition(position), QTextCursor::KeepAnchor);
    setTextCursor(after);
    ensureCursorVisible();
}

void ReadingBox::watchForLongParagraphs(int from, int to)
{
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.length() - 1 <= ShownText::kLongestShownLine) {
            continue;
        }
        if (!breakingScheduled_) {
            breakingScheduled_ = true;
            longFrom_ = block.position();
            longTo_ = block.position();
            tidying_.start();
        }
        longFrom_ = std::min(longFrom_, block.position());
        longTo_ = std::max(longTo_, block.position());
    }
}

void ReadingBox::breakLongParagraphs()
{
    breakingScheduled_ = false;
    std::vector<int> cuts; // document positions, in order
    for (QTextBlock block = document()->findBlock(longFrom_); block.isValid() && block.position() <= longTo_;
         block = block.next()) {
        if (block.length() - 1 > ShownText::kLongestShownLine) {
            for (const int cut : ShownText::displayBreaksOf(block.text())) {
                cuts.push_back(block.position() + cut);
            }
        }
    }
    if (cuts.empty()) {
        return;
    }
    // An undo would bring a display break back as a line break: a text with them has no undo.
    document()->setUndoRedoEnabled(false);
    // From the last on, so that the positions before each stay as they are.
    for (std::size_t index = cuts.size(); index > 0; --index) {
        const int position = cuts[index - 1];
        {
            const OwnChange own(quiet_);
            QTextCursor cursor(document());
            cursor.setPosition(position);
            cursor.insertBlock();
        }
        breaks_.replace(position, 0, 1, {}, {position});
        ++characterCount_;
        ++paragraphCount_;
    }
}

auto ReadingBox::separatorsAtTheCursor() const -> std::vector<int>
{
    if (!gathered_) {
        return {};
    }
    const QTextBlock block = textCursor().block();
    return breaks_.lineSeparatorsBetween(block.position(), block.position() + block.length() - 1);
}

// Each line separator becomes a paragraph end, which is the same to the trainer and looks the
// same (every paragraph is right to left, none spaced apart).
void ReadingBox::separate(const std::vector<int>& separators)
{
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // From the last on, so that the positions before each stay as they are.
    for (std::size_t index = separators.size(); index > 0; --index) {
        cursor.setPosition(separators[index - 1]);
        cursor.deleteChar();
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    // Qt moves a cursor that stood before a separator past the paragraph end put in its place.
    if (textCursor().anchor() != anchor || textCursor().position() != position) {
        QTextCursor restored = textCursor();
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
}

// Where nothing can be undone or redone, the lines are separated as the box's own change, in no
// undo step. Elsewhere they wait for the user's next edit there, whose undo step takes them in
// (separateAndEdit): a step of their own would change nothing one can see, and Qt's history
// has no way of joining them to a typed letter's step before them.
void ReadingBox::separateLinesAtTheCursor()
{
    separatingScheduled_ = false;
    QTextDocument& document = *this->document();
    if (document.isUndoRedoEnabled() && (document.isUndoAvailable() || document.isRedoAvailable())) {
        return;
    }
    const std::vector<int> separators = separatorsAtTheCursor();
    if (separators.empty()) {
        return;
    }
    const bool undo = document.isUndoRedoEnabled();
    if (undo) {
        document.setUndoRedoEnabled(false);
    }
    {
        const OwnChange own(quiet_);
        separate(separators);
    }
    if (undo) {
        document.setUndoRedoEnabled(true);
    }
    // The separators are one paragraph's, which holds no display break: one replacement of the
    // stretch from the first to the last takes them all, in one pass over the map.
    const int span = separators.back() + 1 - separators.front();
    breaks_.replace(separators.front(), span, span, {}, {});
    paragraphCount_ = document.blockCount();
}

void ReadingBox::separateAndEdit(const std::function<void()>& edit)
{
    const std::vector<int> separators = separatorsAtTheCursor();
    if (separators.empty()) {
        edit();
        return;
    }
    // One undo step, one change told of: Qt tells of the edits in a block together at its end.
    QTextCursor step(document());
    step.beginEditBlock();
    separate(separators);
    edit();
    step.endEditBlock();
}

void ReadingBox::undoOnlyWithoutDisplayBreaks()
{
    const bool undo = !breaks_.hasDisplayBreaks();
    if (document()->isUndoRedoEnabled() != undo) {
        document()->setUndoRedoEnabled(undo);
    }
}

auto ReadingBox::createMimeDataFromSelection() const -> QMimeData*
{
    const QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart();
    if (breaks_.displayBreaksIn(from, cursor.selectionEnd()) == 0) {
        return QPlainTextEdit::createMimeDataFromSelection();
    }
    // As Qt copies a selection, less the display breaks.
    const std::vector<int>& displayBreaks = breaks_.displayBreaks();
    auto* copied = new QMimeData;
    copied->setText(
        without(cursor.selection().toPlainText(), std::lower_bound(displayBreaks.begin(), displayBreaks.end(), from),
            std::lower_bound(displayBreaks.begin(), displayBreaks.end(), cursor.selectionEnd()), from));
    return copied;
}

void ReadingBox::moveTop(int top, Motion motion)
{
    steps_->move({x(), top}, motion);
}

auto ReadingBox::viewportEvent(QEvent* event) -> bool
{
    // A click, a selection or a menu would act on the text that is about to go; the keys that
    // follow them would then act elsewhere than the user meant.
    if (pasteUnderWay()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::ContextMenu: event->accept(); return true;
        default: break;
        }
    }
    return QPlainTextEdit::viewportEvent(event);
}

void ReadingBox::keyPressEvent(QKeyEvent* event)
{
    if (pasteUnderWay()) {
        waiting_.emplace_back([this, key = std::shared_ptr<QKeyEvent>(event->clone())] { keyPressEvent(key.get()); });
        return;
    }
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        separateAndEdit([this] { insertPlainText(QStringLiteral("\t")); });
        return;
    }
    // Backspace and Delete next to a display break take the letter beyond it, as they would
    // where Qt wraps a line itself.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() && event->modifiers() == Qt::NoModifier) {
        const int position = cursor.position();
        if (event->key() == Qt::Key_Backspace && position > 0 && breaks_.isDisplayBreak(position - 1)) {
            cursor.setPosition(position - 1);
            setTextCursor(cursor);
        } else if (event->key() == Qt::Key_Delete && breaks_.isDisplayBreak(position)) {
            cursor.setPosition(position + 1);
            setTextCursor(cursor);
        }
    }
    if (mayEdit(*event)) {
        separateAndEdit([this, event] { QPlainTextEdit::keyPressEvent(event); });
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void ReadingBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (pasteUnderWay()) {
        waiting_.emplace_back(
            [this, input = std::shared_ptr<QInputMethodEvent>(event->clone())] { inputMethodEvent(input.get()); });
        return;
    }
    separateAndEdit([this, event] { QPlainTextEdit::inputMethodEvent(event); });
}

} // namespace lamha
