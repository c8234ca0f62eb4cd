#include "ResultAnnouncer.h"

#include "AccessibleRole.h"

namespace lamha {

ResultAnnouncer::ResultAnnouncer(const char* name, QWidget* parent) : QWidget(parent)
{
    giveAccessibleRole(staticMetaObject, QAccessible::Notification);
    setObjectName(QString::fromLatin1(name));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ResultAnnouncer::announce(const QString& text)
{
    setAccessibleName(text);
    // Out of view and back: the screen reader hears "showing" once, with the new name.
    hide();
    show();
}

} // namespace lamha
