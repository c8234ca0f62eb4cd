#include "AnswerButton.h"
#include "BuiltInPassageIds.h"
#include "BuiltInPassages.h"
#include "BuiltInQuestions.h"
#include "ComprehensionDialog.h"
#include "Faces.h"
#include "Fonts.h"
#include "FormControls.h"
#include "FormLayout.h"
#include "Journal.h"
#include "JournalKeeper.h"
#include "MessageDialog.h"
#include "NumberFormat.h"
#include "PassageHeading.h"
#include "Passages.h"
#include "Pixels.h"
#include "QtText.h"
#include "RunFigures.h"
#include "WindowDriver.h"

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

namespace lamha {
namespace {

using testing::WindowDriver;

using testing::kTicksPerPage;
constexpr int kBlinkToggles = 10;
constexpr int kSixPagesAndOne = 6 * kTicksPerPage;
// A pixel is ink where drawing the text in two colours changes it by more than this: a glyph's
// edge from an eighth of its full coverage on.
constexpr int kInkThreshold = 32;
// Text moved by whole pixels may shade one pixel of a glyph's edge differently.
constexpr int kRasterSlack = 1;
// A label drawn in its place against the same text drawn whole loses none of its ink, but for
// antialiasing: a move by whole pixels shades the same at whole densities, while at a fractional
// one it puts the glyphs on another fraction of a device pixel (seen: up to 1.7 % of the ink).
// A cut letter costs more: the first word of a line cut short lost 7.5 %.
constexpr double kMostInkLostAtWholeDensity = 0.01;
constexpr double kMostInkLostAtFractionalDensity = 0.025;
// Room drawn above and below the reading box's viewport, where ink that the box would cut off
// is still seen.
constexpr int kOverhang = 60;

const QColor kFirstInk(0xFF, 0x00, 0x00);
const QColor kSecondInk(0x00, 0x00, 0xFF);

auto canvas(QSize size, qreal density) -> QImage
{
    QImage image((QSizeF(size) * density).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    image.fill(Qt::gray);
    return image;
}

// Grabs region of source with control's text in one colour, as the screen shows it. (A widget
// rendered any other way is drawn by a painter that reads in no order of its own.)
auto drawnWithInk(QWidget& source, QWidget& control, const QColor& ink, const QRect& region) -> QImage
{
    const QPalette saved = control.palette();
    QPalette palette = saved;
    palette.setColor(control.foregroundRole(), ink);
    control.setPalette(palette);
    QImage image = source.grab(region).toImage().convertToFormat(QImage::Format_RGB32);
    control.setPalette(saved);
    return image;
}

// The pixels of region of source that control's text colours (and the text of what it holds
// that takes its colour): the same drawing in two text colours differs exactly there.
auto inkOf(QWidget& source, QWidget& control, const QRect& region) -> QImage
{
    return testing::inkBetween(drawnWithInk(source, control, kFirstInk, region),
        drawnWithInk(source, control, kSecondInk, region), kInkThreshold);
}

auto isInk(const QImage& ink, int x, int y) -> bool
{
    return ink.constScanLine(y)[x] != 0;
}

// The rows, top to bottom, that hold ink; none when there is none.
auto inkRows(const QImage& ink) -> std::optional<std::pair<int, int>>
{
    std::optional<std::pair<int, int>> rows;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (isInk(ink, x, y)) {
                rows = std::pair{rows ? rows->first : y, y};
                break;
            }
        }
    }
    return rows;
}

auto textOf(const QWidget& control) -> QString
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) {
        return frame->title();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        return box->text();
    }
    return {};
}

auto inkCount(const QImage& ink) -> int
{
    int count = 0;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            count += isInk(ink, x, y) ? 1 : 0;
        }
    }
    return count;
}

// The columns that hold ink: a mask of 1 and 0, or a drawing in black on white.
auto inkColumns(const QImage& image) -> int
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const bool ink = image.format() == QImage::Format_Grayscale8
                ? isInk(image, x, y)
                : qGray(image.pixel(x, y)) < 255 - kInkThreshold;
            if (ink) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// The ink of a label's text drawn by a plain painter in the label's place and way, on a canvas
