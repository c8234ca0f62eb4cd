#pragma once

#include <functional>

namespace lamha {

class SqliteDatabase;

// Runs a statement that changes the journal, in a transaction of its own that takes the write
// lock at once: two processes never both read, then both try to write. The statement answers
// SQLITE_OK or its failure, which rolls the transaction back; so does a file that was set aside
// (moved) before the lock was taken, which is no longer the journal.
auto writeTransaction(SqliteDatabase& database, const std::function<int()>& statement) -> int;

} // namespace lamha
