#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace lamha::bench {

// Watches a rectangle of the screen, as the X server holds it, for its pixels to change: what a
// user sees, after the program has drawn and handed its frame to the server. It reads the
// rectangle from the root window again and again on a thread and an X connection of its own
// (of the display in DISPLAY), so that it goes on while the program's own thread is busy with
// the event that changes it. It needs no compositor: on Xvfb the root window holds the
// windows' pixels. Rectangles are in the screen's device pixels.
class ScreenWatcher {
public:
    using Clock = std::chrono::steady_clock;

    ScreenWatcher();
    ScreenWatcher(const ScreenWatcher&) = delete;
    ScreenWatcher(ScreenWatcher&&) = delete;
    auto operator=(const ScreenWatcher&) -> ScreenWatcher& = delete;
    auto operator=(ScreenWatcher&&) -> ScreenWatcher& = delete;
    ~ScreenWatcher();

    [[nodiscard]] auto works() const -> bool { return works_; }
    // Reads the rectangle as it is now, and from then on watches it for a change. Returns once
    // the first reading is taken.
    void arm(int x, int y, int width, int height);
    // When the pixels were first seen to differ from the reading arm() took, if they have.
    [[nodiscard]] auto changedAt() const -> std::optional<Clock::time_point>;

private:
    void watch();

    struct Rectangle {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    bool works_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    Rectangle rectangle_;
    bool armed_ = false;
    bool readingTaken_ = false;
    bool ending_ = false;
    std::atomic<long long> changedAt_{0}; // nanoseconds of the steady clock, 0 while unchanged
    std::thread thread_;
};

} // namespace lamha::bench
