#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace lamha {

// Watches the application start for Qt's failure to reach any window system. Made just
// before the QApplication and released once it stands, it holds back what Qt logs meanwhile.
// Where no window system can be reached, Qt would advise reinstalling and abort; the guard
// writes instead the one line of missingDisplayLine() and ends the program with status 1.
// Once the application stands, what it held back is passed on, but for Qt's notes on the
// window systems it tried before the one that answered.
//
// Unless the user has chosen one (QT_QPA_PLATFORM), Qt tries X and then Wayland, or Wayland
// and then X in a Wayland session (XDG_SESSION_TYPE). It does nothing else: it opens no
// display itself and does not start or stop the application.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard(DisplayGuard&&) = delete;
    auto operator=(const DisplayGuard&) -> DisplayGuard& = delete;
    auto operator=(DisplayGuard&&) -> DisplayGuard& = delete;

    // The application stands: passes on what was held back and lets Qt log as before.
    void release();

private:
    struct HeldMessage {
        QtMsgType type;
        std::string file;
        int line;
        std::string function;
        std::string category;
        QString text;
    };

    // Sends Qt's messages to guard; returns where they went before.
    static auto holdMessagesFor(DisplayGuard* guard) -> QtMessageHandler;
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);

    // Whether the program chose the window systems to try, the user having chosen none. The
    // line is written from what the user set.
    bool ownChoice_;
    QtMessageHandler previous_;
    std::vector<HeldMessage> held_;
    bool released_ = false;
};

// What is missing when no window system answers, in one line, from the environment: for
// example, lamha: no display to open the window on: the X display ":7" in DISPLAY does not
// answer, and WAYLAND_DISPLAY is not set. A window system the user named in QT_QPA_PLATFORM
// that Qt has no plugin for is named instead, with those it has:
// lamha: no display to open the window on with QT_QPA_PLATFORM="offscreenx": Qt has no window
// system named "offscreenx" (it has: xcb, wayland, offscreen)
auto missingDisplayLine() -> std::string;

} // namespace lamha
