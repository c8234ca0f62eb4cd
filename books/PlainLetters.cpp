#include "PlainLetters.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace lamha {
namespace {

auto isPresentationForm(char16_t character) -> bool
{
    return (character >= u'\uFB50' && character <= u'\uFDFF') || (character >= u'\uFE70' && character <= u'\uFEFE');
}

} // namespace

void turnPresentationFormsIntoLetters(std::u16string& text)
{
    const auto first = std::find_if(text.begin(), text.end(), isPresentationForm);
    if (first == text.end()) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* compatibility = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status) != 0) {
        return;
    }
    std::u16string plain(text.begin(), first);
    plain.reserve(text.size());
    for (auto character = first; character != text.end(); ++character) {
        if (!isPresentationForm(*character)) {
            plain += *character;
            continue;
        }
        status = U_ZERO_ERROR;
        const icu::UnicodeString letters = compatibility->normalize(icu::UnicodeString(*character), status);
        if (U_FAILURE(status) != 0 || letters.isEmpty() != 0) {
            plain += *character;
            continue;
        }
        std::u16string_view decomposed(letters.getBuffer(), static_cast<std::size_t>(letters.length()));
        if (decomposed.size() > 1 && decomposed.front() == u' ') {
            decomposed.remove_prefix(1);
        }
        plain += decomposed;
    }
    text = std::move(plain);
}

} // namespace lamha