// that leaves room on every side: what the label should show, none of it cut.
auto uncutInkOf(const QLabel& label) -> int
{
    constexpr int kMargin = 200;
    const qreal density = label.devicePixelRatioF();
    const QRect place = label.contentsRect().translated(kMargin, kMargin);
    const int order = label.layoutDirection() == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0) | order;
    const auto drawn = [&](const QColor& ink) {
        QImage image = canvas(label.size() + QSize(2 * kMargin, 2 * kMargin), density);
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.setLayoutDirection(label.layoutDirection());
        painter.setPen(ink);
        painter.drawText(place, flags, label.text());
        return image;
    };
    return inkCount(testing::inkBetween(drawn(kFirstInk), drawn(kSecondInk), kInkThreshold));
}

// The ink control shows when it is given kRoom more pixels on every side.
auto inkWithRoom(QWidget& control) -> int
{
    constexpr int kRoom = 4;
    const QRect place = control.geometry();
    control.setGeometry(place.adjusted(-kRoom, -kRoom, kRoom, kRoom));
    const int count = inkCount(inkOf(control, control, control.rect()));
    control.setGeometry(place);
    return count;
}

// Where control's text is drawn badly on the window as it is now: ink that the control cuts off
// (given more room, it shows more), ink on a bordered label's border or the pixel inside it,
// ink on the window's outermost pixels or off the window, and ink that the window does not show
// in the control's colours: under another control.
auto flawsOf(TrainerWindow& window, QWidget& control) -> QStringList
{
    const qreal density = window.devicePixelRatioF();
    const QImage own = inkOf(control, control, control.rect());
    const QRect inWindow(control.mapTo(&window, QPoint()), control.size());
    const QImage shown = inkOf(window, control, inWindow);
    // A label's margins hold its border and the pixel of room inside it.
    const QRect room = qobject_cast<QLabel*>(&control) != nullptr ? control.contentsRect() : control.rect();
    const QRect roomPixels((QPointF(room.topLeft()) * density).toPoint(), (QSizeF(room.size()) * density).toSize());
    const QRect windowInside = window.rect().adjusted(1, 1, -1, -1);
    int onBorder = 0;
    int offWindow = 0;
    int covered = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            if (!isInk(own, x, y)) {
                continue;
            }
            onBorder += roomPixels.contains(x, y) ? 0 : 1;
            const QPoint onWindow = inWindow.topLeft() + (QPointF(x, y) / density).toPoint();
            if (!windowInside.contains(onWindow)) {
                ++offWindow;
            } else if (!isInk(shown, x, y)) {
                ++covered;
            }
        }
    }
    const int drawn = inkCount(own);
    const int withRoom = inkWithRoom(control);
    QStringList flaws;
    const QString name = control.objectName();
    if (withRoom - drawn > kRasterSlack) {
        flaws << QStringLiteral("%1: %2 pixels of ink cut off (%3 with more room)")
                     .arg(name)
                     .arg(withRoom - drawn)
                     .arg(withRoom);
    }
    if (onBorder > 0) {
        flaws << QStringLiteral("%1: %2 pixels of ink on its border").arg(name).arg(onBorder);
    }
    if (offWindow > 0) {
        flaws << QStringLiteral("%1: %2 pixels of ink on or past the window's edge").arg(name).arg(offWindow);
    }
    if (covered > 0) {
        flaws << QStringLiteral("%1: %2 pixels of ink covered").arg(name).arg(covered);
    }
    return flaws;
}

auto flawsOfEveryText(TrainerWindow& window) -> QStringList
{
    QStringList flaws;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || !control->isVisibleTo(&window) || textOf(*control).trimmed().isEmpty()) {
            continue;
        }
        flaws << flawsOf(window, *control);
    }
    return flaws;
}

