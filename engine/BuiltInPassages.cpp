#include "BuiltInPassages.h"

#include "Passages.h"
#include "TextFingerprint.h"

#include <stdexcept>
#include <string>

namespace lamha {

BuiltInPassages::BuiltInPassages()
    : identity_{
        .kind = TextSource::BuiltInPassages,
        .title = std::u16string(kBuiltInTitle),
        .fingerprint = textFingerprint(kPassages),
        .pageCount = static_cast<std::int64_t>(kPassageCount),
    }
{
}

auto BuiltInPassages::source() -> const BuiltInPassages&
{
    static const BuiltInPassages passages;
    return passages;
}

auto BuiltInPassages::pageCount() const -> std::size_t
{
    return kPassageCount;
}

auto BuiltInPassages::page(std::size_t index) const -> std::u16string_view
{
    return kPassages.at(index);
}

auto BuiltInPassages::passage(std::size_t index) const -> std::optional<PassageId>
{
    if (index >= kPassageCount) {
        throw std::out_of_range("the built-in passages have six pages");
    }
    return PassageId{.set = std::string(kBuiltInSet), .number = index + 1};
}

} // namespace lamha
