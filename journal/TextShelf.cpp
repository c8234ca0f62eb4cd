/*
 * Keeps the opened texts as rows of one table, matched by path, and works out what a newly opened
 * file is to the rows already there. Every read and write goes through the journal, which hands a
 * lambda the database; the writes share one helper that prepares, binds and steps a statement
 * inside a transaction. Shelving an opened text is built from the other operations: it reads all
 * rows, decides, stores the result and, for a moved file, removes the old row last.
 */
#include "TextShelf.h"

#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "Utf8.h"
#include "WriteTransaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace lamha {
namespace {

// Runs one statement with its values in a transaction of its own; changed counts the rows it
// changed.
auto changeRows(SqliteDatabase& database, std::string_view sql, std::initializer_list<Parameter> values,
    std::int64_t& changed) -> int
{
    // Set before the transaction, so a failure to prepare or bind reports no rows changed.
    changed = 0;
    return writeTransaction(database, [&] {
        SqliteStatement statement(database, sql);
        if (statement.code() != SQLITE_OK) {
            return statement.code();
        }
        if (const int bound = statement.bindAll(values); bound != SQLITE_OK) {
            return bound;
        }
        const int stepped = statement.step();
        // SQLite keeps this count only until the next statement that changes rows, so it is read
        // right after the step.
        changed = database.changes();
        // A finished step answers SQLITE_DONE, which is turned into SQLITE_OK so that callers have
        // one code for success.
        return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
    });
}

// Reads the columns in the order the SELECT in texts() lists them, moving on by one each time. A
// column added or moved there must be added or moved here too.
auto textOf(const SqliteStatement& row) -> ShelvedText
{
    int column = 0;
    ShelvedText text;
    text.path = std::filesystem::path(std::string(row.text(column++)));
    text.title = fromUtf8(row.text(column++));
    text.encoding = std::string(row.text(column++));
    text.byteSize = static_cast<std::uint64_t>(row.integer(column++));
    text.fingerprint = std::string(row.text(column++));
    text.pageCount = row.integer(column++);
    text.placeReached = row.integer(column++);
    // A text never read has NULL in the time column. Without this test it would come back as read
    // at second 0, since SQLite reads NULL as the number 0.
    if (!row.isNull(column)) {
        text.lastRead = RecordedAt{row.integer(column), static_cast<std::int32_t>(row.integer(column + 1))};
    }
    return text;
}

} // namespace

auto TextShelf::texts() -> JournalOutcome<std::vector<ShelvedText>>
{
    std::vector<ShelvedText> texts;
    JournalOutcome<bool> done = journal_.performOnFile(
        [&texts](SqliteDatabase& database) {
            // Starts from an empty list whenever the work runs, so that running it again would not
            // list a text twice.
            texts.clear();
            // "IS NULL" is 0 for texts that were read and 1 for the others, which puts the read
            // ones first. The id settles equal times and orders the texts never read.
            SqliteStatement select(database,
                "SELECT path, title, encoding, byte_size, fingerprint, page_count, place_reached,"
                " last_read_unix_time, last_read_utc_offset FROM texts"
                " ORDER BY last_read_unix_time IS NULL, last_read_unix_time DESC, id DESC");
            int code = select.code();
            // The loop is left only by the returns inside it; the return below it serves a
            // statement that could not be prepared.
            while (code == SQLITE_OK) {
                const int stepped = select.step();
                if (stepped != SQLITE_ROW) {
                    return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
                }
                texts.push_back(textOf(select));
            }
            return code;
        },
        Journal::Access::ReadsOnly);
    if (!done.done()) {
        return {std::nullopt, std::move(done.problem)};
    }
    return {std::move(texts), std::move(done.problem)};
}

auto TextShelf::remember(const ShelvedText& text) -> JournalOutcome<bool>
{
    // Converted outside the lambda because the bound value is only a view, which needs this string
    // alive until the statement has run.
    const std::string title = toUtf8(text.title);
    return journal_.performOnFile(
        [&](SqliteDatabase& database) {
            std::int64_t changed = 0;
            // A path already there has its row updated in place, so the row keeps its id. The
            // values must stand in the order of the column list, as they are bound by position.
            return changeRows(database,
                "INSERT INTO texts (path, title, encoding, byte_size, fingerprint, page_count, place_reached,"
                " last_read_unix_time, last_read_utc_offset) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
                " ON CONFLICT (path) DO UPDATE SET title = excluded.title, encoding = excluded.encoding,"
                " byte_size = excluded.byte_size, fingerprint = excluded.fingerprint,"
                " page_count = excluded.page_count, place_reached = excluded.place_reached,"
                " last_read_unix_time = excluded.last_read_unix_time,"
                " last_read_utc_offset = excluded.last_read_utc_offset",
                {
                    std::string_view(text.path.native()),
                    std::string_view(title),
                    std::string_view(text.encoding),
                    static_cast<std::int64_t>(text.byteSize),
                    std::string_view(text.fingerprint),
                    text.pageCount,
                    text.placeReached,
                    text.lastRead ? Parameter{text.lastRead->unixSeconds} : Parameter{nullptr},
                    text.lastRead ? Parameter{std::int64_t{text.lastRead->utcOffsetSeconds}} : Parameter{nullptr},
                },
                changed);
        },
        Journal::Access::Writes);
}

