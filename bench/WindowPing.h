#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace lamha::bench {

// Measures from outside how long a window's thread keeps a person waiting: a thread of its own,
// on a connection of its own to the X server, sends the window _NET_WM_PING every interval and
// times each answer, which Qt gives from the window's thread once that thread next handles its
// events. The longest wait since the last restart is what a click or a key would have waited
// for at most, give or take the interval. It shows nothing and needs no window manager.
class WindowPing {
public:
    WindowPing(unsigned long window, std::chrono::milliseconds interval);
    ~WindowPing();
    WindowPing(const WindowPing&) = delete;
    WindowPing(WindowPing&&) = delete;
    auto operator=(const WindowPing&) -> WindowPing& = delete;
    auto operator=(WindowPing&&) -> WindowPing& = delete;

    // Whether the X server could be reached.
    [[nodiscard]] auto working() const -> bool { return working_; }
    // Forgets the waits so far.
    void restart();
    // The longest wait since the last restart, in milliseconds, a ping still unanswered counted
    // as long as it has waited.
    [[nodiscard]] auto longestMilliseconds() -> double;
    [[nodiscard]] auto pingsAnswered() -> long long;

private:
    void pingUntilStopped();

    unsigned long window_;
    std::chrono::milliseconds interval_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> working_ = false;
    std::mutex lock_;
    double longest_ = 0;
    long long answered_ = 0;
    std::chrono::steady_clock::time_point sent_;
    bool waiting_ = false;
    std::thread thread_;
};

} // namespace lamha::bench
