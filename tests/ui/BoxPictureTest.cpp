#include "ControlNames.h"
#include "ReadingBox.h"
#include "RunFigures.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>

#include <X11/Xlib.h>

namespace lamha {
namespace {

using testing::kHomePixels;
using testing::kTicksPerPage;
using testing::WindowDriver;

// The window the box's picture stands in while it steps, inside the trainer's window.
auto pictureWindow(const QWidget& window) -> QWindow*
{
    return window.windowHandle()->findChild<QWindow*>();
}

// What the X server shows of the window: its own pixels and its child windows'.
auto screenPixels(QWidget& window) -> QImage
{
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the X server shows a window, in device pixels of its parent.
auto nativePlace(const QWindow& window) -> QPoint
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ::Window root = 0;
    int left = 0;
    int top = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(x11->display(), window.winId(), &root, &left, &top, &width, &height, &border, &depth);
    return {left, top};
}

// The window drawn afresh, with the box drawn as it is at rest where its picture's window stands.
auto freshDrawing(QWidget& window, ReadingBox& box) -> QImage
{
    QImage drawing = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QWindow* picture = pictureWindow(window);
    if (picture == nullptr || !picture->isVisible()) {
        return drawing;
    }
    QImage rest = box.grab().toImage();
    rest.setDevicePixelRatio(1);
    drawing.setDevicePixelRatio(1);
    QPainter painter(&drawing);
    painter.drawImage(nativePlace(*picture), rest);
    return drawing;
}

auto differingPixels(const QImage& first, const QImage& second) -> long long
{
    if (first.size() != second.size()) {
        return static_cast<long long>(first.width()) * first.height();
    }
    long long differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            differing += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// Starts a run at the fastest speed, whose ticks the test then fires itself.
void startRun(const WindowDriver& driver)
{
    driver.click(driver.option(8));
    driver.find<SteadyTimer>(control::kScrollTimer)->stop();
}

} // namespace

// The reading box scrolled by a run at a fractional screen density, on a real X server (see the
// test's registration): a picture of it steps in a native window of its own, and the box itself
// is back in its place, as it was, whenever it is more than a picture.
class BoxPictureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // While the picture steps, the box is still shown, where assistive technology reads its text
    // and Tab reaches it, and the screen shows the picture where the trainer puts the box: at
    // each phase of the first ticks, and with the next passage after the page's end.
    void thePictureStepsWhereTheTrainerPutsTheBox()
    {
        const WindowDriver driver;
        TrainerWindow& window = driver.window();
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        startRun(driver);
        int ticks = 0;
        for (const int tick : {1, 2, 3, 4, 5, kTicksPerPage - 1, kTicksPerPage + 1, kTicksPerPage + 2}) {
            driver.fire(control::kScrollTimer, tick - ticks);
            ticks = tick;
            const QString at = QStringLiteral("tick %1 at %2").arg(tick).arg(window.devicePixelRatioF());
            QVERIFY2(box->shownPlace() != box->pos(), qPrintable(at));
            QCOMPARE(box->shownPlace().y(), kHomePixels - tick % kTicksPerPage);
            QWindow* picture = pictureWindow(window);
            QVERIFY(picture != nullptr && picture->isVisible());
            // Shown for the first time, the picture's window is drawn once the X server has
            // mapped it (until then it shows the window's pixels beneath, the box a step before).
            QTRY_VERIFY(picture->isExposed());
            // Where the X server has it, to the nearest device pixel.
            const QPointF due = QPointF(box->shownPlace()) * window.devicePixelRatioF();
            const QPoint native = nativePlace(*picture);
            QVERIFY2(std::abs(native.x() - due.x()) <= 0.5 && std::abs(native.y() - due.y()) <= 0.5, qPrintable(at));
            QVERIFY(box->isVisible());
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
            QVERIFY(!reader->state().invisible);
            QCOMPARE(reader->textInterface()->text(0, reader->textInterface()->characterCount()), box->toPlainText());
            // The picture of a new page is drawn once the page is laid out, when the event loop
            // next runs; a loaded machine may run it a while after the tick.
            QTRY_VERIFY2(differingPixels(screenPixels(window), freshDrawing(window, *box)) == 0, qPrintable(at));
        }
    }

