#include "BookPages.h"

#include "CountWords.h"

#include <optional>

namespace lamha {
namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kHyphen = u'-';
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';

constexpr std::u16string_view kSentenceEnds = u".!?\u061F\u2026\u06D4";
// What may follow a sentence's end in the same word: closing quotes and brackets, and the
// Right-to-Left Mark some texts put after punctuation.
constexpr std::u16string_view kClosers = u")]}\u00BB\"'\u201D\u2019\u203A\u200F";

// The cuts a page may end at, from the strongest: between paragraphs, after a sentence,
// between any two words.
enum class Cut : std::uint8_t { Paragraph, Sentence, Word };

auto finer(Cut cut) -> Cut
{
    return cut == Cut::Paragraph ? Cut::Sentence : Cut::Word;
}

// A stretch of the text that a page takes whole or not at all: a paragraph, a sentence or a word.
struct Unit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::int32_t words = 0;
};

class PageCutter {
public:
    explicit PageCutter(std::u16string_view text) : text_(text) { }

    auto cut() -> std::vector<std::u16string>
    {
        pack(0, text_.size(), Cut::Paragraph);
        if (pageWords_ > 0) {
            closePage();
        } else if (pageBegin_ && !pages_.empty()) {
            // Left over are pieces without words, such as a hyphen and its line break: they go
            // with the page before them.
            pages_.back() = std::u16string(text_.substr(lastPageBegin_, pageEnd_ - lastPageBegin_));
        }
        return std::move(pages_);
    }

private:
    // The length of the separator at position: a space, or a CR LF that ends a line. A CR LF
    // after a hyphen joins the word's halves and separates nothing.
    [[nodiscard]] auto separatorAt(std::size_t position) const -> std::size_t
    {
        const char16_t character = text_[position];
        if (character == kSpace) {
            return 1;
        }
        if (character == kCarriageReturn && position + 1 < text_.size() && text_[position + 1] == kLineFeed
            && (position == 0 || text_[position - 1] != kHyphen)) {
            return 2;
        }
        return 0;
    }

    [[nodiscard]] auto endsSentence(std::size_t wordBegin, std::size_t wordEnd) const -> bool
    {
        std::size_t last = wordEnd;
        while (last > wordBegin && kClosers.find(text_[last - 1]) != std::u16string_view::npos) {
            --last;
        }
        return last > wordBegin && kSentenceEnds.find(text_[last - 1]) != std::u16string_view::npos;
    }

    // The unit of the given kind that starts at or after position, within [position, end).
    [[nodiscard]] auto nextUnit(std::size_t position, std::size_t end, Cut cut) const -> std::optional<Unit>
    {
        while (position < end) {
            const std::size_t separator = separatorAt(position);
            if (separator == 0) {
                break;
            }
            position += separator;
        }
        if (position >= end) {
            return std::nullopt;
        }
        Unit unit{.begin = position, .end = position};
        while (position < end) {
            const std::size_t wordBegin = position;
            while (position < end && separatorAt(position) == 0) {
                ++position;
            }
            unit.end = position;
            if (cut == Cut::Word || (cut == Cut::Sentence && endsSentence(wordBegin, position))) {
                break;
            }
            bool paragraphEnds = false;
            while (position < end) {
                const std::size_t separator = separatorAt(position);
                if (separator == 0) {
                    break;
                }
                paragraphEnds = paragraphEnds || separator == 2;
                position += separator;
            }
            if (paragraphEnds) {
                break;
            }
        }
        // Separators reset the count, so a unit's words are its words' own.
        unit.words = CountWords(text_.substr(unit.begin, unit.end - unit.begin));
        return unit;
    }

    void pack(std::size_t begin, std::size_t end, Cut cut)
    {
        std::size_t position = begin;
        while (const std::optional<Unit> unit = nextUnit(position, end, cut)) {
            if (pageWords_ >= kPageWords) {
                closePage();
            }
            if (pageWords_ + unit->words <= kMostPageWords) {
                take(*unit);
            } else if (unit->words <= kMostPageWords) {
                closePage();
                take(*unit);
            } else {
                pack(unit->begin, unit->end, finer(cut));
            }
            position = unit->end;
        }
    }

    void take(const Unit& unit)
    {
        if (!pageBegin_) {
            pageBegin_ = unit.begin;
        }
        pageEnd_ = unit.end;
        pageWords_ += unit.words;
    }

    void closePage()
    {
        if (pageWords_ == 0) {
            return;
        }
        lastPageBegin_ = *pageBegin_;
        pages_.emplace_back(text_.substr(*pageBegin_, pageEnd_ - *pageBegin_));
        pageBegin_.reset();
        pageWords_ = 0;
    }

    std::u16string_view text_;
    std::vector<std::u16string> pages_;
    std::optional<std::size_t> pageBegin_;
    std::size_t pageEnd_ = 0;
    std::size_t lastPageBegin_ = 0;
    std::int32_t pageWords_ = 0;
};

} // namespace

auto cutIntoPages(std::u16string_view text) -> std::vector<std::u16string>
{
    return PageCutter(text).cut();
}

} // namespace lamha
