#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace lamha {

// A value for the parameter a statement names ":name": a whole number or a text, which is
// copied when bound. Statements that do not name it leave it out.
struct SqliteNamedValue {
    std::string_view name;
    std::variant<std::int64_t, std::string_view> value;
};

} // namespace lamha
