/*
 * Wraps one text as a single-page source and derives its identity from that text.
 */
#include "OwnText.h"

#include "RunRecord.h"
#include "TextFingerprint.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace lamha {

// The identity is computed from text_, not from the parameter, which has been moved from by then;
// text_ must therefore stay declared before identity_.
OwnText::OwnText(std::u16string text) : text_(std::move(text)), identity_(identityOf(text_))
{
}

auto OwnText::identityOf(std::u16string_view text) -> TextIdentity
{
    const std::array<std::u16string_view, 1> pages = {text};
    return {
        .kind = TextSource::OwnText,
        .title = openingWords(text),
        .fingerprint = textFingerprint(pages),
        .pageCount = 1,
    };
}

auto OwnText::page(std::size_t index) const -> std::u16string_view
{
    if (index != 0) {
        throw std::out_of_range("an own text is one page");
    }
    return text_;
}

auto OwnText::passage(std::size_t index) const -> std::optional<PassageId>
{
    // Kept for the exception that page throws when the index is not 0.
    static_cast<void>(page(index));
    return std::nullopt;
}

} // namespace lamha
