#pragma once

#include "BookReader.h"
#include "ChosenText.h"
#include "JournalKeeper.h"
#include "MessageText.h"
#include "ShelvedText.h"
#include "TextShelf.h"

#include <QWidget>

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace lamha {

class ResultAnnouncer;

// The user's own texts ("نصوصك"): the texts opened from files before, each with its title,
// where the reader stands in it (page N of M), when it was last read, the encoding it was read
// in and whether its file is still as it was; and the built-in passages, a list of the five sets
// and the set read longest ago, shown as written or without vowel marks. From
// here the user opens a file (the button, a drop, or the program's command line through
// openFiles), chooses the text the next run reads, moves the place in it, reads it in another
// encoding after a preview of its first lines, or removes it from the list (asked first; the
// file is never touched).
//
// Files are read and cut into pages on worker threads, one file after another; the window
// goes on answering meanwhile. A file that does not open is told in one message naming it, and
// changes nothing kept. A text chosen goes to the trainer through choose, with the page its next
// run starts on and what keeps the place a run of it reaches. It keeps no rule of the trainer:
// the shelf (TextShelf, on the keeper's thread) decides where a text opened again starts.
// A window of its own beside the trainer's, right to left, closed by Esc, deleted when closed.
class TextsWindow : public QWidget {
    Q_OBJECT

public:
    // current is the text the trainer's next run reads now.
    TextsWindow(JournalKeeper& keeper, ChosenText current, TextChoice choose, BookReader reader, QWidget* owner);

    // Opens the files one after another, as a choice in the file dialog does; the last that
    // opens is the one the next run reads.
    void openFiles(const std::vector<std::filesystem::path>& files);
    // Shows that the next run reads next, as the trainer's window now has it.
    void showNextText(const ChosenText& next);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A file to read, in the encoding given or else the one it is guessed to be in; whatever
    // it is, it becomes the next run's text once read.
    struct Request {
        std::filesystem::path file;
        std::optional<TextEncoding> encoding;
    };
    enum class FileState : std::uint8_t { AsOpened, Changed, Gone };

    void loadShelf();
    void showShelf(std::vector<ShelvedText> texts, std::vector<FileState> states);
    void showSelected();
    void askForFiles();
    void readNext();
    void finishOpening(const Request& request, const OpenedBook& book, const std::shared_ptr<const PageSource>& source);
    void tellProblem(const MessageText& message);
    void chooseSelected();
    void chooseBuiltIn();
    void showVowelMarks(VowelMarksShown shown);
    [[nodiscard]] auto setChoiceShown() const -> PassageSetChoice;
    void choose(ChosenText text);
    void askToRemoveSelected();
    void movePlace(std::int64_t place);
    void findMovedFile();
    void previewEncoding(TextEncoding encoding);
    void readInChosenEncoding();
    void say(const QString& text);
    void showNextRun();
    [[nodiscard]] auto selected() const -> const ShelvedText*;

    JournalKeeper& keeper_;
    ChosenText current_;
    TextChoice choose_;
    BookReader reader_;
    std::vector<ShelvedText> texts_;
    std::vector<FileState> states_;
    std::deque<Request> waiting_;
    bool reading_ = false;
    std::optional<std::filesystem::path> selectAfterLoad_;
    int previewsAsked_ = 0; // only the last preview asked for is shown
    std::int64_t pageChosen_ = 0; // in the place box, from 0
    TextEncoding encodingChosen_ = TextEncoding::Utf8; // in the encoding box

    QPushButton* open_;
    QListWidget* builtIn_;
    QPushButton* readBuiltIn_;
    QCheckBox* withoutMarks_;
    QTableWidget* table_;
    QPushButton* read_;
    QPushButton* find_;
    QPushButton* remove_;
    QSpinBox* page_;
    QPushButton* movePlace_;
    QPushButton* fromStart_;
    QComboBox* encoding_;
    QPlainTextEdit* preview_;
    QPushButton* readInEncoding_;
    QLabel* nextRun_;
    QLabel* status_;
    ResultAnnouncer* announcer_;
};

} // namespace lamha
