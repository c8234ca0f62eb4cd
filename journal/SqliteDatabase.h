#pragma once

#include "SqliteNamedValue.h"
#include <chrono>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

struct sqlite3;

namespace lamha {

enum class OpenMode : std::uint8_t { ReadOnly, ReadWrite, ReadWriteCreate };

// One connection to an SQLite file, closed with the object. Every failure is an SQLite result
// code (the extended one) to be read by the caller; nothing is thrown. A connection waits up
// to its patience for a lock another connection holds before it answers SQLITE_BUSY: SQLite
// calls its wait whenever it finds a lock taken, and the few steps that SQLite does not wait
// for call it themselves, so there is one wait and one patience.
class SqliteDatabase {
public:
    SqliteDatabase(const std::filesystem::path& file, OpenMode mode, std::chrono::milliseconds patience);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase(SqliteDatabase&&) = delete;
    auto operator=(const SqliteDatabase&) -> SqliteDatabase& = delete;
    auto operator=(SqliteDatabase&&) -> SqliteDatabase& = delete;

    // SQLITE_OK when the file was opened.
    [[nodiscard]] auto openCode() const -> int { return openCode_; }
    // Runs statements that return no rows.
    auto execute(std::string_view sql) -> int;
    // The same, one statement after the other, each given the values its parameters name.
    auto execute(std::string_view sql, std::span<const SqliteNamedValue> values) -> int;
    // The first column of the first row of a statement, as a whole number or as text.
    auto integerOf(std::string_view sql, std::int64_t& value) -> int;
    auto textOf(std::string_view sql, std::string& value) -> int;
    // SQLite's quick check of the whole file: SQLITE_OK when it finds the file sound,
    // SQLITE_CORRUPT when it finds damage, or the code of the failure that stopped it.
    auto quickCheck() -> int;
    // Waits a moment for a lock held elsewhere; false once the patience is spent since the
    // first attempt (0) at the lock.
    auto waitForLock(int attempt) -> bool;
    // Whether the file's name now leads to another file or none: the file this connection has
    // open was moved or deleted since it was opened.
    [[nodiscard]] auto hasMoved() const -> bool;
    // Closing then copies nothing from the log into the file, whatever other connections do.
    auto leaveTheLogOnClose() -> int;
    // Rolls back a transaction left open by a failure; nothing when none is open.
    void rollBackIfOpen();
    // The operating system's error number of the last failed call, as SQLite saw it.
    [[nodiscard]] auto systemError() const -> int;
    [[nodiscard]] auto changes() const -> std::int64_t;
    [[nodiscard]] auto handle() const -> sqlite3* { return handle_; }

private:
    sqlite3* handle_ = nullptr;
    int openCode_;
    std::chrono::milliseconds patience_;
    std::chrono::steady_clock::time_point firstAttempt_;
};

} // namespace lamha
