/*
 * Turns a learner's choice of passages and of vowel marks into short words to keep, reads such
 * words back, and finds the pages to read. Writers and parsers share the constants below, so each
 * form written for a set of this program is read back. The two choices travel apart: the set's
 * word says nothing of vowel marks, and parseSetChoice leaves them at their default, so a caller
 * has to keep and restore both words.
 */
#include "PassageSetChoice.h"

#include "PagesWithoutVowelMarks.h"

#include <charconv>
#include <system_error>

namespace lamha {
namespace {

constexpr std::string_view kSetsWord = "built-in";
constexpr std::string_view kSeparator = ":";
constexpr std::string_view kReadLongestAgoWord = "unread";
constexpr std::string_view kAsWrittenWord = "as-written";
constexpr std::string_view kHiddenWord = "hidden";

} // namespace

auto setChoiceText(const PassageSetChoice& choice) -> std::string
{
    std::string text(kSetsWord);
    // The kind is tested first, since the set number counts only for OneSet: whatever number
    // stands beside SetReadLongestAgo is dropped.
    if (choice.kind == SetChoiceKind::SetReadLongestAgo) {
        return text.append(kSeparator).append(kReadLongestAgoWord);
    }
    if (choice.set != kFirstPassageSet) {
        text.append(kSeparator).append(std::to_string(choice.set));
    }
    return text;
}

auto parseSetChoice(std::string_view text) -> std::optional<PassageSetChoice>
{
    if (text == kSetsWord) {
        return PassageSetChoice{};
    }
    if (!text.starts_with(kSetsWord) || !text.substr(kSetsWord.size()).starts_with(kSeparator)) {
        return std::nullopt;
    }
    // What follows the separator: "3" for "built-in:3".
    const std::string_view rest = text.substr(kSetsWord.size() + kSeparator.size());
    if (rest == kReadLongestAgoWord) {
        return PassageSetChoice{.kind = SetChoiceKind::SetReadLongestAgo};
    }
    std::size_t set = 0;
    // from_chars stops at the first character that is no digit, so "2x" parses as 2; only the
    // comparison with to_string below turns it down, as it does "02". An empty rest already fails
    // here with an error code.
    const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), set);
    // One form for each choice: set 1 is the bare word, and a number has no sign or leading 0.
    const bool known = parsed.ec == std::errc{} && rest == std::to_string(set) && set > kFirstPassageSet
        && set <= BuiltInPassages::sets().size();
    if (!known) {
        return std::nullopt;
    }
    return PassageSetChoice{.kind = SetChoiceKind::OneSet, .set = set};
}

auto vowelMarksText(VowelMarksShown shown) -> std::string_view
{
    return shown == VowelMarksShown::Hidden ? kHiddenWord : kAsWrittenWord;
}

auto parseVowelMarks(std::string_view text) -> std::optional<VowelMarksShown>
{
    if (text == kAsWrittenWord) {
        return VowelMarksShown::AsWritten;
    }
    if (text == kHiddenWord) {
        return VowelMarksShown::Hidden;
    }
    return std::nullopt;
}

auto passageSetSource(std::size_t set, VowelMarksShown shown) -> std::shared_ptr<const PageSource>
{
    const BuiltInPassages& passages = BuiltInPassages::set(set);
    if (shown == VowelMarksShown::Hidden) {
        return std::make_shared<PagesWithoutVowelMarks>(passages);
    }
    // The program's sets live as long as the program: shared without an owner.
    return {std::shared_ptr<const PageSource>{}, &passages};
}

} // namespace lamha
