#pragma once

#include "PassageId.h"
#include "TextIdentity.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace lamha {

// Whether a run that has shown a source's last page goes on with its first (the built-in
// passages, read round and round) or stops there by itself (a book: its end is the end).
enum class PageOrder : std::uint8_t { Repeating, ReadOnce };

// Where a run takes its pages from: a text cut into pages, shown in order from the page the
// run starts at, and then again from the first unless the source is read once. The built-in
// passages are one source, a text the user typed another, a book opened from a file a third.
//
// A source says what it is (identity()) so that a journal and a check can name it, and which
// passage a page is when its passages carry questions. It holds at least one page; it does not
// change once made, so a run may keep reading it while another source is being chosen.
class PageSource {
public:
    PageSource() = default;
    PageSource(const PageSource&) = delete;
    PageSource(PageSource&&) = delete;
    auto operator=(const PageSource&) -> PageSource& = delete;
    auto operator=(PageSource&&) -> PageSource& = delete;
    virtual ~PageSource() = default;

    [[nodiscard]] virtual auto identity() const -> const TextIdentity& = 0;
    [[nodiscard]] virtual auto pageCount() const -> std::size_t = 0;
    // The text of a page, 0 for the first, as the reading box shows it. Throws
    // std::out_of_range for a page past the last.
    [[nodiscard]] virtual auto page(std::size_t index) const -> std::u16string_view = 0;
    // The passage a page is, for a source whose passages have questions; none otherwise.
    [[nodiscard]] virtual auto passage(std::size_t index) const -> std::optional<PassageId> = 0;
    [[nodiscard]] virtual auto pageOrder() const -> PageOrder { return PageOrder::Repeating; }
};

} // namespace lamha
