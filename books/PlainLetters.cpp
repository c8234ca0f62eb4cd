#include "PlainLetters.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace lamha {
namespace {

auto isPresentationForm(char16_t character) -> bool
{
    return (character >= u'\uFB50' && character <= u'\uFDFF') || (character >= u'\uFE70' && character <= u'\uFEFE');
}

constexpr char16_t kFirstForm = u'\uFB50';
constexpr char16_t kLastForm = u'\uFEFE';

// Each presentation form's plain letters, as NFKC gives them without the space an isolated
// vowel mark's form begins with; worked out once, not for every letter of every book. Empty
// where NFKC gives nothing, and between the two blocks of forms.
auto plainLettersOfForms() -> const std::vector<std::u16string>&
{
    static const std::vector<std::u16string> letters = [] {
        std::vector<std::u16string> table(kLastForm - kFirstForm + 1);
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* compatibility = icu::Normalizer2::getNFKCInstance(status);
        if (U_FAILURE(status) != 0) {
            return table;
        }
        for (char16_t form = kFirstForm; form <= kLastForm; ++form) {
            if (!isPresentationForm(form)) {
                continue;
            }
            status = U_ZERO_ERROR;
            const icu::UnicodeString normalized = compatibility->normalize(icu::UnicodeString(form), status);
            if (U_FAILURE(status) != 0) {
                continue;
            }
            std::u16string_view decomposed(normalized.getBuffer(), static_cast<std::size_t>(normalized.length()));
            if (decomposed.size() > 1 && decomposed.front() == u' ') {
                decomposed.remove_prefix(1);
            }
            table.at(form - kFirstForm) = decomposed;
        }
        return table;
    }();
    return letters;
}

} // namespace

void turnPresentationFormsIntoLetters(std::u16string& text)
{
    const auto first = std::find_if(text.begin(), text.end(), isPresentationForm);
    if (first == text.end()) {
        return;
    }
    const std::vector<std::u16string>& letters = plainLettersOfForms();
    std::u16string plain(text.begin(), first);
    plain.reserve(text.size());
    for (auto character = first; character != text.end(); ++character) {
        if (!isPresentationForm(*character) || letters.at(*character - kFirstForm).empty()) {
            plain += *character;
        } else {
            plain += letters.at(*character - kFirstForm);
        }
    }
    text = std::move(plain);
}

} // namespace lamha
