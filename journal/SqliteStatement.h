#pragma once

#include "SqliteNamedValue.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

struct sqlite3_stmt;

namespace lamha {

class SqliteDatabase;

// A value for a statement's parameter; nullptr stands for NULL.
using Parameter = std::variant<std::int64_t, double, std::string_view, std::nullptr_t>;

// One prepared statement of a connection, finalized with the object. Parameters and columns
// count from 1 and 0, as SQLite counts them; a failure is an SQLite result code.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, std::string_view sql);
    // The first statement of sql; rest becomes the text after it.
    SqliteStatement(SqliteDatabase& database, std::string_view sql, std::string_view& rest);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&&) = delete;
    auto operator=(const SqliteStatement&) -> SqliteStatement& = delete;
    auto operator=(SqliteStatement&&) -> SqliteStatement& = delete;

    // SQLITE_OK when the statement was prepared.
    [[nodiscard]] auto code() const -> int { return code_; }
    // Whether the text held no statement, only spaces or comments.
    [[nodiscard]] auto isBlank() const -> bool { return statement_ == nullptr; }

    // Each answers SQLITE_OK or the failure, which leaves the parameter NULL: a caller that
    // went on would write NULL where a value belongs.
    [[nodiscard]] auto bind(int parameter, std::int64_t value) -> int;
    [[nodiscard]] auto bind(int parameter, double value) -> int;
    [[nodiscard]] auto bind(int parameter, std::string_view text) -> int; // copied
    [[nodiscard]] auto bindNull(int parameter) -> int;
    // Binds the values to the parameters from the first on; SQLITE_OK, or the first failure.
    [[nodiscard]] auto bindAll(std::initializer_list<Parameter> values) -> int;
    // Binds the parameter of that name, when the statement has one: SQLITE_OK, or the failure.
    [[nodiscard]] auto bind(const SqliteNamedValue& value) -> int;
    // SQLITE_ROW while rows come, SQLITE_DONE at the end, or the failure.
    auto step() -> int;

    [[nodiscard]] auto integer(int column) const -> std::int64_t;
    [[nodiscard]] auto real(int column) const -> double;
    // Valid until the next step.
    [[nodiscard]] auto text(int column) const -> std::string_view;
    [[nodiscard]] auto isNull(int column) const -> bool;

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_;
};

} // namespace lamha
