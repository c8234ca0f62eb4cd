#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace lamha::bench {

// Calls back right after each frame of a top-level widget has been painted and handed to the
// window system: after Qt has handled the event that paints it, an expose of its window (the
// first frame, and after it was covered) or an update request (every later frame), while the
// window is shown (an update before that paints nothing). It watches the whole application's
// events, since the window's platform window may not exist yet when the watcher is made, and
// it handles those two events itself, by the receiver's own event handler, to run after them:
// the receivers' own event filters do not see them.
class FrameWatcher : public QObject {
public:
    FrameWatcher(const QWidget& window, std::function<void()> afterFrame);
    FrameWatcher(const FrameWatcher&) = delete;
    FrameWatcher(FrameWatcher&&) = delete;
    auto operator=(const FrameWatcher&) -> FrameWatcher& = delete;
    auto operator=(FrameWatcher&&) -> FrameWatcher& = delete;
    ~FrameWatcher() override;

    [[nodiscard]] auto frames() const -> long long { return frames_; }

protected:
    auto eventFilter(QObject* watched, QEvent* event) -> bool override;

private:
    const QWidget& window_;
    std::function<void()> afterFrame_;
    long long frames_ = 0;
};

} // namespace lamha::bench
