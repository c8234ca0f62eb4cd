/*
 * A thread compares fresh readings of the armed rectangle with a first one and records when they
 * differ. The mutex guards the rectangle and the flags, and wake_ serves both directions: arm()
 * and the destructor wake the thread, and the thread tells arm() that the first reading is there.
 * After a change the thread sleeps until it is armed again.
 */
#include "ScreenWatcher.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <iostream>
#include <vector>

namespace lamha::bench {
namespace {

// Copies the image's raw bytes, whole rows with their padding; empty when the server gives no
// image.
auto readPixels(Display* display, int x, int y, int width, int height) -> std::vector<char>
{
    XImage* const image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<char> pixels(image->data, image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * height);
    XDestroyImage(image);
    return pixels;
}

} // namespace

ScreenWatcher::ScreenWatcher()
{
    // Tried on the caller's thread, so that without a display works_ stays false and no thread
    // starts.
    Display* const probe = XOpenDisplay(nullptr);
    if (probe == nullptr) {
        std::cerr << "the screen watcher found no X display\n";
        return;
    }
    XCloseDisplay(probe);
    works_ = true;
    thread_ = std::thread([this] { watch(); });
}

ScreenWatcher::~ScreenWatcher()
{
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// Call this only when works() is true: only the thread sets readingTaken_, which the wait below
// needs.
void ScreenWatcher::arm(int x, int y, int width, int height)
{
    std::unique_lock lock(mutex_);
    rectangle_ = {x, y, width, height};
    armed_ = true;
    readingTaken_ = false;
    changedAt_ = 0;
    wake_.notify_all();
    wake_.wait(lock, [this] { return readingTaken_ || ending_; });
}

auto ScreenWatcher::changedAt() const -> std::optional<Clock::time_point>
{
    const long long at = changedAt_.load();
    if (at == 0) {
        return std::nullopt;
    }
    return Clock::time_point(std::chrono::nanoseconds(at));
}

void ScreenWatcher::watch()
{
    Display* const display = XOpenDisplay(nullptr);
    std::vector<char> reading;
    while (true) {
        Rectangle rectangle;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return armed_ || ending_; });
            if (ending_) {
                break;
            }
            rectangle = rectangle_;
            if (!readingTaken_) {
                // Read with the mutex held, so arm() cannot change the rectangle between this
                // reading and its flag.
                reading = readPixels(display, rectangle.x, rectangle.y, rectangle.width, rectangle.height);
                readingTaken_ = true;
                wake_.notify_all();
                continue;
            }
        }
        const std::vector<char> now = readPixels(display, rectangle.x, rectangle.y, rectangle.width, rectangle.height);
        if (now != reading) {
            // The clock is read after the pixels have arrived, so the time includes that reading.
            changedAt_ = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
            const std::lock_guard lock(mutex_);
            // Disarming keeps the first change's time from being overwritten by later ones.
            armed_ = false;
        }
    }
    XCloseDisplay(display);
}

} // namespace lamha::bench
