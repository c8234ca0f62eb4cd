#include "WriteTransaction.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

namespace lamha {

auto writeTransaction(SqliteDatabase& database, const std::function<int()>& statement) -> int
{
    int code = database.execute("BEGIN IMMEDIATE");
    // With the write lock held the file cannot be set aside: a window that sets a damaged file
    // aside holds the lock while it moves it. A file moved before is no longer the journal.
    if (code == SQLITE_OK && database.hasMoved()) {
        code = SQLITE_READONLY_DBMOVED;
    }
    if (code == SQLITE_OK) {
        code = statement();
    }
    if (code == SQLITE_OK) {
        code = database.execute("COMMIT");
    }
    if (code != SQLITE_OK) {
        database.rollBackIfOpen();
    }
    return code;
}

} // namespace lamha
