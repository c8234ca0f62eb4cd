#pragma once

#include <QAccessible>
#include <QMetaObject>

namespace lamha {

// Gives every widget of a class one role on the accessibility bus in place of the one Qt
// infers from its base class: a window of the program's own is a window to a screen reader,
// as the trainer's is, and not a pane; an announcer is a notification. Called again for the
// same class, it changes nothing. It does not reach widgets whose accessible interface Qt has
// already made.
void giveAccessibleRole(const QMetaObject& type, QAccessible::Role role);

} // namespace lamha
