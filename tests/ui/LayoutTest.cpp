/*
 * Checks the form as drawn: text against the picture behind it, text against the room its control
 * has, and controls against each other. Most tests walk the rows of formLayout() and look up each
 * row's live widget by name in a window that WindowDriver runs, so the table says what to expect
 * and the widget what came out. The pixel tests render a widget's ink without its background and
 * compare it, point by point, with what lies beneath. The colour sums come from Pixels.h.
 */
#include "Faces.h"
#include "FormLayout.h"
#include "Pixels.h"
#include "Twips.h"
#include "WindowDriver.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QTest>

#include <cmath>

namespace lamha {
namespace {

using testing::colourDistance;
using testing::contrastRatio;
using testing::relativeLuminance;
using testing::WindowDriver;

constexpr double kLeastContrast = 4.5; // WCAG AA for ordinary text

// Draws the form's SVG into an 800 by 600 image. Callers look up widget coordinates in it without
// scaling, so they rely on the form being laid out at this same size.
auto renderedBackground() -> QImage
{
    QImage picture(800, 600, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(formLook().background);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

// The worst contrast between a label's text colour and the picture under the pixels its text
// covers; the picture shows through labels, which are transparent.
auto worstContrastUnder(QLabel& label, const QImage& background) -> double
{
    // DrawChildren alone leaves out the label's own window background, so what the image holds
    // afterwards is ink on transparency and any pixel with alpha above 0 was drawn.
    QImage ink(label.size(), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    label.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    ink = ink.convertToFormat(QImage::Format_ARGB32);
    const QColor text = label.palette().color(label.foregroundRole());
    // Stays infinite when no text pixel lies over the picture, and so passes any lower bound;
    // otherwise the least readable pixel decides.
    double worst = std::numeric_limits<double>::infinity();
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            // Only the text: not a border, which is drawn in the frame colour.
            const QColor pixel = QColor::fromRgba(ink.pixel(x, y));
            // Each channel may be off by up to 7, which admits the slightly altered colours that
            // rounding gives to half-transparent edge pixels.
            const bool textInk = pixel.alpha() > 0 && std::abs(pixel.red() - text.red()) < 8
                && std::abs(pixel.green() - text.green()) < 8 && std::abs(pixel.blue() - text.blue()) < 8;
            if (!textInk) {
                continue;
            }
            // pos() counts from the label's parent, so this is a place in the picture only for
            // labels that stand directly on the form; the caller skips rows with a parent.
            const QPoint where = label.pos() + QPoint(x, y);
            if (background.rect().contains(where)) {
                worst = std::min(worst, contrastRatio(text, QColor::fromRgb(background.pixel(where))));
            }
        }
    }
    return worst;
}

// The greatest colourDistance still taken for background: 16 is a tint, 17 is drawing. It is
// applied both to the held control's ink and to the frame beneath it.
constexpr int kBackgroundTint = 16;
// Darker than this is the picture's box under the page number; its paper is far lighter.
constexpr double kDarkBox = 0.05;

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The faces are those the configuration of this run asks for.
    void initTestCase() { testing::verifyFaces(); }

    // The steps before the loop fill the labels first: a speed is chosen, the clock ticks 75
    // times, and Stop puts up the result.
    void labelsStandOutFromThePictureBehindThem()
    {
        const WindowDriver driver;
        const QImage background = renderedBackground();
        driver.click(driver.option(0));
        driver.fire(control::kClockTimer, 75);
        driver.click(driver.find<QWidget>(control::kStopButton)); // the two-line result
        for (const ControlRow& entry : formLayout()) {
            auto* label = driver.window().findChild<QLabel*>(QString::fromLatin1(entry.name));
            if (label == nullptr || entry.parent != nullptr || !label->isVisible()) {
                continue;
            }
            const double worst = worstContrastUnder(*label, background);
            QVERIFY2(worst >= kLeastContrast,
                qPrintable(QStringLiteral("%1: %2:1").arg(QString::fromLatin1(entry.name)).arg(worst)));
        }
    }

    // The picture has a dark box for the page number: it fills the number's bordered place
    // exactly, so that the label's border is the box's edge, at every density alike.
    void thePageNumberStandsOnThePicturesDarkBox()
    {
        const QImage background = renderedBackground();
        const QRect place = pixels(layoutRow(control::kPageNumber).place);
        // One pixel wider on each side, so the loop sees the place itself and a ring around it. A
        // box one pixel too small shows up as light pixels inside, one too large as dark pixels in
        // the ring.
        const QRect around = place.adjusted(-1, -1, 1, 1);
        int lightInside = 0;
        int darkAround = 0;
        // QRect::bottom() and right() name the last row and column inside the rectangle, hence <=
        // in both loops.
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const bool dark = relativeLuminance(QColor::fromRgb(background.pixel(x, y))) < kDarkBox;
                if (place.contains(x, y)) {
                    lightInside += dark ? 0 : 1;
                } else {
                    darkAround += dark ? 1 : 0;
                }
            }
        }
        QVERIFY2(lightInside == 0 && darkAround == 0,
            qPrintable(QStringLiteral("%1 light pixels inside the page number's place, %2 dark ones around it")
                           .arg(lightInside)
                           .arg(darkAround)));
    }

