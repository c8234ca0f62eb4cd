/*
 * Pings a window at a steady period, without waiting for earlier answers, and keeps a record of
 * each ping's sending and answer. One background thread both sends and receives, sleeping in
 * select in between, and callers work out their figures from the records under the same mutex. A
 * ping's number is its place in the list plus one, which is how an answer finds its record, so
 * records must not be removed or reordered.
 */
#include "WindowPinger.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>

#include <algorithm>
#include <iostream>

namespace lamha::bench {

WindowPinger::WindowPinger(unsigned long window, std::chrono::milliseconds period) : window_(window), period_(period)
{
    // Tried on the caller's thread, so that works_ is settled before the constructor returns; it
    // isn't written afterwards and needs no lock.
    Display* const probe = XOpenDisplay(nullptr);
    if (probe == nullptr) {
        std::cerr << "the pinger found no X display\n";
        return;
    }
    XCloseDisplay(probe);
    works_ = true;
    thread_ = std::thread([this] { run(); });
}

WindowPinger::~WindowPinger()
{
    ending_ = true;
    // No thread was started if the probe failed, and joining an empty one would throw.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WindowPinger::restart()
{
    const std::lock_guard lock(mutex_);
    // Keeps the records, so that the numbers still match. After 5 pings the stretch starts at
    // index 5, with ping 6 as its first; a late answer to ping 3 is noted but no longer counts.
    firstOfStretch_ = static_cast<long long>(pings_.size());
}

auto WindowPinger::longestWaitMilliseconds() -> double
{
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    double longest = 0;
    for (auto ping = pings_.begin() + firstOfStretch_; ping != pings_.end(); ++ping) {
        const auto waited = (ping->answeredYet ? ping->answered : now) - ping->sent;
        longest = std::max(longest, std::chrono::duration<double, std::milli>(waited).count());
    }
    return longest;
}

auto WindowPinger::sent() -> long long
{
    const std::lock_guard lock(mutex_);
    return static_cast<long long>(pings_.size()) - firstOfStretch_;
}

void WindowPinger::run()
{
    Display* const display = XOpenDisplay(nullptr);
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // Qt sends the answer to the root window for those that watch its changes (or redirect its
    // children's, which only a window manager does).
    XSelectInput(display, root, StructureNotifyMask);
    XFlush(display);
    Clock::time_point next = Clock::now();
    // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access): Xlib's events are unions
    while (!ending_) {
        if (Clock::now() >= next) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window_;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(ping);
            {
                const std::lock_guard lock(mutex_);
                // The number of the ping stands where a window manager puts a timestamp.
                event.xclient.data.l[1] = static_cast<long>(pings_.size() + 1);
                pings_.push_back({Clock::now(), {}, false});
            }
            event.xclient.data.l[2] = static_cast<long>(window_);
            XSendEvent(display, window_, False, NoEventMask, &event);
            XFlush(display);
            // Added to the due time, not to the present, so that delays don't add up; after
            // falling behind, the loop sends one overdue ping a turn.
            next += period_;
        }
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != protocols
                || static_cast<Atom>(event.xclient.data.l[0]) != ping) {
                continue;
            }
            const auto number = static_cast<std::size_t>(event.xclient.data.l[1]);
            const std::lock_guard lock(mutex_);
            // The number comes from outside, so it is checked before it serves as an index: 0 and
            // numbers past the end are dropped, and a second answer leaves the first time as it
            // was.
            if (number >= 1 && number <= pings_.size() && !pings_[number - 1].answeredYet) {
                pings_[number - 1].answered = Clock::now();
                pings_[number - 1].answeredYet = true;
            }
        }
        // Sleeps until the next ping is due or an answer comes.
        const int socket = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket, &readable);
        // A ping already due gives zero, so that select returns at once.
        const auto wait = std::max(Clock::duration::zero(), next - Clock::now());
        timeval timeout{};
        timeout.tv_usec = static_cast<suseconds_t>(std::chrono::duration_cast<std::chrono::microseconds>(wait).count());
        select(socket + 1, &readable, nullptr, nullptr, &timeout);
    }
    // NOLINTEND(cppcoreguidelines-pro-type-union-access)
    XCloseDisplay(display);
}

} // namespace lamha::bench