    // A click on the picture is a click on the box: the box stands in the picture's place and
    // takes the focus, with the caret where the click was; the run goes on, the box moving
    // itself. Once the focus has gone, the next step is the picture's again.
    void aClickOnThePictureIsOneOnTheBox()
    {
        const WindowDriver driver;
        TrainerWindow& window = driver.window();
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        startRun(driver);
        constexpr int kTicks = 40;
        driver.fire(control::kScrollTimer, kTicks);
        QWindow* picture = pictureWindow(window);
        QVERIFY(picture != nullptr && picture->isVisible());
        const QPoint place = box->shownPlace();
        const QPoint clicked(box->width() / 2, box->height() / 2);
        QTest::mouseClick(picture, Qt::LeftButton, {}, clicked);
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(!picture->isVisible());
        QCOMPARE(box->pos(), place);
        QCOMPARE(box->shownPlace(), place);
        const QPoint inText = box->viewport()->mapFrom(box, clicked);
        QCOMPARE(box->textCursor().position(), box->cursorForPosition(inText).position());

        driver.fire(control::kScrollTimer);
        QCOMPARE(box->pos(), place - QPoint(0, 1));
        driver.find<QWidget>(control::kStopButton)->setFocus(Qt::TabFocusReason);
        driver.fire(control::kScrollTimer);
        QVERIFY(picture->isVisible());
        QCOMPARE(box->shownPlace(), place - QPoint(0, 2));
    }

    // Tab reaches the box while its picture steps: the box stands in the picture's place.
    void tabReachesTheBox()
    {
        const WindowDriver driver;
        TrainerWindow& window = driver.window();
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        startRun(driver);
        driver.fire(control::kScrollTimer, 3);
        QVERIFY(box->shownPlace() != box->pos());
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->pos(), QPoint(box->x(), kHomePixels - 3));
        QVERIFY(!pictureWindow(window)->isVisible());
    }

    // A right click on the picture opens the box's own menu, there.
    void aRightClickOpensTheBoxsMenu()
    {
        const WindowDriver driver;
        TrainerWindow& window = driver.window();
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        startRun(driver);
        driver.fire(control::kScrollTimer, 7);
        QTest::mousePress(pictureWindow(window), Qt::RightButton, {}, QPoint(box->width() / 2, box->height() / 3));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        QVERIFY(box->hasFocus());
        QApplication::activePopupWidget()->close();
    }

    // After the run the box is at home, itself, and takes what is typed.
    void theStoppedRunLeavesTheBoxEditableAtHome()
    {
        const WindowDriver driver;
        TrainerWindow& window = driver.window();
        auto* box = driver.find<ReadingBox>(control::kReadingBox);
        startRun(driver);
        driver.fire(control::kScrollTimer, 11);
        QVERIFY(box->shownPlace() != box->pos());
        driver.click(driver.find<QWidget>(control::kStopButton));
        QCOMPARE(box->pos(), QPoint(box->x(), kHomePixels));
        QCOMPARE(box->shownPlace(), box->pos());
        QVERIFY(!pictureWindow(window)->isVisible());
        box->setFocus(Qt::MouseFocusReason);
        box->moveCursor(QTextCursor::End);
        WindowDriver::type(box, QStringLiteral(" قرأ"));
        QVERIFY(box->toPlainText().endsWith(QStringLiteral(" قرأ")));
        const QImage screen = screenPixels(window);
        const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(differingPixels(screen, fresh), 0);
    }
};

} // namespace lamha

QTEST_MAIN(lamha::BoxPictureTest)
#include "BoxPictureTest.moc"
