#pragma once

#include "PageSource.h"
#include "PassageId.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace lamha {

// How the check names the passage a question is on, so that a reader knows which of the texts
// the question asks about: the passage's page in the run's text, counted from 1, and its first
// words, ended by "…".
//
// Example: the second built-in passage is {2, u"والقراءة لا تزيد معلوماتنا فحسب…"}.
struct PassageHeading {
    std::size_t number = 0;
    std::u16string opening;

    auto operator==(const PassageHeading&) const -> bool = default;
};

// At most this many words open a passage's heading.
constexpr std::size_t kHeadingWords = 5;

// The first kHeadingWords words of a text, or fewer where a punctuation mark ends a phrase
// before them: a heading reads as the phrase that opens the text, not half of the next one.
// The marks that set the text's reading order, the punctuation around the words and quotation
// marks are left out, and "…" ends the opening. "صحبة الكتاب‏:‏ «أَعَزُّ" gives "صحبة
// الكتاب…".
auto passageOpening(std::u16string_view text) -> std::u16string;

// The heading of each of the passages that the source has, from the first page that is that
// passage; a passage the source lacks has none.
auto passageHeadings(const PageSource& source, const std::set<PassageId>& passages)
    -> std::map<PassageId, PassageHeading>;

} // namespace lamha
