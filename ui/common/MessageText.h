#pragma once

#include <QString>
#include <Qt>

namespace lamha {

// The author and contact lines of the about box, set when the program is built.
struct AuthorDetails {
    QString name;
    QString place; // country and city
    QString firstAddress;
    QString secondAddress;
};

// A message box's words and how they read. Lines are joined by a single line break and carry
// the spaces that lay them out.
struct MessageText {
    QString title;
    QString text;
    Qt::LayoutDirection reading = Qt::RightToLeft; // the text is right-aligned either way
    // A box that asks before something is done has this button, which does it, and one that
    // takes the user back; a box without one only tells, with OK.
    QString confirmation{};
    // A box that asks whether to drop work half done names the button that keeps it, in place
    // of "تراجع", and makes it the default: Enter, pressed out of habit, then keeps the work.
    QString staying{};

    static auto methodHelp() -> MessageText;
    static auto about(const AuthorDetails& author) -> MessageText;
    static auto farewell() -> MessageText;
    // A paste that would make the reading box's text longer than it holds.
    static auto pasteTooLong() -> MessageText;
};

} // namespace lamha
