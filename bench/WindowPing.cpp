/*
 * Times a window's answers to pings, one ping at a time, on a background thread. The constructor
 * starts the thread and waits until it has opened the display or failed. The thread then sends a
 * ping, looks for the answer with the same sequence number, records the wait and sleeps until the
 * next is due. The lock guards the figures that callers read or reset, while two atomic flags
 * carry start-up and stopping.
 */
#include "WindowPing.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

namespace lamha::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A ping unanswered for this long is given up: its ten seconds go into the longest wait, but it
// isn't counted as answered, and a late answer fails the sequence check.
constexpr std::chrono::seconds kLongestWait{10};
constexpr int kPollMilliseconds = 1;

auto milliseconds(Clock::duration duration) -> double
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// An Xlib event is a union, whose kind its type tells.
// NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
auto isAnswer(const XEvent& event, Atom protocols, Atom ping, long sequence) -> bool
{
    return event.type == ClientMessage && event.xclient.message_type == protocols
        && static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == sequence;
}

auto pingOf(Window window, Atom protocols, Atom ping, long sequence) -> XEvent
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = protocols;
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(ping);
    message.xclient.data.l[1] = sequence;
    message.xclient.data.l[2] = static_cast<long>(window);
    return message;
}
// NOLINTEND(cppcoreguidelines-pro-type-union-access)

} // namespace

WindowPing::WindowPing(unsigned long window, std::chrono::milliseconds interval) : window_(window), interval_(interval)
{
    thread_ = std::thread([this] { pingUntilStopped(); });
    // The thread says whether it reached the server before any phase is measured.
    while (!stop_ && !working_) {
        std::this_thread::yield();
    }
}

WindowPing::~WindowPing()
{
    // The thread leaves a wait for an answer after about one poll, but finishes a sleep first, so
    // joining can take up to an interval.
    stop_ = true;
    thread_.join();
}

void WindowPing::restart()
{
    const std::scoped_lock guard(lock_);
    longest_ = 0;
    answered_ = 0;
}

auto WindowPing::longestMilliseconds() -> double
{
    const std::scoped_lock guard(lock_);
    // With a longest wait of 40 ms, a ping sent 65 ms ago and still unanswered gives 65; one sent
    // 10 ms ago leaves 40.
    return waiting_ ? std::max(longest_, milliseconds(Clock::now() - sent_)) : longest_;
}

auto WindowPing::pingsAnswered() -> long long
{
    const std::scoped_lock guard(lock_);
    return answered_;
}

void WindowPing::pingUntilStopped()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        // Ends the constructor's loop, with working_ still false.
        stop_ = true;
        return;
    }
    // The window answers to the root window, as it would to a window manager.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask | StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    working_ = true;
    long sequence = 0;
    while (!stop_) {
        ++sequence;
        XEvent message = pingOf(window_, protocols, ping, sequence);
        const Clock::time_point sent = Clock::now();
        {
            const std::scoped_lock guard(lock_);
            sent_ = sent;
            waiting_ = true;
        }
        XSendEvent(display, window_, False, NoEventMask, &message);
        XFlush(display);
        bool answered = false;
        while (!answered && !stop_ && Clock::now() - sent < kLongestWait) {
            // Empties Xlib's own queue before polling, since events already read from the socket
            // no longer make it readable.
            while (!answered && XPending(display) > 0) {
                XEvent reply{};
                XNextEvent(display, &reply);
                answered = isAnswer(reply, protocols, ping, sequence);
            }
            if (!answered) {
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                poll(&connection, 1, kPollMilliseconds);
            }
        }
        const Clock::time_point now = Clock::now();
        {
            const std::scoped_lock guard(lock_);
            waiting_ = false;
            longest_ = std::max(longest_, milliseconds(now - sent));
            answered_ += answered ? 1 : 0;
        }
        // Counted from the sending: at an interval of 50 ms, an answer after 20 leaves a sleep of
        // 30, and one after 70 is followed by the next ping at once.
        std::this_thread::sleep_until(sent + interval_);
    }
    XCloseDisplay(display);
}

} // namespace lamha::bench