auto TextShelf::shelveOpened(const ShelvedText& opened,
    const std::function<bool(const std::filesystem::path&)>& fileExists) -> JournalOutcome<Shelving>
{
    JournalOutcome<std::vector<ShelvedText>> kept = texts();
    if (!kept.done()) {
        return {std::nullopt, std::move(kept.problem)};
    }
    // Begins as a new text with place and reading cleared, so that those of the caller never reach
    // the table; the cases below put back what an earlier row had.
    Shelving shelving{Reopening::New, opened};
    shelving.kept.placeReached = 0;
    shelving.kept.lastRead = std::nullopt;
    const auto sameBytes = [&opened](const ShelvedText& text) {
        return text.byteSize == opened.byteSize && text.fingerprint == opened.fingerprint;
    };
    // Points into the list read above, which must stay unchanged until the last use of the
    // pointer.
    const ShelvedText* earlier = nullptr;
    // The path is looked at first and settles the matter even when the bytes differ: a file
    // overwritten with a copy of another kept text is Changed, not Moved.
    for (const ShelvedText& text : *kept.value) {
        if (text.path == opened.path) {
            earlier = &text;
            shelving.reopening = sameBytes(text) ? Reopening::Unchanged : Reopening::Changed;
            break;
        }
    }
    if (earlier == nullptr) {
        for (const ShelvedText& text : *kept.value) {
            // Size and fingerprint are compared first, so the file check runs only for rows with
            // the same bytes. A copy whose original still exists stays New. Of several rows that
            // fit, the first in the order of texts() is taken.
            if (sameBytes(text) && !fileExists(text.path)) {
                earlier = &text;
                shelving.reopening = Reopening::Moved;
                break;
            }
        }
    }
    if (earlier != nullptr && shelving.reopening != Reopening::Changed) {
        // Places count from 0 and pages from 1, so the last page is pageCount - 1: a place of 37
        // in a text that now has 30 pages becomes 29.
        shelving.kept.placeReached = std::min(earlier->placeReached, opened.pageCount - 1);
        shelving.kept.lastRead = earlier->lastRead;
    }
    JournalOutcome<bool> done = remember(shelving.kept);
    if (!done.done()) {
        return {std::nullopt, std::move(done.problem)};
    }
    // Only once the text is kept under its new path: a failure before leaves the old row.
    if (shelving.reopening == Reopening::Moved) {
        const std::filesystem::path old = earlier->path;
        done = remove(old);
        if (!done.done()) {
            return {std::nullopt, std::move(done.problem)};
        }
    }
    // The caller gets one problem at most: one met while reading the shelf goes before one from
    // the writing.
    return {std::move(shelving), kept.problem ? std::move(kept.problem) : std::move(done.problem)};
}

auto TextShelf::movePlace(const std::filesystem::path& path, std::int64_t place) -> JournalOutcome<bool>
{
    std::int64_t changed = 0;
    JournalOutcome<bool> done = journal_.performOnFile(
        [&](SqliteDatabase& database) {
            return changeRows(database, "UPDATE texts SET place_reached = ? WHERE path = ?",
                {place, std::string_view(path.native())}, changed);
        },
        Journal::Access::Writes);
    // SQLite counts a row that the WHERE clause matched even if its place was already this one, so
    // false means that no text is kept for the path.
    if (done.done()) {
        done.value = changed > 0;
    }
    return done;
}

auto TextShelf::markRead(const std::filesystem::path& path, RecordedAt when, std::int64_t place) -> JournalOutcome<bool>
{
    std::int64_t changed = 0;
    JournalOutcome<bool> done = journal_.performOnFile(
        [&](SqliteDatabase& database) {
            // Place and time change in one statement, so a reading is never stored without the
            // place it reached.
            return changeRows(database,
                "UPDATE texts SET place_reached = ?, last_read_unix_time = ?, last_read_utc_offset = ?"
                " WHERE path = ?",
                {place, when.unixSeconds, std::int64_t{when.utcOffsetSeconds}, std::string_view(path.native())},
                changed);
        },
        Journal::Access::Writes);
    if (done.done()) {
        done.value = changed > 0;
    }
    return done;
}

auto TextShelf::remove(const std::filesystem::path& path) -> JournalOutcome<bool>
{
    std::int64_t changed = 0;
    JournalOutcome<bool> done = journal_.performOnFile(
        [&](SqliteDatabase& database) {
            return changeRows(database, "DELETE FROM texts WHERE path = ?", {std::string_view(path.native())}, changed);
        },
        Journal::Access::Writes);
    // Forgetting a text that is not kept is no failure: the outcome is done, with the value false.
    if (done.done()) {
        done.value = changed > 0;
    }
    return done;
}

} // namespace lamha
