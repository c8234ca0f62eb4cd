/*
 * Builds paragraphs in one UTF-8 buffer and converts it to UTF-16 at the end. A space is not
 * written when met but remembered in pendingSpace_, and paragraphStart_ marks where the current
 * paragraph begins in text_, so the two together tell whether a space or a line break is due.
 */
#include "MarkupText.h"

#include "BookOpening.h"

#include <unicode/ustring.h>

namespace lamha {
namespace {

// These are all ASCII, so testing byte by byte cannot split a longer UTF-8 character, whose bytes
// are all 0x80 or above.
auto isMarkupSpace(char character) -> bool
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\f';
}

// UTF-8 takes at most three bytes for a UTF-16 unit.
constexpr std::size_t kMostBytes = 3 * kMaximumTextUnits;

} // namespace

auto collapsedSpaces(std::string_view utf8) -> std::string
{
    std::string collapsed;
    bool space = false;
    for (const char character : utf8) {
        if (isMarkupSpace(character)) {
            space = true;
            continue;
        }
        // A space is written only once a character follows it, so " a \n b " gives "a b" with
        // nothing at either end.
        if (space && !collapsed.empty()) {
            collapsed += ' ';
        }
        space = false;
        collapsed += character;
    }
    return collapsed;
}

void MarkupText::add(std::string_view utf8)
{
    if (full_) {
        return;
    }
    for (const char character : utf8) {
        if (isMarkupSpace(character)) {
            pendingSpace_ = true;
            continue;
        }
        // The pending space outlives the call: add("a ") and then add("b") gives "a b". At a
        // paragraph's start it is dropped.
        if (pendingSpace_ && text_.size() > paragraphStart_) {
            text_ += ' ';
        }
        pendingSpace_ = false;
        text_ += character;
    }
    full_ = text_.size() > kMostBytes;
}

void MarkupText::addSpace()
{
    pendingSpace_ = true;
}

void MarkupText::endParagraph()
{
    pendingSpace_ = false;
    // Does nothing when the paragraph is empty, so repeated calls add no blank lines.
    if (text_.size() > paragraphStart_) {
        text_ += "\r\n";
        paragraphStart_ = text_.size();
    }
}

auto MarkupText::take() -> std::variant<std::u16string, OpenProblem>
{
    endParagraph();
    if (full_) {
        return OpenProblem::TooLarge;
    }
    // Removes the CR LF that endParagraph put after the last paragraph, as it should only join
    // paragraphs.
    if (text_.size() >= 2 && text_.size() == paragraphStart_) {
        text_.resize(text_.size() - 2);
    }
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto size = static_cast<int32_t>(text_.size());
    // A first pass without a buffer only measures the length, so the overflow status is expected.
    // Invalid UTF-8 fails here.
    u_strFromUTF8(nullptr, 0, &length, text_.data(), size, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status) != 0) {
        return OpenProblem::Damaged;
    }
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(text.data(), length, &length, text_.data(), size, &status);
    if (U_FAILURE(status) != 0) {
        return OpenProblem::Damaged;
    }
    text_.clear();
    paragraphStart_ = 0;
    return text;
}

} // namespace lamha
