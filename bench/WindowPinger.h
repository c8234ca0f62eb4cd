#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace lamha::bench {

// Asks a window, from outside, whether it is alive, as a window manager does: a _NET_WM_PING
// every period, on a thread and an X connection of its own (of the display in DISPLAY), and
// notes how long each waited for its answer, which the program sends from its own thread once
// it handles the event. A window that answers every ping within 100 ms never looks hung. The
// longest wait over a stretch is how long the program's thread was busy without a break (to
// within the period). Needs no window manager: the answers go to the root window, which the
// pinger watches.
class WindowPinger {
public:
    using Clock = std::chrono::steady_clock;

    WindowPinger(unsigned long window, std::chrono::milliseconds period);
    WindowPinger(const WindowPinger&) = delete;
    WindowPinger(WindowPinger&&) = delete;
    auto operator=(const WindowPinger&) -> WindowPinger& = delete;
    auto operator=(WindowPinger&&) -> WindowPinger& = delete;
    ~WindowPinger();

    [[nodiscard]] auto works() const -> bool { return works_; }
    // Forgets the pings so far: a stretch begins.
    void restart();
    // The longest a ping of the stretch waited, in milliseconds, a ping still unanswered
    // counting until now; and how many were sent.
    [[nodiscard]] auto longestWaitMilliseconds() -> double;
    [[nodiscard]] auto sent() -> long long;

private:
    void run();

    struct Ping {
        Clock::time_point sent;
        Clock::time_point answered;
        bool answeredYet = false;
    };
    unsigned long window_;
    std::chrono::milliseconds period_;
    bool works_ = false;
    std::mutex mutex_;
    std::vector<Ping> pings_;
    long long firstOfStretch_ = 0;
    std::atomic<bool> ending_{false};
    std::thread thread_;
};

} // namespace lamha::bench
