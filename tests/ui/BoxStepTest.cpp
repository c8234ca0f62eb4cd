#include "ControlNames.h"
#include "RunFigures.h"
#include "WindowDriver.h"

#include <QBackingStore>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <cstring>
#include <vector>

namespace lamha {
namespace {

using testing::kHomePixels;
using testing::kTicksPerPage;
using testing::WindowDriver;

// Qt itself does not draw every glyph quite alike at two places of the same phase: a mark that
// falls half-way between two device pixels may be rounded up at one place and down at another,
// two pixels apart at 1.5 device pixels to the pixel. A picture that was stale or copied to the
// wrong place differs in thousands.
constexpr long long kRoundingPixels = 16;

// What the window shows: its pixels as last painted, in the image Qt paints the window into on
// the offscreen platform (whose own capture of a window gives only its first pixels at a density
// above 1). A move Qt makes itself is painted when the window next handles its updates, so those
// are handled first.
auto shownPixels(QWidget& window) -> QImage
{
    QApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    QPaintDevice* painted = window.backingStore()->paintDevice();
    if (painted == nullptr || painted->devType() != QInternal::Image) {
        return {};
    }
    return static_cast<QImage*>(painted)->copy().convertToFormat(QImage::Format_RGB32);
}

// The window drawn afresh, every control painting itself where it stands now.
auto freshDrawing(QWidget& window) -> QImage
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

auto differingPixels(const QImage& first, const QImage& second) -> long long
{
    if (first.size() != second.size()) {
        return static_cast<long long>(first.width()) * first.height();
    }
    long long differing = 0;
    const auto lineBytes = static_cast<std::size_t>(first.bytesPerLine());
    for (int y = 0; y < first.height(); ++y) {
        if (std::memcmp(first.constScanLine(y), second.constScanLine(y), lineBytes) == 0) {
            continue;
        }
        for (int x = 0; x < first.width(); ++x) {
            differing += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// Fusion, counting every frame, panel and scroll bar it draws.
class DrawingCount : public QProxyStyle {
public:
    DrawingCount() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    [[nodiscard]] auto drawings() const -> int { return drawings_; }

    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        ++drawings_;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        ++drawings_;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override
    {
        ++drawings_;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    mutable int drawings_ = 0;
};

} // namespace

// The reading box steps up one pixel a tick at any screen density these tests run at (see
// their registration): a whole number of device pixels or, at 1.25, 1.5 and 1.75 device pixels
// to the pixel, a fraction of one.
class BoxStepTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What each tick shows is what the window drawn afresh shows, with the box where the trainer
    // puts it: through the phases of the first ticks, after a word typed into the box mid-page,
    // and over the page's end back at the top with the next passage.
    void everyTickShowsWhatAFreshDrawingShows()
    {
        const WindowDriver driver;
        TrainerWindow& window = driver.window();
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        driver.click(driver.option(8));
        constexpr int kTypedAtTick = 120;
        const std::vector<int> looked = {1, 2, 3, 4, 5, 6, 7, 8, 9, 40, 41, 42, 43, kTypedAtTick, kTypedAtTick + 1,
            kTypedAtTick + 2, kTypedAtTick + 3, kTicksPerPage - 2, kTicksPerPage - 1, kTicksPerPage, kTicksPerPage + 1,
            kTicksPerPage + 2};
        int ticks = 0;
        for (const int tick : looked) {
            driver.fire(control::kScrollTimer, tick - ticks);
            ticks = tick;
            if (tick == kTypedAtTick) {
                // At the end of the text, in the lines still to be seen.
                box->setFocus();
                box->moveCursor(QTextCursor::End);
                WindowDriver::type(box, QStringLiteral(" قرأ"));
            }
            QCOMPARE(box->y(), kHomePixels - tick % kTicksPerPage);
            const QImage shown = shownPixels(window);
            QVERIFY2(differingPixels(shown, freshDrawing(window)) <= kRoundingPixels,
                qPrintable(QStringLiteral("tick %1 at %2 device pixels to the pixel")
                               .arg(tick)
                               .arg(window.devicePixelRatioF())));
        }
    }

    // A tick moves pixels: within a page it has the box's frame and scroll bar drawn anew only
    // in the first ticks, one for each phase a place can have against the device pixels (at
    // most four), and never again while the box holds the same text. Drawing the box anew at
    // every tick is what makes a fractional density slow.
    void aTickDrawsNothingOfTheBoxAnew()
    {
        DrawingCount style;
        const WindowDriver driver;
        auto* box = driver.find<QPlainTextEdit>(control::kReadingBox);
        box->setStyle(&style);
        box->verticalScrollBar()->setStyle(&style);
        driver.click(driver.option(8));
        constexpr int kPhases = 4;
        driver.fire(control::kScrollTimer, kPhases);
        QApplication::sendPostedEvents(&driver.window(), QEvent::UpdateRequest);
        const int before = style.drawings();
        constexpr int kTicks = 100;
        for (int tick = 0; tick < kTicks; ++tick) {
            driver.fire(control::kScrollTimer);
            QApplication::sendPostedEvents(&driver.window(), QEvent::UpdateRequest);
        }
        QCOMPARE(style.drawings() - before, 0);
        QCOMPARE(box->y(), kHomePixels - kPhases - kTicks);
        // The count does see the box drawn anew.
        box->verticalScrollBar()->repaint();
        QVERIFY(style.drawings() > before);
    }
};

} // namespace lamha

QTEST_MAIN(lamha::BoxStepTest)
#include "BoxStepTest.moc"
