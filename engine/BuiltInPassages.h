#pragma once

#include "PageSource.h"

#include <string_view>

namespace lamha {

// The name of the built-in set among sets of passages, in every PassageId of it.
constexpr std::string_view kBuiltInSet = "built-in";
// The built-in passages are one article; its heading opens passage 1 and names the set.
constexpr std::u16string_view kBuiltInTitle = u"صحبة الكتاب";

// The six passages the trainer brings, as a page source: one passage a page, passage N the
// built-in set's PassageId N. The one source a run reads unless another is chosen.
class BuiltInPassages final : public PageSource {
public:
    // The one instance; it lives as long as the program.
    static auto source() -> const BuiltInPassages&;

    [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
    [[nodiscard]] auto pageCount() const -> std::size_t override;
    [[nodiscard]] auto page(std::size_t index) const -> std::u16string_view override;
    [[nodiscard]] auto passage(std::size_t index) const -> std::optional<PassageId> override;

private:
    BuiltInPassages();

    TextIdentity identity_;
};

} // namespace lamha
