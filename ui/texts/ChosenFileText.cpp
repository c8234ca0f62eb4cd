/*
 * Builds the text the trainer reads next from a file, and brings back at start-up the choice kept
 * in the journal. chosenFileText bundles a page source with a keepPlace function that queues the
 * place reached for the shelf. restoreChosenText reads the kept words in one journal job, then
 * either hands a set to chooseSetText or reopens the shelved file on a worker thread and passes it
 * through chosenFileText. A file's text reaches choose only when its size, fingerprint and place
 * still fit what the shelf holds.
 */
#include "ChosenFileText.h"

#include "BookPages.h"
#include "ChosenSetText.h"
#include "EncodingWords.h"
#include "FileText.h"
#include "Journal.h"
#include "LearnerChoices.h"
#include "RunRecord.h"
#include "TextShelf.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <utility>

namespace lamha {

auto chosenFileText(JournalKeeper& keeper, const std::filesystem::path& file, std::shared_ptr<const PageSource> source,
    std::size_t firstPage) -> ChosenText
{
    // Counted before source is moved into the result below, since the pointer is empty afterwards
    // and keepPlace needs the count later.
    const std::size_t pages = source->pageCount();
    return {
        .source = std::move(source),
        .firstPage = firstPage,
        .file = file,
        .keepPlace =
            [&keeper, file, pages](const RunRecord& run) {
                // The page is worked out and returned at once, while the keeper writes it to the
                // shelf as a job of its own, so the next run does not wait for the journal.
                const std::size_t next = nextRunFirstPage(run, pages);
                // Taken before the job is queued, so that it is the moment of the run and not of
                // the write.
                const RecordedAt when = keeper.now();
                keeper.perform([&keeper, file, when, next](Journal& journal) {
                    return keeper.answer<bool>(JournalTask::Texts,
                        TextShelf(journal).markRead(file, when, static_cast<std::int64_t>(next)),
                        [&keeper](const bool&) { Q_EMIT keeper.shelfChanged(); });
                });
                return next;
            },
        .setChoice = {},
        .followRun = {},
    };
}

void restoreChosenText(JournalKeeper& keeper, BookReader reader, TextChoice choose)
{
    keeper.perform([&keeper, reader = std::move(reader), choose = std::move(choose)](Journal& journal) mutable {
        std::optional<ShelvedText> chosen;
        // A user without a journal has chosen nothing yet, and start-up makes no journal.
        std::error_code ignored;
        // The error_code form does not throw; an error while looking counts as no journal.
        if (!std::filesystem::exists(journal.file(), ignored)) {
            return std::function<void()>([] {});
        }
        LearnerChoices choices(journal);
        const JournalOutcome<std::optional<std::string>> next = choices.get(choice::kNextSource);
        const JournalOutcome<std::optional<std::string>> marks = choices.get(choice::kVowelMarks);
        PassageSetChoice setChoice;
        if (marks.done() && marks.value->has_value()) {
            // A kept word that parseVowelMarks does not know falls back to the marks as written.
            setChoice.vowelMarks = parseVowelMarks(**marks.value).value_or(VowelMarksShown::AsWritten);
        }
        // The entry holds either a set's words or a file's path: what parseSetChoice does not
        // recognise is looked up on the shelf as a path below.
        const std::optional<PassageSetChoice> kept
            = next.done() && next.value->has_value() ? parseSetChoice(**next.value) : std::nullopt;
        if (kept) {
            // Kind and set are copied one by one, so that the marks read from their own entry
            // above are not overwritten.
            setChoice.kind = kept->kind;
            setChoice.set = kept->set;
            // Set 1 as written is what the trainer reads when told nothing.
            if (setChoice == PassageSetChoice{}) {
                return std::function<void()>([] {});
            }
            return std::function<void()>(
                [&keeper, setChoice, choose = std::move(choose)] { chooseSetText(keeper, setChoice, choose); });
        }
        if (next.done() && next.value->has_value()) {
            const JournalOutcome<std::vector<ShelvedText>> texts = TextShelf(journal).texts();
            if (texts.done()) {
                const std::filesystem::path file(**next.value);
                const auto found = std::find_if(texts.value->begin(), texts.value->end(),
                    [&file](const ShelvedText& text) { return text.path == file; });
                if (found != texts.value->end()) {
                    chosen = *found;
                }
            }
        }
        // A problem of the journal here is the first opening's, told when the user next uses it.
        return std::function<void()>([&keeper, chosen = std::move(chosen), reader = std::move(reader),
                                         choose = std::move(choose), setChoice] {
            if (!chosen) {
                return;
            }
            auto* watcher = new QFutureWatcher<ChosenText>(&keeper);
            QObject::connect(watcher, &QFutureWatcher<ChosenText>::finished, watcher, [watcher, choose] {
                ChosenText text = watcher->result();
                watcher->deleteLater();
                // An empty ChosenText means the file was unreadable or no longer matches the
                // shelf, and choose is then not called.
                if (text.source) {
                    choose(std::move(text));
                }
            });
            watcher->setFuture(
                QtConcurrent::run([&keeper, text = *chosen, open = reader.open, setChoice]() -> ChosenText {
                    const BookOpening opening = open(text.path, encodingOfWord(text.encoding));
                    const auto* book = std::get_if<OpenedBook>(&opening);
                    if (book == nullptr || book->byteSize != text.byteSize || book->fingerprint != text.fingerprint) {
                        return {};
                    }
                    std::vector<std::u16string> pages = cutIntoPages(book->text);
                    // placeReached counts from 0: with 10 pages, 9 is the last page and still
                    // opens, while 10 is refused.
                    if (pages.empty() || static_cast<std::int64_t>(pages.size()) <= text.placeReached) {
                        return {};
                    }
                    auto source = std::make_shared<const FileText>(book->title, book->fingerprint, std::move(pages));
                    ChosenText chosenText
                        = chosenFileText(keeper, text.path, source, static_cast<std::size_t>(text.placeReached));
                    // The program's passages read later keep the marks chosen.
                    chosenText.setChoice = setChoice;
                    return chosenText;
                }));
        });
    });
}

} // namespace lamha
