/*
 * Writes a list of asked questions as one text and reads it back, each question as
 * set:passage:number with commas between. Reading is all or nothing: one malformed question
 * refuses the whole text, while an empty text gives an empty list. Nothing is escaped, so a set's
 * name must be non-empty and hold no colon or comma to come back as it was.
 */
#include "AskedQuestionsText.h"

#include <charconv>

namespace lamha {
namespace {

constexpr char kBetweenQuestions = ',';
constexpr char kBetweenParts = ':';

// A whole number of one or more digits, nothing else.
auto numberOf(std::string_view text) -> std::optional<std::size_t>
{
    std::size_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stopped, error] = std::from_chars(text.data(), end, number);
    // from_chars takes no sign or leading space and reports overflow as an error; comparing with
    // end refuses leftovers, as in "12x".
    if (text.empty() || error != std::errc{} || stopped != end) {
        return std::nullopt;
    }
    return number;
}

auto questionOf(std::string_view text) -> std::optional<AskedQuestion>
{
    const std::size_t first = text.find(kBetweenParts);
    // Without a first colon this search starts at npos and finds nothing, so testing second alone
    // covers both missing colons.
    const std::size_t second = text.find(kBetweenParts, first == std::string_view::npos ? first : first + 1);
    if (first == 0 || second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::size_t> passage = numberOf(text.substr(first + 1, second - first - 1));
    // A third colon would fall into this part, where numberOf refuses it.
    const std::optional<std::size_t> number = numberOf(text.substr(second + 1));
    if (!passage || !number) {
        return std::nullopt;
    }
    return AskedQuestion{.passage = {.set = std::string(text.substr(0, first)), .number = *passage}, .number = *number};
}

} // namespace

auto askedQuestionsText(const std::vector<AskedQuestion>& asked) -> std::string
{
    std::string text;
    for (const AskedQuestion& question : asked) {
        if (!text.empty()) {
            text += kBetweenQuestions;
        }
        text += question.passage.set;
        text += kBetweenParts;
        text += std::to_string(question.passage.number);
        text += kBetweenParts;
        text += std::to_string(question.number);
    }
    return text;
}

auto askedQuestionsOf(std::string_view text) -> std::optional<std::vector<AskedQuestion>>
{
    std::vector<AskedQuestion> asked;
    while (!text.empty()) {
        const std::size_t end = text.find(kBetweenQuestions);
        const std::optional<AskedQuestion> question = questionOf(text.substr(0, end));
        if (!question) {
            return std::nullopt;
        }
        asked.push_back(*question);
        // The last question and a trailing comma both leave the text empty; only end tells them
        // apart.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (end != std::string_view::npos && text.empty()) {
            return std::nullopt; // a trailing comma
        }
    }
    return asked;
}

} // namespace lamha