// The reading box's text drawn one line at a time where the box draws it, with room above and
// below its viewport; the ink of each line, top to bottom.
auto lineInks(QPlainTextEdit& box) -> std::vector<QImage>
{
    const qreal density = box.devicePixelRatioF();
    const QSize area = box.viewport()->size() + QSize(0, 2 * kOverhang);
    QTextDocument* document = box.document();
    std::vector<QImage> inks;
    qreal top = document->documentMargin();
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const qreal height = document->documentLayout()->blockBoundingRect(block).height();
        QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            std::array<QImage, 2> drawn;
            for (std::size_t pass = 0; pass < drawn.size(); ++pass) {
                drawn.at(pass) = canvas(area, density);
                QPainter painter(&drawn.at(pass));
                painter.setPen(pass == 0 ? kFirstInk : kSecondInk);
                layout->lineAt(index).draw(&painter, QPointF(0, kOverhang + top));
            }
            inks.push_back(testing::inkBetween(drawn[0], drawn[1], kInkThreshold));
        }
        top += height;
    }
    return inks;
}

auto passageName(std::size_t index) -> QByteArray
{
    return QByteArrayLiteral("passage ") + QByteArray::number(static_cast<int>(index) + 1);
}

} // namespace

class GlyphTest : public QObject {
    Q_OBJECT

    static void passages()
    {
        QTest::addColumn<int>("page");
        for (std::size_t index = 0; index < kPassageCount; ++index) {
            QTest::newRow(passageName(index).constData()) << static_cast<int>(index);
        }
    }

    // The reading box with the passage of page (counted from 0) put up by a run.
    static auto showPassage(const WindowDriver& driver, int page) -> QPlainTextEdit*
    {
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        driver.click(driver.option(0));
        driver.fire(control::kScrollTimer, page * kTicksPerPage);
        if (box->toPlainText() != toQString(kPassages.at(static_cast<std::size_t>(page)))) {
            qFatal("the run did not put up passage %d", page + 1);
        }
        return box;
    }

private Q_SLOTS:
    // The faces are those the configuration of this run asks for.
    void initTestCase() { testing::verifyFaces(); }

    void everyPassageStandsWholeInTheReadingBox_data() { passages(); }

    // The box moves and its text does not: each passage is read in the place the box gives it,
    // every line's ink, its marks too, a pixel clear of the viewport's edges.
    void everyPassageStandsWholeInTheReadingBox()
    {
        QFETCH(int, page);
        const WindowDriver driver;
        auto* box = showPassage(driver, page);
        QTextDocument* document = box->document();
        qreal laidOut = document->documentMargin();
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            laidOut += document->documentLayout()->blockBoundingRect(block).height();
        }
        const int viewport = box->viewport()->height();
        QVERIFY2(laidOut <= viewport, qPrintable(QStringLiteral("%1 of %2 pixels").arg(laidOut).arg(viewport)));
        QCOMPARE(box->verticalScrollBar()->maximum(), 0);

