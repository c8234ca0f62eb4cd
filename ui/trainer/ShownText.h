#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace lamha {

// The reading box's text as its document holds it, in paragraphs Qt lays out quickly. Qt lays a
// paragraph out whole, at every keystroke in it: one of a million letters takes it seconds, and
// one without a space takes it longer the longer it is, squared. So a line longer than
// kLongestShownLine is shown in pieces, each a paragraph of its own, broken after a space near
// the piece's end where there is one and anywhere else (never before a vowel mark or inside a
// surrogate pair). Those display breaks stand for nothing in the trainer's text. Qt also pays
// some microseconds of bookkeeping per paragraph, seconds for two million short lines, so short
// lines are shown together, up to kGatheredLength, as the lines of one paragraph with line
// separators (U+2028) between them. A line separator and a paragraph end (U+2029) are the same to
// the trainer: each is a CR LF.
//
// Example: 10,000 lines of 10 letters become 1,000 paragraphs "l1 U+2028 l2 U+2028 ... l10"; a
// line of 10,000 letters without a space becomes five paragraphs, four of 2,048 letters and one
// of 1,808. A text of fewer lines than kMostLinesAsTheyAre, none over-long, stays as it is.
//
// It holds the text and where its breaks are; it does not know the document or the trainer.
struct ShownText {
    // A paragraph this long takes Qt one to three milliseconds to lay out, and a key in it costs
    // that; showing a big paste lays out a few.
    static constexpr int kLongestShownLine = 2048;
    static constexpr int kGatheredLength = 1024;
    // Up to this many lines, none over-long, a text is shown as it is, a paragraph a line.
    static constexpr int kMostLinesAsTheyAre = 8192;

    QString text;
    std::vector<int> displayBreaks; // positions in text of the paragraph ends that break a line for display
    std::vector<int> lineSeparators; // positions in text of the line separators
    bool gathered = false; // whether short lines were joined into paragraphs

    // A text in the document's form (lines ended by paragraph ends or line separators, no CR or
    // LF), as the box shows it.
    static auto fromLines(const QString& lines) -> ShownText;
    // Where a line of the document, paragraph ends excluded, is broken for display: the positions
    // in it before which a display break goes. None for a line of at most kLongestShownLine.
    static auto displayBreaksOf(QStringView line) -> std::vector<int>;
    // A pasted text in the document's form, as Qt's text cursor inserts it: CR LF, a lone CR or
    // LF, a paragraph separator and Qt's two frame marks each become one paragraph end.
    static auto documentForm(const QString& plain) -> QString;
};

} // namespace lamha
