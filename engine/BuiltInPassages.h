#pragma once

#include "PageSource.h"
#include "PassageSetListing.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace lamha {

// The name of the built-in set among sets of passages, in every PassageId of it.
constexpr std::string_view kBuiltInSet = "built-in";
// The built-in passages are one article; its heading opens passage 1 and names the set.
constexpr std::u16string_view kBuiltInTitle = u"صحبة الكتاب";
// The number of the set a run reads unless another is chosen.
constexpr std::size_t kFirstPassageSet = 1;

// A set of six passages the trainer brings, as a page source: one passage a page, passage N
// the set's PassageId N. The first set is the built-in article, the one source a run reads
// unless another is chosen; the others are matched to it in length and difficulty. Each names
// itself by its own title and the fingerprint of its passages, so that the journal tells which
// set a run read. A set is one of the program's, made once; it does not hide vowel marks
// (PagesWithoutVowelMarks does).
class BuiltInPassages final : public PageSource {
public:
    // The first set; it lives as long as the program.
    static auto source() -> const BuiltInPassages&;
    // The set of this number, 1 for the first; throws std::out_of_range for one past the list.
    static auto set(std::size_t number) -> const BuiltInPassages&;
    // Every set, in the order the learner is offered them.
    static auto sets() -> std::span<const PassageSetListing>;

    [[nodiscard]] auto listing() const -> const PassageSetListing& { return listing_; }
    [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
    [[nodiscard]] auto pageCount() const -> std::size_t override;
    [[nodiscard]] auto page(std::size_t index) const -> std::u16string_view override;
    [[nodiscard]] auto passage(std::size_t index) const -> std::optional<PassageId> override;

private:
    explicit BuiltInPassages(std::size_t index);

    const PassageSetListing& listing_;
    std::span<const std::u16string_view> pages_;
    TextIdentity identity_;
};

} // namespace lamha
