#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

namespace lamha::bench {

// The control of a window by its object name, as the window's layout table names it.
template <typename Control> auto named(const QObject& window, const char* name) -> Control*
{
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// Runs the event loop until the condition holds, or the deadline has gone by; says which. The
// loop turns at least once a millisecond, so that what the condition waits for is seen when it
// comes, not a frame later.
inline auto await(const std::function<bool()>& condition, int deadlineMilliseconds) -> bool
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > deadlineMilliseconds) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

} // namespace lamha::bench
