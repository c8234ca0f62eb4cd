/*
 * Reads and writes named texts in the table choices by handing the journal's performOnFile a
 * function that works on the database and answers with an SQLite code. A read declares itself
 * ReadsOnly and needs no transaction; a write runs its single upsert inside writeTransaction. Both
 * return the first code that is not a success, so that later steps never run on a statement that
 * failed.
 */
#include "LearnerChoices.h"

#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "WriteTransaction.h"

#include <sqlite3.h>

#include <utility>

namespace lamha {

auto LearnerChoices::get(std::string_view name) -> JournalOutcome<std::optional<std::string>>
{
    std::optional<std::string> value;
    JournalOutcome<bool> done = journal_.performOnFile(
        [&](SqliteDatabase& database) {
            // Cleared at the start of the work, so that a value found by one call of this function
            // cannot outlast another that finds none.
            value.reset();
            SqliteStatement select(database, "SELECT value FROM choices WHERE name = ?");
            if (select.code() != SQLITE_OK) {
                return select.code();
            }
            if (const int bound = select.bind(1, name); bound != SQLITE_OK) {
                return bound;
            }
            const int stepped = select.step();
            if (stepped == SQLITE_ROW) {
                value = std::string(select.text(0));
                return SQLITE_OK;
            }
            // No row is not an error: an unknown name gives a done outcome that holds no value.
            return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
        },
        Journal::Access::ReadsOnly);
    if (!done.done()) {
        return {std::nullopt, std::move(done.problem)};
    }
    // A problem can accompany a value, as when a damaged file was set aside first, so it is passed
    // on here too.
    return {std::move(value), std::move(done.problem)};
}

auto LearnerChoices::set(std::string_view name, std::string_view value) -> JournalOutcome<bool>
{
    return journal_.performOnFile(
        [&](SqliteDatabase& database) {
            return writeTransaction(database, [&] {
                SqliteStatement upsert(database,
                    "INSERT INTO choices (name, value) VALUES (?, ?)"
                    " ON CONFLICT (name) DO UPDATE SET value = excluded.value");
                if (upsert.code() != SQLITE_OK) {
                    return upsert.code();
                }
                if (const int bound = upsert.bindAll({name, value}); bound != SQLITE_OK) {
                    return bound;
                }
                const int stepped = upsert.step();
                return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
            });
        },
        Journal::Access::Writes);
}

} // namespace lamha
