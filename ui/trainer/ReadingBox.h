#pragma once

#include "BreakMap.h"
#include "BuiltDocument.h"
#include "ClipboardReader.h"
#include "PictureSteps.h"
#include "TextEdit.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QPlainTextEdit>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lamha {

// The multi-line box that holds the passage. It tells of each change of its text as the
// trainer counts it: where, how many units went, what came, with Windows line breaks (CR LF)
// between lines; and it shows the trainer's text without raising a change. Tab leaves it, as in
// the platform's multi-line text boxes; Ctrl+Tab types a tab.
//
// It keeps every event quick whatever the text, up to kMostCharacters: its document holds the
// text as ShownText lays it out, in paragraphs Qt can lay out at each keystroke, and BreakMap
// tells the document's positions from the trainer's. A paste past kMostCharacters is refused
// with a message and changes nothing. Another program's clipboard is read on another thread
// (ClipboardReader) and its text pasted once read; a text its owner announces too long is
// refused before it comes. A paste too big for Qt's own paste (more than kLargestUndoableEdit
// characters, more than kMostParagraphsPasted lines, or a line too long to lay out) is told of
// at once, and its document is built anew on another thread (BuiltDocument) and shown when
// ready. While a clipboard is read or a document built the box is read-only, clicks on it are
// let go, and keys, input and pastes that come to it wait and are then given to it in their
// order (a text the trainer puts up meanwhile takes the paste's place, and they are let go).
// Such a paste cannot be undone; nor can a text that holds over-long lines, whose display
// breaks an undo would bring back as line breaks. What the undo history
// holds is bounded too: it keeps every character an edit adds and every one it removes, and once
// those of the edits since the document was last built reach kUndoBudget, the document is built
// anew without its history. Where short lines were gathered into one paragraph, the paragraph
// the cursor is in is given back its lines, a paragraph each, so that a key lays out and paints
// one line, as in a bare text box: after the event that put the cursor there while there is no
// undo history, and otherwise with the first edit there, in its undo step.
//
// It keeps no text of its own beyond what a QPlainTextEdit holds; while it steps up at a
// fractional screen density it keeps pictures of itself (see PictureSteps).
class ReadingBox : public QPlainTextEdit {
    Q_OBJECT

public:
    // The largest text, in UTF-16 units: 16 MB in memory, two or three long novels, up to 15 MB
    // of Arabic as UTF-8 on the clipboard. At this size a paste takes a quarter of a second and
    // a keystroke a few milliseconds; past it the program's own copies of the text and Qt's
    // paste grow with it.
    static constexpr int kMostCharacters = 8'000'000;
    // Qt pastes this much in some tens of milliseconds and keeps it for undo.
    static constexpr int kLargestUndoableEdit = 1 << 20;
    // Qt pastes this many lines as paragraphs in some tens of milliseconds.
    static constexpr int kMostParagraphsPasted = 2000;
    // The characters the undo history may hold, added and removed, 4 MB, before it is let go:
    // about 3.5 MB of Arabic as UTF-8. A bigger text, once deleted or replaced, cannot be
    // brought back, and its memory is handed back.
    static constexpr int kUndoBudget = 2 << 20;

    explicit ReadingBox(QWidget* parent);
    ~ReadingBox() override;
    ReadingBox(const ReadingBox&) = delete;
    ReadingBox(ReadingBox&&) = delete;
    auto operator=(const ReadingBox&) -> ReadingBox& = delete;
    auto operator=(ReadingBox&&) -> ReadingBox& = delete;

    // The whole text as the trainer counts it. Reads the whole document: for checks, not for
    // every edit.
    [[nodiscard]] auto readingText() const -> std::u16string;
    // The change edited() tells of, while it is being told; it can be taken once.
    [[nodiscard]] auto takeEdit() -> TextEdit { return std::move(lastEdit_); }

