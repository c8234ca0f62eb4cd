/*
 * Filters the application's events, delivers those that paint the window itself, then counts the
 * frame and calls back.
 */
#include "FrameWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace lamha::bench {

FrameWatcher::FrameWatcher(const QWidget& window, std::function<void()> afterFrame)
    : window_(window), afterFrame_(std::move(afterFrame))
{
    QCoreApplication::instance()->installEventFilter(this);
}

FrameWatcher::~FrameWatcher()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

auto FrameWatcher::eventFilter(QObject* watched, QEvent* event) -> bool
{
    // The platform window is looked up at each event, as it may be created late; until then its
    // handle is null.
    const bool paints = (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)
        && watched != nullptr && (watched == &window_ || watched == window_.windowHandle());
    if (!paints) {
        return false;
    }
    // Delivered here, so the filter must answer true from now on, or Qt would deliver the event
    // twice.
    watched->event(event);
    // Qt paints nothing for a window the window system has not shown yet.
    if (window_.windowHandle() == nullptr || !window_.windowHandle()->isExposed()) {
        return true;
    }
    // Counted before the callback, which thus sees 1 at the first frame.
    ++frames_;
    afterFrame_();
    return true;
}

} // namespace lamha::bench
