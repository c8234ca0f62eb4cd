/*
 * Prepares one SQL statement, binds its parameters, steps it and reads the columns of the current
 * row, each by a thin call into SQLite. The order is fixed: look at the code, bind, step, and read
 * columns only after a step that gave a row. The forms of bind that take a variant pick the right
 * plain bind by the type held.
 */
#include "SqliteStatement.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <string>
#include <type_traits>
#include <variant>

namespace lamha {
namespace {

// SQLite prepares only the first statement and points tail just past it, which turns into a view
// of what remains: "A; B" leaves " B". The view looks into the caller's text, so that text must
// outlive it.
auto prepareFirst(sqlite3* handle, std::string_view sql, sqlite3_stmt*& statement, std::string_view& rest) -> int
{
    const char* tail = nullptr;
    const int code = sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &statement, &tail);
    // A failed statement leaves nothing worth going on with.
    rest = code == SQLITE_OK && tail != nullptr ? sql.substr(static_cast<std::size_t>(tail - sql.data()))
                                                : std::string_view();
    return code;
}

} // namespace

SqliteStatement::SqliteStatement(SqliteDatabase& database, std::string_view sql)
    : code_(sqlite3_prepare_v2(database.handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr))
{
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, std::string_view sql, std::string_view& rest)
    : code_(prepareFirst(database.handle(), sql, statement_, rest))
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

auto SqliteStatement::bind(int parameter, std::int64_t value) -> int
{
    return sqlite3_bind_int64(statement_, parameter, value);
}

auto SqliteStatement::bind(int parameter, double value) -> int
{
    return sqlite3_bind_double(statement_, parameter, value);
}

auto SqliteStatement::bind(int parameter, std::string_view text) -> int
{
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may end before the
    // step.
    return sqlite3_bind_text64(statement_, parameter, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

auto SqliteStatement::bindNull(int parameter) -> int
{
    return sqlite3_bind_null(statement_, parameter);
}

auto SqliteStatement::bindAll(std::initializer_list<Parameter> values) -> int
{
    int parameter = 1;
    for (const Parameter& value : values) {
        const int code = std::visit(
            [this, parameter](const auto& held) -> int {
                // The null pointer has no bind of its own among the overloads, so it is told apart
                // at compile time.
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::nullptr_t>) {
                    return bindNull(parameter);
                } else {
                    return bind(parameter, held);
                }
            },
            value);
        if (code != SQLITE_OK) {
            return code;
        }
        ++parameter;
    }
    return SQLITE_OK;
}

auto SqliteStatement::bind(const SqliteNamedValue& value) -> int
{
    // SQLite wants a text ending in zero, which a view need not have, hence the copy. It knows a
    // parameter by its name with the prefix, so the name must hold the colon.
    const int parameter = sqlite3_bind_parameter_index(statement_, std::string(value.name).c_str());
    if (parameter == 0) {
        // Index 0 means that the statement has no such parameter. Answering success lets one set
        // of values serve several statements that each use some of them.
        return SQLITE_OK;
    }
    return std::visit([this, parameter](auto bound) { return bind(parameter, bound); }, value.value);
}

auto SqliteStatement::step() -> int
{
    return sqlite3_step(statement_);
}

auto SqliteStatement::integer(int column) const -> std::int64_t
{
    return sqlite3_column_int64(statement_, column);
}

auto SqliteStatement::real(int column) const -> double
{
    return sqlite3_column_double(statement_, column);
}

auto SqliteStatement::text(int column) const -> std::string_view
{
    // SQLite hands text as unsigned bytes; they are the UTF-8 the journal wrote.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)); // NOLINT
    if (bytes == nullptr) {
        return {};
    }
    // The length is asked after the text, because fetching the text may convert the value and the
    // count must be of the converted bytes.
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

auto SqliteStatement::isNull(int column) const -> bool
{
    // Ask this before reading the column as another type: after a conversion SQLite no longer
    // vouches for the type.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace lamha
