/*
 * Checks how ShownText prepares text for display: where it cuts overlong lines, how pasted line
 * breaks become paragraph ends, and how many short lines are gathered into one paragraph. In a
 * shown text a paragraph separator is either a real line end or a cut made for display, and only
 * the positions in displayBreaks tell the two apart; a line separator is a line end inside a
 * paragraph. readBack uses that list to undo the cuts, which lets the random texts prove that
 * nothing is lost or added.
 */
#include "ShownText.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace lamha {
namespace {

constexpr int kLongest = ShownText::kLongestShownLine;
const QChar kParagraphEnd = QChar::ParagraphSeparator;
const QChar kLineSeparator = QChar::LineSeparator;

// One letter repeated, with no space, mark or surrogate in it, so a cut has no better place among
// these than the longest length.
auto letters(int count) -> QString
{
    return {count, u'ب'};
}

// What the shown text says, read without its display breaks, each line end a LF.
auto readBack(const ShownText& shown) -> QString
{
    // Walks the text and the list of breaks side by side. This relies on the list being in
    // ascending order: an entry already passed would hold the iterator back, and the later cuts
    // would be read as line ends.
    QString text;
    auto displayBreak = shown.displayBreaks.begin();
    for (qsizetype index = 0; index < shown.text.size(); ++index) {
        if (displayBreak != shown.displayBreaks.end() && *displayBreak == index) {
            ++displayBreak;
            // A display break adds a separator that the lines never had, so it leaves nothing
            // behind in what is read back.
            continue;
        }
        const QChar unit = shown.text[index];
        text += unit == kParagraphEnd || unit == kLineSeparator ? QChar(u'\n') : unit;
    }
    return text;
}

} // namespace

class ShownTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected breaks are the positions in the line where each piece after the first begins.
    void aLongLineIsCutWhereItReadsBest_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::vector<int>>("breaks");
        QTest::newRow("a line of the longest stays whole") << letters(kLongest) << std::vector<int>{};
        QTest::newRow("without a space, at the longest") << letters(kLongest + 10) << std::vector<int>{kLongest};
        // The space is at kLongest - 100 and stays with the first piece, so the next begins at
        // kLongest - 99.
        QTest::newRow("after its last space near the end")
            << letters(kLongest - 100) + u' ' + letters(300) << std::vector<int>{kLongest - 99};
        // The space is at 100; cutting there would leave a very short piece, so the cut falls at
        // the longest length.
        QTest::newRow("not after a space far from the end")
            << letters(100) + u' ' + letters(kLongest) << std::vector<int>{kLongest};
        // The letter is at kLongest - 1 and its mark at kLongest, where the cut would otherwise
        // fall; one place earlier keeps the two together.
        QTest::newRow("before a letter, not between it and its vowel mark")
            << letters(kLongest - 1) + QStringLiteral("بَ") + letters(10) << std::vector<int>{kLongest - 1};
        // The character takes two UTF-16 units, at kLongest - 1 and kLongest, so it moves whole to
        // the next piece.
        QTest::newRow("not inside a surrogate pair")
            << letters(kLongest - 1) + QStringLiteral("\U0001F4D6") + letters(10) << std::vector<int>{kLongest - 1};
        // A cut at kLongest would stand directly before the separator and show an empty line; one
        // letter goes over to the next piece instead.
        QTest::newRow("not next to a line separator")
            << letters(kLongest) + kLineSeparator + letters(10) << std::vector<int>{kLongest - 1};
        // Pieces of kLongest, kLongest and 1.
        QTest::newRow("three pieces") << letters(2 * kLongest + 1) << std::vector<int>{kLongest, 2 * kLongest};
    }

    void aLongLineIsCutWhereItReadsBest()
    {
        QFETCH(QString, line);
        QFETCH(std::vector<int>, breaks);
        QCOMPARE(ShownText::displayBreaksOf(line), breaks);
    }

    // Qt's text cursor makes one paragraph end of each of these.
    void pastedLineBreaksBecomeParagraphEnds_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("form");
        const QString end(kParagraphEnd);
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a") + end + u'b';
        QTest::newRow("a lone CR") << QStringLiteral("a\rb") << QStringLiteral("a") + end + u'b';
        QTest::newRow("a lone LF") << QStringLiteral("a\nb") << QStringLiteral("a") + end + u'b';
        // Only a CR directly before a LF makes a pair with it: the first CR is an end by itself,
        // the CR LF after it a second.
        QTest::newRow("CR, then CR LF") << QStringLiteral("a\r\r\nb") << QStringLiteral("a") + end + end + u'b';
        // In this order the two are no pair, so they give two ends.
        QTest::newRow("LF CR") << QStringLiteral("a\n\rb") << QStringLiteral("a") + end + end + u'b';
        // U+FDD0 and U+FDD1 each become an end, the last one also at the very end of the text.
        QTest::newRow("Qt's frame marks") << QStringLiteral("a\ufdd0b\ufdd1") << QStringLiteral("a") + end + u'b' + end;
        QTest::newRow("a line separator stays") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
        QTest::newRow("a paragraph end stays") << QStringLiteral("a") + end << QStringLiteral("a") + end;
    }

    void pastedLineBreaksBecomeParagraphEnds()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, form);
        QCOMPARE(ShownText::documentForm(pasted), form);
    }

    // Random texts of short and long lines, few and many: shown in paragraphs of at most the
    // longest line, the breaks where the lists say, and read back as they were.
    void everyTextIsShownInShortParagraphsAndReadsBackWhole_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("longestLine");
        // Lines up to three times the longest, so display breaks are needed.
        QTest::newRow("a few lines, short and long") << 12 << 3 * kLongest;
        // At most 40 units a line but too many lines, so they are gathered and line separators
        // come in.
        QTest::newRow("more short lines than are shown as they are") << 3 * ShownText::kMostLinesAsTheyAre << 40;
        QTest::newRow("more lines than are shown as they are, of all lengths")
            << ShownText::kMostLinesAsTheyAre + 1 << ShownText::kGatheredLength;
    }

    void everyTextIsShownInShortParagraphsAndReadsBackWhole()
    {
        QFETCH(int, lines);
        QFETCH(int, longestLine);
        std::mt19937 generator(20261219); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same texts each run
        // Zero is in the range, so empty lines occur too.
        std::uniform_int_distribution<int> length(0, longestLine);
        // Serves twice: as an index into units, and to make about one line end in four a line
        // separator.
        std::uniform_int_distribution<int> pick(0, 3);
        const std::array<QChar, 4> units = {u'ب', u'ت', u' ', u'ـ'};
        QString text;
        // Line ends go between the lines only, so the text has lines - 1 of them; the count at the
        // end relies on this.
        for (int line = 0; line < lines; ++line) {
            if (line > 0) {
                text += pick(generator) == 0 ? kLineSeparator : kParagraphEnd;
            }
            for (int unit = length(generator); unit > 0; --unit) {
                text += units.at(static_cast<std::size_t>(pick(generator)));
            }
        }
        const ShownText shown = ShownText::fromLines(text);

        QString expected = text;
        // Both kinds of line end become LF, as in readBack, because gathering may turn one kind
        // into the other.
        expected.replace(kParagraphEnd, u'\n').replace(kLineSeparator, u'\n');
        QCOMPARE(readBack(shown), expected);
        qsizetype paragraphStart = 0;
        std::vector<int> separators;
        // Runs one step past the last unit so that the final paragraph, which no separator closes,
        // is measured too. The size is tested first, which keeps the index in range.
        for (qsizetype index = 0; index <= shown.text.size(); ++index) {
            if (index == shown.text.size() || shown.text[index] == kParagraphEnd) {
                QVERIFY(index - paragraphStart <= kLongest);
                paragraphStart = index + 1;
            } else if (shown.text[index] == kLineSeparator) {
                separators.push_back(static_cast<int>(index));
            }
        }
        // The list has to name each line separator in the text, in order, and nothing else.
        QCOMPARE(shown.lineSeparators, separators);
        QVERIFY(std::all_of(shown.displayBreaks.begin(), shown.displayBreaks.end(),
            [&shown](int position) { return shown.text[position] == kParagraphEnd; }));
        QVERIFY(std::is_sorted(shown.displayBreaks.begin(), shown.displayBreaks.end()));
        // With the display breaks taken off, the separators of both kinds are the line ends of the
        // input: 12 lines leave 11.
        QCOMPARE(shown.text.count(kParagraphEnd) + shown.text.count(kLineSeparator)
                - static_cast<qsizetype>(shown.displayBreaks.size()),
            static_cast<qsizetype>(lines - 1));
    }

    void shortLinesAreGatheredIntoParagraphs()
    {
        const QString line = QStringLiteral("سطر قصير");
        QString text = line;
        // Starts at 1 because the first line is already there, which makes 2 * kMostLinesAsTheyAre
        // lines in all.
        for (int count = 1; count < 2 * ShownText::kMostLinesAsTheyAre; ++count) {
            text += kParagraphEnd + line;
        }
        const ShownText shown = ShownText::fromLines(text);
        const qsizetype paragraphs = shown.text.count(kParagraphEnd) + 1;
        // n lines of length L with a separator between them take n * L + n - 1 units. That fits
        // into kGatheredLength as long as n is at most (kGatheredLength + 1) / (L + 1).
        const qsizetype linesPerParagraph = (ShownText::kGatheredLength + 1) / (line.size() + 1);
        // Rounds up, since the last paragraph may be only partly filled: 12 lines at 5 a paragraph
        // give (12 + 4) / 5 = 3.
        QCOMPARE(
            paragraphs, (qsizetype{2} * ShownText::kMostLinesAsTheyAre + linesPerParagraph - 1) / linesPerParagraph);
        QVERIFY(shown.displayBreaks.empty());
    }
};

} // namespace lamha

// Makes no application object; these tests work on strings alone.
QTEST_APPLESS_MAIN(lamha::ShownTextTest)
#include "ShownTextTest.moc"