    // Each kind of control spends its space differently, so each has its own sum of text plus what
    // is drawn beside it. Measuring uses the widget's own font, so the result follows the faces in
    // use.
    void everyTextFitsItsControl()
    {
        const WindowDriver driver;
        driver.click(driver.option(8));
        for (const ControlRow& entry : formLayout()) {
            auto* widget = driver.window().findChild<QWidget*>(QString::fromLatin1(entry.name));
            const auto* shownLabel = qobject_cast<QLabel*>(widget);
            // A label is judged by the text it shows now, which may differ from its row's; the
            // other kinds are judged by the row's text. Empty ones have nothing to fit.
            if (widget == nullptr || (shownLabel != nullptr ? shownLabel->text() : entry.text).isEmpty()) {
                continue;
            }
            const QFontMetrics metrics(widget->font());
            const QString name = QString::fromLatin1(entry.name);
            if (auto* option = qobject_cast<QRadioButton*>(widget)) {
                // The style decides how wide the circle is and how far the words stand from it, so
                // both are asked of the option's own style.
                const int indicator = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option)
                    + option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
                QVERIFY2(indicator + metrics.horizontalAdvance(entry.text) <= option->width(), qPrintable(name));
                QVERIFY2(metrics.tightBoundingRect(entry.text).height() <= option->height(), qPrintable(name));
            } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
                constexpr int kTitleMargins = 16;
                QVERIFY2(metrics.horizontalAdvance(entry.text) + kTitleMargins <= frame->width(), qPrintable(name));
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                // Each line's letters, not the face's whole line height, must fit its share.
                const QStringList lines = label->text().split(u'\n');
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
                for (const QString& line : lines) {
                    // The height is shared equally in whole pixels: a label 41 high with two lines
                    // allows 20 for each.
                    QVERIFY2(
                        metrics.tightBoundingRect(line).height() <= label->height() / lines.size(), qPrintable(name));
                }
            } else if (auto* button = qobject_cast<QToolButton*>(widget)) {
                constexpr int kPadding = 4;
                // The picture's height and the text's are added, as for words standing under an
                // icon; a button without an icon needs room for its words and the padding only.
                const int picture = button->icon().isNull() ? 0 : button->iconSize().height();
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(name));
                QVERIFY2(picture + metrics.tightBoundingRect(entry.text).height() + kPadding <= button->height(),
                    qPrintable(name));
            }
        }
    }

    // A description is required in every case. The name may come from the row's text, a label's
    // live text, an explicit accessible name, or the row's shows flag.
    void everyControlTellsAssistiveTechnologyWhatItIs()
    {
        const WindowDriver driver;
        for (const ControlRow& entry : formLayout()) {
            auto* widget = driver.window().findChild<QWidget*>(QString::fromLatin1(entry.name));
            if (widget == nullptr || entry.visibility == Visibility::NeverShown) {
                continue;
            }
            QVERIFY2(!widget->accessibleDescription().isEmpty(), entry.name);
            const auto* label = qobject_cast<QLabel*>(widget);
            const bool saysItself = !entry.text.isEmpty() || (label != nullptr && !label->text().isEmpty());
            QVERIFY2(saysItself || !widget->accessibleName().isEmpty() || entry.shows, entry.name);
        }
    }

    // A frame's line and title keep clear of what the controls it holds draw: under the ink of
    // an option (its circle and its words) or of a label, the frame itself draws nothing but its
    // background, which the style tints by a shade or two; its line is far darker. (A label may
    // reach the frame's edge, as the clock's units do; only its letters count.)
    void framesDrawNothingUnderWhatTheyHold()
    {
        const WindowDriver driver;
        QStringList crossed;
        for (auto* frame : driver.window().findChildren<QGroupBox*>()) {
            const qreal density = frame->devicePixelRatioF();
            // Works in device pixels so that scaled screens are tested as drawn: a frame 101 wide
            // at density 1.25 gives an image 126 wide.
            QImage drawn((QSizeF(frame->size()) * density).toSize(), QImage::Format_RGB32);
            drawn.setDevicePixelRatio(density);
            // Without DrawChildren the frame paints only itself; with them, the held controls' own
            // ink would count as the frame's.
            frame->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            const QRgb background = frame->palette().color(QPalette::Window).rgb();
            // Direct children are enough: rendering one with DrawChildren brings in whatever it
            // holds in turn.
            for (auto* held : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                QImage ink((QSizeF(held->size()) * density).toSize(), QImage::Format_ARGB32);
                ink.setDevicePixelRatio(density);
                ink.fill(Qt::transparent);
                held->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
                const QRgb heldBackground = held->palette().color(QPalette::Window).rgb();
                // Scaled like the images, so that adding an ink pixel's position gives the pixel
                // of the frame beneath it.
                const QPoint corner = (QPointF(held->pos()) * density).toPoint();
                int marked = 0;
                for (int y = 0; y < ink.height(); ++y) {
                    for (int x = 0; x < ink.width(); ++x) {
                        const QRgb pixel = ink.pixel(x, y);
                        const bool inked = qAlpha(pixel) > 0 && colourDistance(pixel, heldBackground) > kBackgroundTint;
                        const QPoint under = corner + QPoint(x, y);
                        // A held control may reach beyond the frame; pixels out there have nothing
                        // of the frame under them.
                        if (inked && drawn.rect().contains(under)
                            && colourDistance(drawn.pixel(under), background) > kBackgroundTint) {
                            ++marked;
                        }
                    }
                }
                // Collected rather than failed at once, so that one run names each frame and
                // control that cross.
                if (marked != 0) {
                    crossed << QStringLiteral("%1 draws %2 pixels under the ink of %3")
                                   .arg(frame->objectName())
                                   .arg(marked)
                                   .arg(held->objectName());
                }
            }
        }
        QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(QStringLiteral("; "))));
    }

    void controlsDoNotOverlapUnlessTheLayoutSaysSo()
    {
        const WindowDriver driver;
        const std::vector<ControlRow>& rows = formLayout();
        for (std::size_t first = 0; first < rows.size(); ++first) {
            // Starting after first visits each pair once and never compares a control with itself.
            for (std::size_t second = first + 1; second < rows.size(); ++second) {
                const ControlRow& one = rows[first];
                const ControlRow& other = rows[second];
                // Geometry counts from the parent, so only rows with the same parent can be
                // compared. qstrcmp takes null names: two nulls are equal, a null and a name are
                // not.
                if (one.kind == ControlKind::Timer || other.kind == ControlKind::Timer
                    || one.visibility == Visibility::NeverShown || other.visibility == Visibility::NeverShown
                    || qstrcmp(one.parent, other.parent) != 0) {
                    continue;
                }
                // The table's places decide which overlaps are meant; only pairs kept apart there
                // must also be apart as live widgets.
                if (pixels(one.place).intersects(pixels(other.place))) {
                    continue; // drawn that way
                }
                const QRect a = driver.find<QWidget>(one.name)->geometry();
                const QRect b = driver.find<QWidget>(other.name)->geometry();
                QVERIFY2(!a.intersects(b),
                    qPrintable(
                        QString::fromLatin1(one.name) + QStringLiteral(" and ") + QString::fromLatin1(other.name)));
            }
        }
    }
};

} // namespace lamha

// Supplies main() with a QApplication, which widgets need; the moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(lamha::LayoutTest)
#include "LayoutTest.moc"