    // Puts the trainer's text up, quietly: what the trainer writes is no user's edit.
    void showReadingText(std::u16string_view text);
    // Moves the box up or down to top, in its parent's pixels. A step of a run moves the box's
    // pixels rather than drawing it anew, at fractional screen densities too (see PictureSteps).
    void moveTop(int top, Motion motion);
    // Where the box is shown now, in its parent's pixels: while a run scrolls it at a fractional
    // density, its picture's place.
    [[nodiscard]] auto shownPlace() const -> QPoint { return steps_->shownPlace(); }
    // Whether a paste is under way: another program's clipboard read, or a paste's document
    // built; the box is editable again once it is shown.
    [[nodiscard]] auto pasteUnderWay() const -> bool { return building_ != nullptr || reading_ != nullptr; }
    // Lets another program's text that is still being read go, with what waits for it: a run
    // that starts meanwhile runs the text the trainer has, which the paste would edit once read.
    void abandonClipboardRead();

Q_SIGNALS:
    void edited();

protected:
    auto viewportEvent(QEvent* event) -> bool override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    [[nodiscard]] auto createMimeDataFromSelection() const -> QMimeData* override;

private:
    void takeChange(int position, int removed, int added);
    void startAfresh();
    void tell(TextEdit edit);
    // The text without display breaks, in the document's form.
    [[nodiscard]] auto lines() const -> QString;
    [[nodiscard]] auto unitsBefore(int position) const -> std::size_t;
    [[nodiscard]] auto unitsBetween(int from, int to) const -> std::size_t;
    // The units a paste may have, in place of the selection.
    [[nodiscard]] auto pasteRoom() const -> qsizetype;
    void refusePaste();
    // Reads another program's clipboard on another thread, and pastes what it holds once read.
    void readClipboard(QClipboard::Mode mode);
    // Pastes plain, the text of source, in place of the selection.
    void pasteText(const QString& plain, const QMimeData* source);
    void pasteAnew(const QString& plain, int from, int to, const QString& pasted);
    // Puts a paste of plain among what waits for the box.
    void pasteLater(const QString& plain);
    void takeInThePaste();
    void abandonPaste();
    void replayWaiting();
    void buildAnew(const QString& lines);
    void startFromBuiltDocument(std::vector<int> displayBreaks, std::vector<int> lineSeparators, bool gathered);
    void buildAnewKeepingTheCursor();
    void breakLongParagraphs();
    void watchForLongParagraphs(int from, int to);
    void undoOnlyWithoutDisplayBreaks();
    [[nodiscard]] auto separatorsAtTheCursor() const -> std::vector<int>;
    void separate(const std::vector<int>& separators);
    void separateLinesAtTheCursor();
    void separateAndEdit(const std::function<void()>& edit);

    BreakMap breaks_;
    TextEdit lastEdit_;
    std::size_t units_ = 0; // the length of the trainer's text as the box has told it
    int characterCount_ = 1; // the document's, its final paragraph end included
    int paragraphCount_ = 1;
    int heldSinceBuilt_ = 0; // characters the edits since the document was built added and removed
    bool gathered_ = false; // whether the document was built with short lines gathered into paragraphs
    bool separatingScheduled_ = false;
    int quiet_ = 0; // the box's own changes of the document under way
    // Breaks long paragraphs, separates gathered lines and lets a big undo history go, after the event.
    QTimer tidying_;
    bool breakingScheduled_ = false;
    int longFrom_ = 0; // where paragraphs may have grown too long since the last look
    int longTo_ = 0;
    PictureSteps* steps_;
    std::unique_ptr<QFutureWatcher<ClipboardText>> reading_; // another program's clipboard, while it is read
    std::stop_source readingStop_; // stops that reading
    std::unique_ptr<QFutureWatcher<BuiltDocument>> building_; // the paste's document, while it is built
    int pasteEnd_ = 0; // where the paste ends, a position of the text without display breaks
    // What came to the box while a paste was built, or while Qt had not told of an edit yet.
    std::deque<std::function<void()>> waiting_;
    QTimer replaying_; // gives it to the box once the event is over
};

} // namespace lamha
