#pragma once

#include <QPushButton>
#include <QString>

namespace lamha {

// A push button with the object name tests and style find it by, and the description a screen
// reader gives after its caption.
inline auto namedButton(const QString& text, const char* name, const QString& description, QWidget* parent)
    -> QPushButton*
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setAccessibleDescription(description);
    return made;
}

} // namespace lamha
