// Asks a window to close the way a window manager does when the close button of its title bar
// is pressed: a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind. Usage: close_request WINDOW-ID
#include <X11/Xlib.h>

#include <cstdlib>

auto main(int argc, char** argv) -> int
{
    if (argc != 2) {
        return EXIT_FAILURE;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return EXIT_FAILURE;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 10));
    // XEvent is the C union every X event travels in; a client message is one of its members.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    // NOLINTEND(cppcoreguidelines-pro-type-union-access)
    XFlush(display);
    XCloseDisplay(display);
    return sent != 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
