#include "ShownText.h"

#include <QChar>

#include <algorithm>

namespace lamha {
namespace {

constexpr char16_t kParagraphEnd = QChar::ParagraphSeparator;
constexpr char16_t kLineSeparator = QChar::LineSeparator;
constexpr char16_t kBeginningOfFrame = 0xfdd0;
constexpr char16_t kEndOfFrame = 0xfdd1;

// A piece may end a little before its longest so that a word stays whole: after the last space
// in its last quarter.
constexpr int kWordSearch = ShownText::kLongestShownLine / 4;
// How far back from its longest a piece without a space may end to keep a letter with its marks.
constexpr int kMarkSearch = 64;

auto isLineEnd(char16_t unit) -> bool
{
    return unit == kParagraphEnd || unit == kLineSeparator;
}

// Whether a display break may go before position: not between a letter and its marks or the
// halves of a surrogate pair, and not next to a line separator, whose line would then show empty.
auto mayBreakBefore(QStringView line, int position) -> bool
{
    const QChar next = line[position];
    const QChar previous = line[position - 1];
    return !next.isLowSurrogate() && !next.isMark() && next != kLineSeparator && previous != kLineSeparator;
}

auto pieceEnd(QStringView line, int start) -> int
{
    const int longest = start + ShownText::kLongestShownLine;
    for (int end = longest; end > longest - kWordSearch; --end) {
        if (line[end - 1] == u' ' && mayBreakBefore(line, end)) {
            return end;
        }
    }
    for (int end = longest; end > longest - kMarkSearch; --end) {
        if (mayBreakBefore(line, end)) {
            return end;
        }
    }
    return longest;
}

} // namespace

auto ShownText::displayBreaksOf(QStringView line) -> std::vector<int>
{
    std::vector<int> breaks;
    for (int start = 0; line.size() - start > kLongestShownLine;) {
        start = pieceEnd(line, start);
        breaks.push_back(start);
    }
    return breaks;
}

auto ShownText::fromLines(const QString& lines) -> ShownText
{
    ShownText shown;
    // Most texts are shown as they are, and share their characters with the caller.
    int lineCount = 1;
    qsizetype lineStart = 0;
    qsizetype longest = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const char16_t unit = lines[index].unicode();
        if (isLineEnd(unit)) {
            longest = std::max(longest, index - lineStart);
            lineStart = index + 1;
            ++lineCount;
            if (unit == kLineSeparator) {
                shown.lineSeparators.push_back(static_cast<int>(index));
            }
        }
    }
    longest = std::max(longest, lines.size() - lineStart);
    if (longest <= kLongestShownLine && lineCount <= kMostLinesAsTheyAre) {
        shown.text = lines;
        return shown;
    }
    shown.lineSeparators.clear();
    shown.gathered = true;

    shown.text.reserve(lines.size() + lines.size() / kLongestShownLine + 1);
    int paragraphLength = 0;
    lineStart = 0;
    while (true) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < lines.size() && !isLineEnd(lines[lineEnd].unicode())) {
            ++lineEnd;
        }
        const QStringView line = QStringView(lines).mid(lineStart, lineEnd - lineStart);
        const std::vector<int> breaks = displayBreaksOf(line);
        int pieceStart = 0;
        for (const int pieceBreak : breaks) {
            shown.text += line.mid(pieceStart, pieceBreak - pieceStart);
            shown.displayBreaks.push_back(static_cast<int>(shown.text.size()));
            shown.text += QChar(kParagraphEnd);
            pieceStart = pieceBreak;
        }
        shown.text += line.mid(pieceStart);
        paragraphLength = breaks.empty() ? paragraphLength + static_cast<int>(line.size())
                                         : static_cast<int>(line.size()) - pieceStart;
        if (lineEnd == lines.size()) {
            break;
        }

        // The next line joins this paragraph if the two stay short together.
        lineStart = lineEnd + 1;
        qsizetype nextEnd = lineStart;
        while (
            nextEnd < lines.size() && nextEnd - lineStart <= kGatheredLength && !isLineEnd(lines[nextEnd].unicode())) {
            ++nextEnd;
        }
        if (paragraphLength + 1 + (nextEnd - lineStart) <= kGatheredLength) {
            shown.lineSeparators.push_back(static_cast<int>(shown.text.size()));
            shown.text += QChar(kLineSeparator);
            ++paragraphLength;
        } else {
            shown.text += QChar(kParagraphEnd);
            paragraphLength = 0;
        }
    }
    return shown;
}

auto ShownText::documentForm(const QString& plain) -> QString
{
    const auto changes
        = [](QChar unit) { return unit == u'\r' || unit == u'\n' || unit == kBeginningOfFrame || unit == kEndOfFrame; };
    if (std::none_of(plain.begin(), plain.end(), changes)) {
        return plain;
    }
    QString form(plain.size(), Qt::Uninitialized);
    QChar* out = form.data();
    for (qsizetype index = 0; index < plain.size(); ++index) {
        const char16_t unit = plain[index].unicode();
        if (unit == u'\r' && index + 1 < plain.size() && plain[index + 1] == u'\n') {
            ++index;
            *out++ = kParagraphEnd;
        } else if (unit == u'\r' || unit == u'\n' || unit == kBeginningOfFrame || unit == kEndOfFrame) {
            *out++ = kParagraphEnd;
        } else {
            *out++ = plain[index];
        }
    }
    form.truncate(out - form.constData());
    return form;
}

} // namespace lamha
