#include "ResultAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace lamha {
namespace {

auto notificationFor(const QString& className, QObject* object) -> QAccessibleInterface*
{
    if (className == QLatin1String(ResultAnnouncer::staticMetaObject.className())) {
        return new QAccessibleWidget(qobject_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

ResultAnnouncer::ResultAnnouncer(const char* name, QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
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
