#include "SqliteDatabase.h"

#include "SqliteStatement.h"

#include <sqlite3.h>

#include <string>

namespace lamha {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, OpenMode mode, std::chrono::milliseconds patience)
    : openCode_(sqlite3_open_v2(file.c_str(), &handle_,
        (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
            | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr))
{
    if (handle_ != nullptr) {
        sqlite3_extended_result_codes(handle_, 1);
        sqlite3_busy_timeout(handle_, static_cast<int>(patience.count()));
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
        if (statement.isBlank()) {
            continue;
        }
        for (const SqliteNamedValue& value : values) {
            statement.bind(value);
        }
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

void SqliteDatabase::rollBackIfOpen()
{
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
