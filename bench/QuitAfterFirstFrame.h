#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace lamha::bench {

// Ends the application once a window has shown its first frame: right after its first paint
// has been handed to the window system, since Qt flushes a paint before it takes the next
// event from the queue. A child of the window it watches.
class QuitAfterFirstFrame : public QObject {
public:
    explicit QuitAfterFirstFrame(QObject& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    auto eventFilter(QObject* /*watched*/, QEvent* event) -> bool override
    {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            // exit, not quit: quit would close the window, and the trainer says goodbye first.
            QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool quitting_ = false;
};

} // namespace lamha::bench
