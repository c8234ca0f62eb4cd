#pragma once

#include <QString>
#include <Qt>

#include <cstdint>

namespace lamha {

// The author and contact lines of the about box, set when the program is built.
struct AuthorDetails {
    QString name;
    QString place; // country and city
    QString firstAddress;
    QString secondAddress;
};

// A message box's words and how they read. Lines are joined by a single CR and carry the
// spaces that lay them out; the box shows each CR as a line break.
struct MessageText {
    enum class Reading : std::uint8_t { LeftToRight, RightToLeft };

    QString title;
    QString text;
    Reading reading = Reading::RightToLeft; // the text is right-aligned either way

    static auto methodHelp() -> MessageText;
    static auto about(const AuthorDetails& author) -> MessageText;
    static auto farewell() -> MessageText;
};

} // namespace lamha
