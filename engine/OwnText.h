#pragma once

#include "PageSource.h"

#include <string>
#include <string_view>

namespace lamha {

// A text the user typed or pasted into the reading box, as a source of one page: its title is
// its opening words (openingWords), its fingerprint that of the whole text. Its page carries no
// questions. A run names it as the text it read when the user gave the box a text of their own.
class OwnText final : public PageSource {
public:
    explicit OwnText(std::u16string text);

    [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
    [[nodiscard]] auto pageCount() const -> std::size_t override { return 1; }
    [[nodiscard]] auto page(std::size_t index) const -> std::u16string_view override;
    [[nodiscard]] auto passage(std::size_t index) const -> std::optional<PassageId> override;

    // What an own text says of itself, without keeping the text.
    static auto identityOf(std::u16string_view text) -> TextIdentity;

private:
    std::u16string text_;
    TextIdentity identity_;
};

} // namespace lamha
