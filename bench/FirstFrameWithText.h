#pragma once

#include "FrameWatcher.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QPlainTextEdit;
class QWidget;

namespace lamha::bench {

// Ends a start-up benchmark's program at the first frame of its window that really shows a
// given text in a text box, and tells the driver when that was. After every frame, while
// the box holds the text, the box's text area is grabbed from the screen and compared with
// a fresh rendering of it: the frame shows the text only when the two are equal, pixel for
// pixel. On standard output, as "name value" lines: the frame's moment on the steady clock
// (frame_ns), the first frame's (first_frame_ns), the frames before it that did not show the
// text, the process's peak resident memory at that frame (read before anything is grabbed),
// and the moment it began to exit (quit_ns), so that the driver can tell start-up from
// tear-down.
// The box is found by name inside the window when the first frame comes (none: the window
// itself is the box), so that the watcher can be made before the window has its controls.
class FirstFrameWithText : public QObject {
public:
    FirstFrameWithText(QWidget& window, QString boxName, const QString& text);

private:
    void afterFrame();

    QWidget& window_;
    QString boxName_;
    QString text_; // as a box's toPlainText() gives it back
    FrameWatcher watcher_;
    QTimer exit_;
    long long firstFrame_ = 0; // on the steady clock, in nanoseconds
    bool done_ = false;
};

} // namespace lamha::bench
