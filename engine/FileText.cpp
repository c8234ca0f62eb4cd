/*
 * Holds the pages of a text in memory, refusing an empty list before the identity is built from
 * them. pages_ is declared ahead of identity_, so the checked pages are in place when pageCount is
 * read from pages_.size(); swapping the two members would break that.
 */
#include "FileText.h"

#include <stdexcept>
#include <utility>

namespace lamha {
namespace {

auto checkedPages(std::vector<std::u16string> pages) -> std::vector<std::u16string>
{
    if (pages.empty()) {
        throw std::invalid_argument("a text from a file needs at least one page");
    }
    return pages;
}

} // namespace

FileText::FileText(std::u16string title, std::string fingerprint, std::vector<std::u16string> pages)
    : pages_(checkedPages(std::move(pages))), identity_{
                                                  .kind = TextSource::FileText,
                                                  .title = std::move(title),
                                                  .fingerprint = std::move(fingerprint),
                                                  .pageCount = static_cast<std::int64_t>(pages_.size()),
                                              }
{
}

auto FileText::page(std::size_t index) const -> std::u16string_view
{
    return pages_.at(index);
}

auto FileText::passage(std::size_t index) const -> std::optional<PassageId>
{
    // Called only for its range check: an index past the last page throws std::out_of_range here
    // too.
    static_cast<void>(page(index));
    return std::nullopt;
}

} // namespace lamha
