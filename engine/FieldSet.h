#pragma once

#include "Field.h"

#include <cstdint>

namespace lamha {

// A set of fields, as a bit mask: what an operation changed, so that a view redraws only that.
class FieldSet {
public:
    constexpr FieldSet() = default;

    static constexpr auto all() -> FieldSet
    {
        FieldSet set;
        set.bits_ = (std::uint32_t{1} << kFieldCount) - 1U;
        return set;
    }

    static constexpr auto of(Field field) -> FieldSet
    {
        FieldSet set;
        set.insert(field);
        return set;
    }

    constexpr void insert(Field field) { bits_ |= bit(field); }
    constexpr void erase(Field field) { bits_ &= ~bit(field); }
    constexpr void erase(FieldSet fields) { bits_ &= ~fields.bits_; }
    [[nodiscard]] constexpr auto contains(Field field) const -> bool { return (bits_ & bit(field)) != 0U; }
    [[nodiscard]] constexpr auto empty() const -> bool { return bits_ == 0U; }
    constexpr auto operator==(const FieldSet&) const -> bool = default;

private:
    static constexpr auto bit(Field field) -> std::uint32_t { return std::uint32_t{1} << static_cast<unsigned>(field); }

    std::uint32_t bits_ = 0;
};

} // namespace lamha
