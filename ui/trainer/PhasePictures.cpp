#include "PhasePictures.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <QtMath>

#include <cmath>
#include <utility>

namespace lamha {
namespace {

// A ratio from the screen's dots per inch or from QT_SCALE_FACTOR is a double such as 1.25; a
// multiple of it this close to a whole number is whole.
constexpr qreal kWholeTolerance = 1e-6;

auto positiveRemainder(int value, int divisor) -> int
{
    return ((value % divisor) + divisor) % divisor;
}

// Has the window draw and show at once whatever waits to be drawn.
void drawWaitingUpdates(QWidget& window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

// While a move is shown, every part of the widget paints each pixel Qt asks of it from the
// picture, so Qt need not fill the parts' backgrounds first. Parts that say so themselves are
// left as they are.
class OpaqueWhileCopying {
public:
    explicit OpaqueWhileCopying(QWidget& widget)
    {
        mark(widget);
        for (QWidget* part : widget.findChildren<QWidget*>()) {
            mark(*part);
        }
    }
    OpaqueWhileCopying(const OpaqueWhileCopying&) = delete;
    OpaqueWhileCopying(OpaqueWhileCopying&&) = delete;
    auto operator=(const OpaqueWhileCopying&) -> OpaqueWhileCopying& = delete;
    auto operator=(OpaqueWhileCopying&&) -> OpaqueWhileCopying& = delete;
    ~OpaqueWhileCopying()
    {
        for (QWidget* part : marked_) {
            part->setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
    }

private:
    void mark(QWidget& part)
    {
        if (!part.testAttribute(Qt::WA_OpaquePaintEvent)) {
            part.setAttribute(Qt::WA_OpaquePaintEvent, true);
            marked_.push_back(&part);
        }
    }

    std::vector<QWidget*> marked_;
};

} // namespace

PhasePictures::PhasePictures(QWidget& widget) : QObject(&widget), widget_(widget)
{
    watch(widget_, Watching::Start);
}

auto PhasePictures::period(qreal ratio) -> int
{
    for (int pixels = 1; pixels <= kLongestPeriod; ++pixels) {
        const qreal devicePixels = pixels * ratio;
        if (std::abs(devicePixels - std::round(devicePixels)) < kWholeTolerance) {
            return pixels;
        }
    }
    return 0;
}

void PhasePictures::move(QPoint place)
{
    const qreal ratio = widget_.devicePixelRatioF();
    const int pixels = period(ratio);
    QWidget* const parent = widget_.parentWidget();
    if (pixels <= 1 || parent == nullptr || !widget_.isVisible()) {
        pictures_.clear();
        widget_.move(place);
        return;
    }
    if (ratio != ratio_) {
        pictures_.clear();
        ratio_ = ratio;
    }
    QWidget& window = *widget_.window();
    // What already waits to be drawn is drawn now, by the widgets themselves, and so is no part
    // of the move: the move's own drawing below is all of the moved widget and nothing else.
    drawWaitingUpdates(window);
    const QPoint inWindow = parent->mapTo(&window, place);
    copying_ = &pictureAt({positiveRemainder(inWindow.x(), pixels), positiveRemainder(inWindow.y(), pixels)}, ratio);
    {
        const OpaqueWhileCopying opaque(widget_);
        widget_.move(place);
        drawWaitingUpdates(window);
    }
    copying_ = nullptr;
}

auto PhasePictures::eventFilter(QObject* watched, QEvent* event) -> bool
{
    switch (event->type()) {
    case QEvent::ChildAdded: watch(*static_cast<QChildEvent*>(event)->child(), Watching::Start); return false;
    case QEvent::ChildRemoved: watch(*static_cast<QChildEvent*>(event)->child(), Watching::Stop); return false;
    case QEvent::Paint:
        if (drawingPicture_) {
            return false;
        }
        if (copying_ == nullptr) {
            pictures_.clear();
            return false;
        }
        copy(*static_cast<QWidget*>(watched), *copying_);
        return true;
    default: return false;
    }
}

// A window inside the widget (its context menu) is drawn on its own, never as part of a move.
void PhasePictures::watch(QObject& object, Watching watching)
{
    if (!object.isWidgetType() || static_cast<QWidget&>(object).isWindow()) {
        return;
    }
    if (watching == Watching::Start) {
        object.installEventFilter(this);
    } else {
        object.removeEventFilter(this);
    }
    for (QObject* child : object.children()) {
        watch(*child, watching);
    }
}

auto PhasePictures::pictureAt(QPoint phase, qreal ratio) -> const Picture&
{
    for (const Picture& picture : pictures_) {
        if (picture.phase == phase) {
            return picture;
        }
    }
    const QSize pixels = widget_.size() + QSize(phase.x(), phase.y());
    QImage image(qCeil(pixels.width() * ratio), qCeil(pixels.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Clear where the widget draws nothing, so that a copy leaves those pixels as they are.
    image.fill(Qt::transparent);
    drawingPicture_ = true;
    widget_.render(&image, phase, QRegion(), QWidget::DrawChildren);
    drawingPicture_ = false;
    // From here on the picture is copied in device pixels.
    image.setDevicePixelRatio(1);
    pictures_.push_back({phase, std::move(image)});
    return pictures_.back();
}

// Each part copies from the one picture of the whole widget what Qt asks it to paint, so that
// every pixel comes from the same picture whichever part it lies in. The copy is made in device
// pixels, rectangle by rectangle of what is asked, where the picture's corner falls on a whole
// device pixel: a plain copy, not a scaling.
void PhasePictures::copy(QWidget& part, const Picture& picture) const
{
    QPainter painter(&part);
    const QTransform toDevice = painter.deviceTransform();
    const QPointF corner = toDevice.map(QPointF(-part.mapTo(&widget_, QPoint()) - picture.phase));
    const QPoint offset(qRound(corner.x()), qRound(corner.y()));
    QRegion asked = painter.paintEngine()->systemClip();
    if (asked.isEmpty()) {
        asked = QRect(offset, picture.image.size());
    }
    painter.setWorldTransform(toDevice.inverted());
    for (const QRect& rectangle : asked) {
        // One rectangle at a time, Qt's plain copy; across the whole region at once, its slow path.
        painter.setClipRect(rectangle);
        painter.drawImage(rectangle.topLeft(), picture.image, rectangle.translated(-offset));
    }
}

} // namespace lamha
