#include "ControlNames.h"
#include "WindowDriver.h"

#include <QBackingStore>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace lamha {
namespace {

using testing::WindowDriver;

// The window's pixels as last painted, in the image Qt paints it into on the offscreen platform.
auto shownPixels(QWidget& window) -> QImage
{
    QApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    QPaintDevice* painted = window.backingStore()->paintDevice();
    if (painted == nullptr || painted->devType() != QInternal::Image) {
        return {};
    }
    return static_cast<QImage*>(painted)->copy().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The framed labels' border at the screen density these tests run at (see their registration).
class FramedLabelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The page number's border is black out to the label's edge, a pixel's width rounded to
    // device pixels on every side: every device pixel the label fills, to the last, is the
    // border's there. At 1.5 device pixels to the pixel, where the label ends half-way through
    // a device pixel, a border of one pixel drawn as a line left that last pixel grey. (A pixel
    // the label covers only in part, Qt blends with the window behind: not the label's own.)
    void thePageNumbersBorderIsBlackToItsEdge()
    {
        const WindowDriver driver;
        auto* label = driver.find<QLabel>(control::kPageNumber);
        // The device pixels the label fills, found with it filled black for a moment. (It draws
        // no background of its own: the dark field under the number is the window's picture.)
        const QImage before = shownPixels(driver.window());
        const QPalette palette = label->palette();
        QPalette black = palette;
        black.setColor(QPalette::Window, Qt::black);
        label->setPalette(black);
        label->setAutoFillBackground(true);
        label->repaint();
        const QImage filled = shownPixels(driver.window());
        label->setAutoFillBackground(false);
        label->setPalette(palette);
        label->repaint();
        const QImage shown = shownPixels(driver.window());
        QVERIFY(!shown.isNull() && shown.size() == filled.size());

        const qreal ratio = driver.window().devicePixelRatioF();
        // Scanned along a row and a column a fifth of the way in, clear of the number itself.
        constexpr qreal kClearOfTheNumber = 0.2;
        const QRectF place(QRectF(label->geometry()).topLeft() * ratio, QRectF(label->geometry()).size() * ratio);
        const QPoint clear = (place.topLeft() + QPointF(place.width(), place.height()) * kClearOfTheNumber).toPoint();
        const auto isFilled = [&filled](int x, int y) { return filled.pixel(x, y) == qRgb(0, 0, 0); };
        QRect solid(clear, QSize(1, 1));
        while (isFilled(solid.left() - 1, clear.y())) {
            solid.setLeft(solid.left() - 1);
        }
        while (isFilled(solid.right() + 1, clear.y())) {
            solid.setRight(solid.right() + 1);
        }
        while (isFilled(clear.x(), solid.top() - 1)) {
            solid.setTop(solid.top() - 1);
        }
        while (isFilled(clear.x(), solid.bottom() + 1)) {
            solid.setBottom(solid.bottom() + 1);
        }
        QVERIFY(solid.width() > 2 && solid.height() > 2);
        const int width = std::max(1, static_cast<int>(std::lround(ratio)));
        for (int y = solid.top(); y <= solid.bottom(); ++y) {
            for (int x = solid.left(); x <= solid.right(); ++x) {
                const bool onBorder = x < solid.left() + width || x > solid.right() - width || y < solid.top() + width
                    || y > solid.bottom() - width;
                if (onBorder) {
                    QVERIFY2(shown.pixel(x, y) == qRgb(0, 0, 0),
                        qPrintable(QStringLiteral("%1 at device pixel %2, %3 at %4 device pixels to the pixel")
                                       .arg(QColor(shown.pixel(x, y)).name())
                                       .arg(x)
                                       .arg(y)
                                       .arg(ratio)));
                }
            }
        }
        // Inside the border, what lies under the label: the border is as wide as said.
        QCOMPARE(shown.pixel(solid.left() + width, clear.y()), before.pixel(solid.left() + width, clear.y()));
        QVERIFY(shown.pixel(solid.left() + width, clear.y()) != qRgb(0, 0, 0));
        QVERIFY(shown.pixel(solid.right() - width, clear.y()) != qRgb(0, 0, 0));
    }
};

} // namespace lamha

QTEST_MAIN(lamha::FramedLabelTest)
#include "FramedLabelTest.moc"
