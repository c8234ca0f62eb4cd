/*
 * Opens one connection to an SQLite file and runs SQL on it, handing SQLite's result codes back.
 * Text with named values is prepared through SqliteStatement, one statement at a time, until none
 * of it is left; a query for a single value prepares one statement and steps it once. SQLite calls
 * back into this same object when it meets a lock, so the object must stay at its address while
 * the connection is open.
 */
#include "SqliteDatabase.h"

#include "SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <thread>

namespace lamha {
namespace {

constexpr std::chrono::milliseconds kPauseBetweenAttempts{5};

// The shape SQLite wants for a busy handler: it gets back the pointer given at registration and
// the number of earlier calls for the same lock. 1 makes SQLite try again, 0 makes it give up.
auto waitForLockOf(void* database, int attempt) -> int
{
    return static_cast<SqliteDatabase*>(database)->waitForLock(attempt) ? 1 : 0;
}

auto flagsOf(OpenMode mode) -> int
{
    switch (mode) {
    case OpenMode::ReadOnly: return SQLITE_OPEN_READONLY;
    case OpenMode::ReadWrite: return SQLITE_OPEN_READWRITE;
    case OpenMode::ReadWriteCreate: break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

} // namespace

// The handle must be declared before the open code: members are set in the order of declaration,
// and the null it starts with would otherwise overwrite what the open call stored.
// SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking, so two threads must not use the connection
// at once.
SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, OpenMode mode, std::chrono::milliseconds patience)
    : openCode_(
        sqlite3_open_v2(file.c_str(), &handle_, flagsOf(mode) | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr)),
      patience_(patience)
{
    // A failed open mostly leaves a handle too, which can still be asked for its error, so the
    // handle is tested and not the code.
    if (handle_ != nullptr) {
        sqlite3_extended_result_codes(handle_, 1);
        sqlite3_busy_handler(handle_, waitForLockOf, this);
    }
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(handle_);
}

auto SqliteDatabase::execute(std::string_view sql) -> int
{
    return sqlite3_exec(handle_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

auto SqliteDatabase::execute(std::string_view sql, std::span<const SqliteNamedValue> values) -> int
{
    std::string_view rest = sql;
    while (!rest.empty()) {
        SqliteStatement statement(*this, rest, rest);
        if (statement.code() != SQLITE_OK) {
            return statement.code();
        }
        // Spaces or a comment, such as a line break after the last semicolon, prepare to no
        // statement. There is nothing to step, and rest has already moved past them.
        if (statement.isBlank()) {
            continue;
        }
        for (const SqliteNamedValue& value : values) {
            if (const int bound = statement.bind(value); bound != SQLITE_OK) {
                return bound;
            }
        }
        // Rows are stepped over and dropped; the statement has done all its work only at
        // SQLITE_DONE.
        int code = SQLITE_ROW;
        while (code == SQLITE_ROW) {
            code = statement.step();
        }
        if (code != SQLITE_DONE) {
            return code;
        }
    }
    return SQLITE_OK;
}

auto SqliteDatabase::integerOf(std::string_view sql, std::int64_t& value) -> int
{
    SqliteStatement statement(*this, sql);
    if (statement.code() != SQLITE_OK) {
        return statement.code();
    }
    const int code = statement.step();
    if (code == SQLITE_ROW) {
        value = statement.integer(0);
        return SQLITE_OK;
    }
    // A query without a row is a failure here, so that a caller does not take its untouched value
    // for an answer.
    return code == SQLITE_DONE ? SQLITE_ERROR : code;
}

auto SqliteDatabase::textOf(std::string_view sql, std::string& value) -> int
{
    SqliteStatement statement(*this, sql);
    if (statement.code() != SQLITE_OK) {
        return statement.code();
    }
    const int code = statement.step();
    if (code == SQLITE_ROW) {
        value = std::string(statement.text(0));
        return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_ERROR : code;
}

auto SqliteDatabase::quickCheck() -> int
{
    std::string answer;
    const int code = textOf("PRAGMA quick_check", answer);
    // The check answers a single row "ok" for a sound file and descriptions of the damage
    // otherwise, so the first row is enough to tell.
    return code == SQLITE_OK && answer != "ok" ? SQLITE_CORRUPT : code;
}

auto SqliteDatabase::waitForLock(int attempt) -> bool
{
    const auto now = std::chrono::steady_clock::now();
    // Attempt 0 starts the clock afresh, so each lock gets the full patience.
    if (attempt == 0) {
        firstAttempt_ = now;
    }
    const auto waited = now - firstAttempt_;
    if (waited >= patience_) {
        return false;
    }
    // Never sleeps past the patience: with 3 ms of it left, the pause is 3 ms and not 5.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kPauseBetweenAttempts, patience_ - waited));
    return true;
}

auto SqliteDatabase::hasMoved() const -> bool
{
    int moved = 0;
    return sqlite3_file_control(handle_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

auto SqliteDatabase::leaveTheLogOnClose() -> int
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): SQLite's settings take their values so.
    return sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SqliteDatabase::rollBackIfOpen()
{
    // SQLite ends some transactions itself after a failure, and a ROLLBACK would then fail for
    // want of one; autocommit is off only while one is open.
    if (sqlite3_get_autocommit(handle_) == 0) {
        execute("ROLLBACK");
    }
}

auto SqliteDatabase::systemError() const -> int
{
    return sqlite3_system_errno(handle_);
}

auto SqliteDatabase::changes() const -> std::int64_t
{
    return sqlite3_changes64(handle_);
}

} // namespace lamha
