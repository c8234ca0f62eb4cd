#pragma once

#include <memory>
#include <vector>

namespace lamha::bench {

// An X keysym, as X11/keysym.h names them (XK_space, XK_Arabic_beh).
using KeySymbol = unsigned long;

// Keys typed through the X server, as a user's keyboard types them: XTest's fake key events,
// sent on a connection of their own to the display in DISPLAY, so that they reach the window
// with the input focus by way of the server and its keymap. A key whose symbol the keymap
// lacks (an Arabic letter on a Latin keymap) is given a keycode that had none, for as long as
// the keyboard lives; make it before the application under test opens its own connection,
// so that the application reads the keymap with those keys in it.
class XTestKeyboard {
public:
    // The symbols that will be typed.
    explicit XTestKeyboard(const std::vector<KeySymbol>& symbols);
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard(XTestKeyboard&&) = delete;
    auto operator=(const XTestKeyboard&) -> XTestKeyboard& = delete;
    auto operator=(XTestKeyboard&&) -> XTestKeyboard& = delete;
    ~XTestKeyboard();

    [[nodiscard]] auto works() const -> bool { return connection_ != nullptr; }
    // Presses or releases the key of a symbol and hands the event to the server at once.
    void press(KeySymbol symbol);
    void release(KeySymbol symbol);

private:
    // Xlib's side, apart: its header defines names (None, KeyPress, Bool) that Qt's use.
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace lamha::bench
