#include "XTestKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <iostream>
#include <utility>

namespace lamha::bench {

struct XTestKeyboard::Connection {
    Display* display = nullptr;
    // Keycodes that had no symbol before, with the symbol each was given; Xlib's own copy of
    // the keymap knows them only once it has read the server's notice of the change.
    std::vector<std::pair<KeySymbol, KeyCode>> borrowed;
    // Whether the server repeated held keys before the keyboard turned that off.
    bool repeatedBefore = false;

    [[nodiscard]] auto keycodeOf(KeySymbol symbol) const -> KeyCode
    {
        const auto found = std::find_if(
            borrowed.begin(), borrowed.end(), [symbol](const auto& entry) { return entry.first == symbol; });
        return found != borrowed.end() ? found->second : XKeysymToKeycode(display, symbol);
    }
};

XTestKeyboard::XTestKeyboard(const std::vector<KeySymbol>& symbols)
{
    Display* const display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) == 0) {
        std::cerr << "no X display with the XTest extension\n";
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        return;
    }
    connection_ = std::make_unique<Connection>();
    connection_->display = display;
    // A key is held until the frame that shows its step, and a step can take longer than the
    // server waits before it repeats a held key (a paste of a long paragraph does): each repeat
    // would be another Ctrl+V. A user's key goes up in its own time; these keys repeat never.
    XKeyboardState state{};
    XGetKeyboardControl(display, &state);
    connection_->repeatedBefore = state.global_auto_repeat == AutoRepeatModeOn;
    XAutoRepeatOff(display);
    int lowest = 0;
    int highest = 0;
    XDisplayKeycodes(display, &lowest, &highest);
    int symbolsPerKeycode = 0;
    KeySym* const map
        = XGetKeyboardMapping(display, static_cast<KeyCode>(lowest), highest - lowest + 1, &symbolsPerKeycode);
    const auto isFree = [&](int code) {
        const KeySym* const row = map + static_cast<std::ptrdiff_t>(code - lowest) * symbolsPerKeycode;
        return std::all_of(row, row + symbolsPerKeycode, [](KeySym entry) { return entry == NoSymbol; });
    };
    int next = highest; // free keycodes are taken from the top, where keymaps leave room
    for (const KeySymbol symbol : symbols) {
        if (XKeysymToKeycode(display, symbol) != 0) {
            continue;
        }
        while (next >= lowest && !isFree(next)) {
            --next;
        }
        if (next < lowest) {
            std::cerr << "no free keycode for keysym " << symbol << '\n';
            break;
        }
        KeySym mapped = symbol;
        XChangeKeyboardMapping(display, next, 1, &mapped, 1);
        connection_->borrowed.emplace_back(symbol, static_cast<KeyCode>(next));
        --next;
    }
    XFree(map);
    XSync(display, False);
}

XTestKeyboard::~XTestKeyboard()
{
    if (connection_ == nullptr) {
        return;
    }
    for (const auto& [symbol, code] : connection_->borrowed) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(connection_->display, code, 1, &none, 1);
    }
    if (connection_->repeatedBefore) {
        XAutoRepeatOn(connection_->display);
    }
    XCloseDisplay(connection_->display);
}

void XTestKeyboard::press(KeySymbol symbol)
{
    XTestFakeKeyEvent(connection_->display, connection_->keycodeOf(symbol), True, CurrentTime);
    XFlush(connection_->display);
}

void XTestKeyboard::release(KeySymbol symbol)
{
    XTestFakeKeyEvent(connection_->display, connection_->keycodeOf(symbol), False, CurrentTime);
    XFlush(connection_->display);
}

} // namespace lamha::bench
