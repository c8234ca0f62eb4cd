#pragma once

#include "PageSource.h"

#include <string>
#include <vector>

namespace lamha {

// A book opened from a file, as a source of its pages (cutIntoPages): read once from the page a
// run starts at to the last, never again from the first, so that a run that reaches the end
// stops there. Its title and fingerprint are the ones the file gave (the book's title, the
// fingerprint of the file's bytes); its pages carry no questions. It keeps no path and reads
// no file: whoever opened the file made it.
class FileText final : public PageSource {
public:
    // Throws std::invalid_argument for a text without pages.
    FileText(std::u16string title, std::string fingerprint, std::vector<std::u16string> pages);

    [[nodiscard]] auto identity() const -> const TextIdentity& override { return identity_; }
    [[nodiscard]] auto pageCount() const -> std::size_t override { return pages_.size(); }
    [[nodiscard]] auto page(std::size_t index) const -> std::u16string_view override;
    [[nodiscard]] auto passage(std::size_t index) const -> std::optional<PassageId> override;
    [[nodiscard]] auto pageOrder() const -> PageOrder override { return PageOrder::ReadOnce; }

private:
    std::vector<std::u16string> pages_;
    TextIdentity identity_;
};

} // namespace lamha
