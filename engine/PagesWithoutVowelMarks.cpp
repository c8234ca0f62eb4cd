/*
 * Copies a source's pages, stripped of vowel marks, together with its identity, order and
 * passages, so that later calls never go back to the source.
 */
#include "PagesWithoutVowelMarks.h"

#include "VowelMarks.h"

namespace lamha {

PagesWithoutVowelMarks::PagesWithoutVowelMarks(const PageSource& source)
    : identity_(source.identity()), order_(source.pageOrder())
{
    pages_.reserve(source.pageCount());
    passages_.reserve(source.pageCount());
    // Both vectors grow in step, so one index finds a page and its passage; at() throws
    // std::out_of_range past the last for either.
    for (std::size_t index = 0; index < source.pageCount(); ++index) {
        pages_.push_back(withoutVowelMarks(source.page(index)));
        passages_.push_back(source.passage(index));
    }
}

auto PagesWithoutVowelMarks::page(std::size_t index) const -> std::u16string_view
{
    return pages_.at(index);
}

auto PagesWithoutVowelMarks::passage(std::size_t index) const -> std::optional<PassageId>
{
    return passages_.at(index);
}

} // namespace lamha
