#include "PictureSteps.h"

#include "BoxPicture.h"
#include "PhasePictures.h"

#include <QApplication>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtMath>

namespace lamha {
namespace {

// Whether the window system moves native child windows by copying their pixels, as X does.
// Elsewhere (offscreen, Wayland, where a child window is a surface synchronised with its
// parent) the box steps as a widget. Asked on every tick; the platform is the program's for good.
auto childWindowsMove() -> bool
{
    static const bool moves = QGuiApplication::platformName() == QStringLiteral("xcb");
    return moves;
}

// Has the window draw and show at once whatever waits to be drawn.
void drawWaitingUpdates(QWidget& window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

} // namespace

PictureSteps::PictureSteps(QPlainTextEdit& box) : QObject(&box), box_(box), phases_(new PhasePictures(box))
{
    box_.installEventFilter(this);
    redraw_.setSingleShot(true);
    redraw_.setInterval(0);
    connect(&redraw_, &QTimer::timeout, this, [this] {
        if (lifted_ && stale_ && picture_ != nullptr) {
            drawPicture();
        }
    });
    // Whatever the box would draw anew (a new text, a scroll, a selection) the picture shows too.
    // Out of sight, the box asks for no drawing itself: its changes are watched instead.
    connect(&box_, &QPlainTextEdit::updateRequest, this, &PictureSteps::pictureStale);
    watchDocument();
    connect(&box_, &QPlainTextEdit::selectionChanged, this, &PictureSteps::pictureStale);
    connect(box_.verticalScrollBar(), &QScrollBar::valueChanged, this, &PictureSteps::pictureStale);
    connect(box_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &PictureSteps::pictureStale);
}

// The document's own signal: the box may hold its own back while it sets a new text.
void PictureSteps::watchDocument()
{
    disconnect(documentChanges_);
    documentChanges_ = connect(box_.document(), &QTextDocument::contentsChanged, this, &PictureSteps::pictureStale);
    pictureStale();
}

PictureSteps::~PictureSteps()
{
    delete picture_;
}

auto PictureSteps::shownPlace() const -> QPoint
{
    return lifted_ ? place_ : box_.pos();
}

auto PictureSteps::canLift(Motion motion) const -> bool
{
    return motion == Motion::Scrolling && PhasePictures::period(box_.devicePixelRatioF()) > 1 && box_.isVisible()
        && !box_.hasFocus() && box_.parentWidget() != nullptr && box_.window()->windowHandle() != nullptr
        && childWindowsMove();
}

void PictureSteps::move(QPoint place, Motion motion)
{
    if (canLift(motion)) {
        lift(place);
        return;
    }
    if (lifted_) {
        place_ = place;
        settle();
        return;
    }
    phases_->move(place);
}

auto PictureSteps::placeInWindow(QPoint place) const -> QPoint
{
    return box_.parentWidget()->mapTo(box_.window(), place);
}

void PictureSteps::lift(QPoint place)
{
    place_ = place;
    if (picture_ == nullptr) {
        picture_ = new BoxPicture(*box_.window()->windowHandle(), [this](QInputEvent& event) { handOver(event); });
        stale_ = true;
    }
    if (stale_ || ratio_ != box_.devicePixelRatioF()) {
        drawPicture();
    }
    const QRect before = picture_->geometry();
    picture_->setGeometry(QRect(placeInWindow(place), box_.size()));
    if (lifted_) {
        showUncovered(before);
        return;
    }
    lifted_ = true;
    picture_->show();
    // Out of sight below its parent's lower edge, yet shown: what the picture covers is drawn
    // once, and the box is never drawn again while the picture steps.
    box_.move(box_.x(), box_.parentWidget()->height());
}

// The window system leaves what the picture uncovers as it was, the picture's old pixels, until
// the window shows it again from its own; it is shown at once, in the same step. The strip is
// a row taller, for the rounding of its edge to device pixels.
void PictureSteps::showUncovered(QRect before) const
{
    QWidget& window = *box_.window();
    QRegion uncovered(before.adjusted(0, -1, 0, 1));
    if (picture_->isVisible()) {
        uncovered -= picture_->geometry().adjusted(0, 1, 0, -1);
    }
    if (QBackingStore* store = window.backingStore(); store != nullptr && !uncovered.isEmpty()) {
        store->flush(uncovered & window.rect(), window.windowHandle());
    }
}

void PictureSteps::settle()
{
    lifted_ = false;
    box_.move(place_);
    // The box is drawn in its place before the picture goes, so that nothing shows between.
    drawWaitingUpdates(*box_.window());
    if (picture_ != nullptr) {
        picture_->hide();
        // The window system leaves the picture's pixels where it stood, over the box drawn
        // beneath it, until the window shows them again from its own.
        showUncovered(picture_->geometry());
    }
}

void PictureSteps::drawPicture()
{
    stale_ = false;
    ratio_ = box_.devicePixelRatioF();
    QImage image(qCeil(box_.width() * ratio_), qCeil(box_.height() * ratio_), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio_);
    image.fill(Qt::transparent);
    box_.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    picture_->setPicture(std::move(image));
}

// Drawn again once the change is done: the text area tells of it while it lays it out.
void PictureSteps::pictureStale()
{
    stale_ = true;
    if (lifted_) {
        redraw_.start();
    }
}

// A press or a wheel turn on the picture is one on the box: the box takes its place and the
// event, at the same place, and the focus as a click gives it.
void PictureSteps::handOver(QInputEvent& event)
{
    settle();
    const auto* mouse = dynamic_cast<QMouseEvent*>(&event);
    const auto* wheel = dynamic_cast<QWheelEvent*>(&event);
    const QPointF position = mouse != nullptr ? mouse->position() : wheel->position();
    QWidget* target = box_.childAt(position.toPoint());
    if (target == nullptr) {
        target = &box_;
    }
    const QPointF local = target->mapFrom(&box_, position);
    if (mouse != nullptr) {
        if ((box_.focusPolicy() & Qt::ClickFocus) != 0) {
            box_.setFocus(Qt::MouseFocusReason);
        }
        QMouseEvent handed(mouse->type(), local, mouse->globalPosition(), mouse->button(), mouse->buttons(),
            mouse->modifiers(), mouse->pointingDevice());
        QCoreApplication::sendEvent(target, &handed);
        if (mouse->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            QCoreApplication::postEvent(target,
                new QContextMenuEvent(
                    QContextMenuEvent::Mouse, local.toPoint(), mouse->globalPosition().toPoint(), mouse->modifiers()));
        }
    } else {
        QWheelEvent handed(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
            wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(target, &handed);
    }
    event.accept();
}

auto PictureSteps::eventFilter(QObject* watched, QEvent* event) -> bool
{
    if (watched == &box_ && lifted_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::Hide)) {
        settle();
    }
    return false;
}

} // namespace lamha