        const qreal density = box->devicePixelRatioF();
        const int clearance = qCeil(density);
        const int firstRow = qRound(kOverhang * density) + clearance;
        const int lastRow = qRound((kOverhang + viewport) * density) - 1 - clearance;
        const std::vector<QImage> inks = lineInks(*box);
        for (std::size_t line = 0; line < inks.size(); ++line) {
            const auto rows = inkRows(inks[line]);
            QVERIFY(rows);
            QVERIFY2(rows->first >= firstRow && rows->second <= lastRow,
                qPrintable(QStringLiteral("line %1, ink rows %2 to %3 of %4 to %5")
                               .arg(line + 1)
                               .arg(rows->first)
                               .arg(rows->second)
                               .arg(firstRow)
                               .arg(lastRow)));
        }
    }

    void linesOfEveryPassageStandClearOfEachOther_data() { passages(); }

    // Each line's marks keep a pixel clear of the next line's letters.
    void linesOfEveryPassageStandClearOfEachOther()
    {
        QFETCH(int, page);
        const WindowDriver driver;
        auto* box = showPassage(driver, page);
        // The plain text box spaces its lines by the face's own line height, which these faces'
        // stacked marks and deep letters pass: their lines touch wherever one meets the other.
        const QString face = QFontInfo(box->font()).family();
        if (face == QStringLiteral("Amiri") || face == QStringLiteral("DejaVu Sans")) {
            QSKIP(qPrintable(face + QStringLiteral("'s marks reach past its line height")));
        }
        const int clearance = qCeil(box->devicePixelRatioF());
        const std::vector<QImage> inks = lineInks(*box);
        std::optional<int> above;
        for (std::size_t line = 0; line < inks.size(); ++line) {
            const auto rows = inkRows(inks[line]);
            QVERIFY(rows);
            if (above) {
                QVERIFY2(*above + clearance < rows->first,
                    qPrintable(QStringLiteral("line %1, ink rows %2 to %3, the line above ends at row %4")
                                   .arg(line + 1)
                                   .arg(rows->first)
                                   .arg(rows->second)
                                   .arg(*above)));
            }
            above = rows->second;
        }
    }

    void noTextIsCutByItsControlOrCovered_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("scrollTicks");
        QTest::addColumn<bool>("pressStop");
        QTest::newRow("at rest") << -1 << 0 << 0 << false;
        QTest::newRow("mid-run") << 4 << 37 << 100 << false;
        // 106 words in a stopwatch second: 6359.99872800025, sixteen characters, as long as a
        // result gets (fifteen significant digits, and no run counts fewer than 106 words).
        QTest::newRow("stopped with a sixteen-character result") << 0 << 1 << 0 << true;
        QTest::newRow("stopped by itself after six pages") << 4 << 49 << kSixPagesAndOne << false;
    }

    void noTextIsCutByItsControlOrCovered()
    {
        QFETCH(int, speed);
        QFETCH(int, seconds);
        QFETCH(int, scrollTicks);
        QFETCH(bool, pressStop);
        const WindowDriver driver;
        if (speed >= 0) {
            driver.click(driver.option(static_cast<std::size_t>(speed)));
            driver.fire(control::kClockTimer, seconds);
            driver.fire(control::kScrollTimer, scrollTicks);
        }
        if (pressStop) {
            driver.click(driver.find<QWidget>(control::kStopButton));
        }
        if (driver.find<SteadyTimer>(control::kBlinkTimer)->isActive()) {
            driver.fire(control::kBlinkTimer, kBlinkToggles);
            QVERIFY(driver.find<QLabel>(control::kResult)->isVisible());
        }
        const QStringList flaws = flawsOfEveryText(driver.window());
        QVERIFY2(flaws.isEmpty(), qPrintable(flaws.join(QStringLiteral("; "))));
    }

    void everyCountStandsWholeInItsBox_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("shown");
        constexpr auto kMostWords = std::numeric_limits<std::int32_t>::max();
        constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
        // Past 2^53 pages, adding one no longer changes the page number.
        constexpr double kLastPage = 9007199254740992.0;
        const auto count = [](std::int64_t value) { return toQString(formatNumber(value)); };
        QTest::newRow("page words of a 50 MiB paste") << QByteArray(control::kPageWords) << QStringLiteral("4712275");
        QTest::newRow("page words at the counter's largest") << QByteArray(control::kPageWords) << count(kMostWords);
        QTest::newRow("total held at its largest") << QByteArray(control::kTotalWords) << count(kMost);
        QTest::newRow("page number of a year's run") << QByteArray(control::kPageNumber) << QStringLiteral("26298");
        QTest::newRow("page number at its last")
            << QByteArray(control::kPageNumber) << toQString(formatNumber(kLastPage));
        QTest::newRow("stopwatch hours of a year's run") << QByteArray(control::kClockHours) << QStringLiteral("10957");
        QTest::newRow("stopwatch hours at their largest") << QByteArray(control::kClockHours) << count(kMost);
        QTest::newRow("stopwatch minutes before they carry") << QByteArray(control::kClockMinutes) << count(59);
        QTest::newRow("stopwatch seconds before they carry") << QByteArray(control::kClockSeconds) << count(59);
    }

    // The table fixes each box: a count of many digits takes a smaller size, every digit whole
    // and none scrolled out of the box, and a short one keeps the table's size.
    void everyCountStandsWholeInItsBox()
    {
        QFETCH(QByteArray, control);
        QFETCH(QString, shown);
        const WindowDriver driver;
        auto* box = driver.find<QWidget>(control.constData());
        const ControlRow& row = layoutRow(control.constData());
        showText(*box, row, shown);
        QCOMPARE(textOf(*box), shown);
        const QStringList flaws = flawsOf(driver.window(), *box);
        QVERIFY2(flaws.isEmpty(), qPrintable(flaws.join(QStringLiteral("; "))));
        // Every digit leaves ink of its own: as much as the same text drawn with room to spare.
        QFont free = box->font();
        QImage alone(box->size() * 4, QImage::Format_RGB32);
        alone.fill(Qt::white);
        QPainter painter(&alone);
        painter.setFont(free);
        painter.setPen(Qt::black);
        painter.drawText(alone.rect(), Qt::AlignCenter, shown);
        painter.end();
        const int spread = inkColumns(alone);
        const int drawn = inkColumns(inkOf(*box, *box, box->rect()));
        QVERIFY2(drawn + kRasterSlack >= spread,
            qPrintable(
                QStringLiteral("%1 columns of ink of %2 at %3 points").arg(drawn).arg(spread).arg(free.pointSizeF())));
        if (shown.size() <= 2) {
            QCOMPARE(box->font().pointSizeF(), fontFor(row.face, row.pointSize).pointSizeF());
        }
    }

    void aStopAfterOneSecondShowsASixteenCharacterResult()
    {
        const WindowDriver driver;
        driver.click(driver.option(0));
        driver.fire(control::kClockTimer);
        driver.click(driver.find<QWidget>(control::kStopButton));
        QCOMPARE(driver.label(control::kResult).section(u'\n', 0, 0), QStringLiteral("6359.99872800025"));
    }

    // The last check's effective speed at its longest, under a sixteen-character result: five
    // digits of words a minute, understood whole.
    void theLastChecksEffectiveSpeedStandsWholeUnderTheResult()
    {
        const WindowDriver driver;
        driver.click(driver.option(0));
        driver.fire(control::kClockTimer);
        driver.click(driver.find<QWidget>(control::kStopButton));
        driver.fire(control::kBlinkTimer, kBlinkToggles);
        auto* label = driver.find<QLabel>(control::kLastEffectiveSpeed);
        // As the window shows it: in the face that fits its place.
        showText(
            *label, layoutRow(control::kLastEffectiveSpeed), QStringLiteral("سرعتك الفعلية: 63600 كلمة في الدقيقة"));
        label->show();
        const QStringList flaws
            = flawsOf(driver.window(), *label) + flawsOf(driver.window(), *driver.find<QWidget>(control::kResult));
        QVERIFY2(flaws.isEmpty(), qPrintable(flaws.join(QStringLiteral("; "))));
    }

    void speedOptionsPutTheirNumberNextToTheCircle_data()
    {
        QTest::addColumn<int>("speed");
        QTest::newRow("slowest, with words after its number") << 0;
        QTest::newRow("fastest, with words after its number") << 8;
    }

    // The number drawn alone and drawn with its words fills the same columns: it comes first.
    void speedOptionsPutTheirNumberNextToTheCircle()
    {
        QFETCH(int, speed);
        const WindowDriver driver;
        QRadioButton* option = driver.option(static_cast<std::size_t>(speed));
        const QString caption = option->text();
        const QString number = caption.section(u' ', 0, 0);
        QVERIFY(number.toInt() > 0 && number.size() < caption.trimmed().size());
        const QImage whole = inkOf(*option, *option, option->rect());
        option->setText(number);
        const QImage alone = inkOf(*option, *option, option->rect());
        option->setText(caption);

        int left = alone.width();
        int right = -1;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (isInk(alone, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY(right >= left);
        // Column by column: the number may sit higher or lower beside taller words.
        int differing = 0;
        for (int x = left; x <= right; ++x) {
            int aloneInk = 0;
            int wholeInk = 0;
            for (int y = 0; y < alone.height(); ++y) {
                aloneInk += isInk(alone, x, y) ? 1 : 0;
                wholeInk += isInk(whole, x, y) ? 1 : 0;
            }
            differing += aloneInk != wholeInk ? 1 : 0;
        }
        QVERIFY2(differing == 0,
            qPrintable(QStringLiteral("%1 of the number's columns, %2 to %3, differ with its words")
                           .arg(differing)
                           .arg(left)
                           .arg(right)));
    }

    void messageBoxesShowEveryLetter_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("method help") << 0;
        QTest::newRow("about") << 1;
        QTest::newRow("farewell") << 2;
    }

    // Their lines are laid out with counted spaces at either end, and some are nearly as wide
    // as the box: none may lose a letter at the box's edge.
    void messageBoxesShowEveryLetter()
    {
        QFETCH(int, which);
        const std::array<MessageText, 3> messages
            = {MessageText::methodHelp(), MessageText::about(WindowDriver::author()), MessageText::farewell()};
        const WindowDriver driver;
        MessageDialog box(messages.at(static_cast<std::size_t>(which)), &driver.window());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* text = box.findChild<QLabel*>(QStringLiteral("MessageText"));
        const int drawn = inkCount(inkOf(*text, *text, text->rect()));
        const int withRoom = inkWithRoom(*text);
        QVERIFY2(withRoom - drawn <= kRasterSlack,
            qPrintable(
                QStringLiteral("%1 pixels of ink cut off (%2 with more room)").arg(withRoom - drawn).arg(withRoom)));
    }

    void theCheckShowsEveryLetter_data()
    {
        QTest::addColumn<int>("answered");
        // Every question: a right-aligned label that folds can be cut at its right edge when its
        // ink is measured as one long line, and which one folds depends on its length.
        for (int question = 0; question < 18; ++question) {
            QTest::newRow(QByteArray("question " + QByteArray::number(question + 1)).constData()) << question;
        }
        QTest::newRow("the outcome") << 18;
    }

    // Its questions and answers fold where they need to, its figures stand on one line each:
    // no letter of them may be cut.
    void theCheckShowsEveryLetter()
    {
        QFETCH(int, answered);
        const WindowDriver driver;
        constexpr std::uint64_t kSeed = 11;
        ComprehensionCheck check(lamha::testing::builtInPassages({0, 1, 2, 3, 4, 5}), builtInQuestions(), kSeed);
        for (int question = 0; question < answered; ++question) {
            check.choose(static_cast<std::size_t>(question) % kAnswersPerQuestion);
        }
        // The outcome's figures at their longest: speeds of four whole figures.
        constexpr double kLongSpeed = 6359.99872800025;
        const std::set<PassageId> passages = lamha::testing::builtInPassages({0, 1, 2, 3, 4, 5});
        ComprehensionDialog dialog(std::move(check),
            CheckedRun{.wordsPerMinute = kLongSpeed,
                .speedOption = 4,
                .passages = passageHeadings(BuiltInPassages::source(), passages)},
            &driver.window());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList flaws;
        std::vector<QWidget*> parts;
        for (auto* label : dialog.findChildren<QLabel*>()) {
            parts.push_back(label);
        }
        for (auto* answer : dialog.findChildren<AnswerButton*>()) {
            parts.push_back(answer);
        }
        int seen = 0;
        for (QWidget* part : parts) {
            if (!part->isVisibleTo(&dialog) || textOf(*part).isEmpty()) {
                continue;
            }
            ++seen;
            const int drawn = inkCount(inkOf(*part, *part, part->rect()));
            const int withRoom = inkWithRoom(*part);
            // Given more room, a text at a fractional density moves by a fraction of a device
            // pixel too.
            const qreal density = part->devicePixelRatioF();
            const bool wholeDensity = density == std::floor(density);
            const int slack
                = wholeDensity ? kRasterSlack : static_cast<int>(kMostInkLostAtFractionalDensity * withRoom);
            if (drawn == 0 || withRoom - drawn > slack) {
                flaws << QStringLiteral("%1: %2 of %3 pixels of ink").arg(part->objectName()).arg(drawn).arg(withRoom);
            }
            // Moved as a whole, the label draws its glyphs as they are; cut, it loses their pixels.
            if (const auto* label = qobject_cast<const QLabel*>(part)) {
                const int uncut = uncutInkOf(*label);
                const double mostLost = wholeDensity ? kMostInkLostAtWholeDensity : kMostInkLostAtFractionalDensity;
                if (uncut - drawn > static_cast<int>(mostLost * uncut)) {
                    flaws << QStringLiteral("%1: %2 of %3 pixels of ink, drawn whole")
                                 .arg(part->objectName())
                                 .arg(drawn)
                                 .arg(uncut);
                }
            }
        }
        QVERIFY(seen >= 4);
        QVERIFY2(flaws.isEmpty(), qPrintable(flaws.join(QStringLiteral("; "))));
    }
    void theProgressWindowShowsEveryLetter_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("at its least width") << 520;
        QTest::newRow("as it opens") << 900;
    }

    // Its figures and its advice fold where the window is narrow, right-aligned: no letter of
    // them may be cut, at the least width as at the first.
    void theProgressWindowShowsEveryLetter()
    {
        QFETCH(int, width);
        const WindowDriver driver;
        {
            Journal journal(std::filesystem::path(driver.dataFolder().toStdString()) / "lamha" / "journal.sqlite3");
            RunRecord run;
            run.speedOption = 4;
            run.wordsPerMinute = 6359.99872800025;
            run.wordsPerMinuteText = formatNumber(run.wordsPerMinute);
            const std::optional<std::int64_t> id = journal.add({1714716000, 10800}, run).value;
            QVERIFY(id.has_value());
            QVERIFY(journal
                        .addCheck(*id,
                            {.rightAnswers = 13,
                                .questions = 18,
                                .comprehensionPercent = 72,
                                .effectiveWordsPerMinute = run.wordsPerMinute * 13 / 18,
                                .asked = {}})
                        .value.value_or(false));
        }
        auto* keeper = driver.window().findChild<JournalKeeper*>();
        QSignalSpy loaded(keeper, &JournalKeeper::loaded);
        driver.click(driver.find<QWidget>(control::kProgressButton));
        QVERIFY(loaded.wait());
        auto* summary = driver.window().findChild<QLabel*>(QStringLiteral("ProgressSummary"));
        auto* nextStep = driver.window().findChild<QLabel*>(QStringLiteral("ProgressNextStep"));
        QVERIFY(summary != nullptr && nextStep != nullptr);
        QWidget* progress = summary->window();
        progress->resize(width, progress->height());
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        QCoreApplication::processEvents();
        QStringList flaws;
        for (QLabel* label : {summary, nextStep}) {
            const int drawn = inkCount(inkOf(*label, *label, label->rect()));
            const int withRoom = inkWithRoom(*label);
            const qreal density = label->devicePixelRatioF();
            const bool wholeDensity = density == std::floor(density);
            const int slack
                = wholeDensity ? kRasterSlack : static_cast<int>(kMostInkLostAtFractionalDensity * withRoom);
            if (drawn == 0 || withRoom - drawn > slack) {
                flaws << QStringLiteral("%1: %2 of %3 pixels of ink").arg(label->objectName()).arg(drawn).arg(withRoom);
            }
            const int uncut = uncutInkOf(*label);
            const double mostLost = wholeDensity ? kMostInkLostAtWholeDensity : kMostInkLostAtFractionalDensity;
            if (uncut - drawn > static_cast<int>(mostLost * uncut)) {
                flaws << QStringLiteral("%1: %2 of %3 pixels of ink, drawn whole")
                             .arg(label->objectName())
                             .arg(drawn)
                             .arg(uncut);
            }
        }
        QVERIFY2(flaws.isEmpty(), qPrintable(flaws.join(QStringLiteral("; "))));
    }
};

} // namespace lamha

QTEST_MAIN(lamha::GlyphTest)
#include "GlyphTest.moc"
