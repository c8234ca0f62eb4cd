#pragma once

#include "PageSource.h"

#include <string>
#include <vector>

namespace lamha {

// Another source's pages with their vowel marks taken off (withoutVowelMarks), for a learner
// who reads unvowelled text: the same pages, read in the same order, the same passages and so
// the same questions, and the same identity, since it is the same text shown another way; the
// journal names the set read, not how it was shown. It keeps its own copy of the pages, so the
// source it was made from may go.
class PagesWithoutVowelMarks final : public PageSource {
public:
    explicit PagesWithoutVowelMarks(const PageSource& source);

    [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
    [[nodiscard]] auto pageCount() const -> std::size_t override { return pages_.size(); }
    [[nodiscard]] auto page(std::size_t index) const -> std::u16string_view override;
    [[nodiscard]] auto passage(std::size_t index) const -> std::optional<PassageId> override;
    [[nodiscard]] auto pageOrder() const -> PageOrder override { return order_; }

private:
    std::vector<std::u16string> pages_;
    std::vector<std::optional<PassageId>> passages_;
    TextIdentity identity_;
    PageOrder order_;
};

} // namespace lamha
