#include "AccessibleRole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QString>
#include <QWidget>

namespace lamha {
namespace {

// The roles given, by class name: Qt asks its factories by the name of the object's class.
auto givenRoles() -> QHash<QString, QAccessible::Role>&
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

auto interfaceFor(const QString& className, QObject* object) -> QAccessibleInterface*
{
    const auto found = givenRoles().constFind(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (found == givenRoles().cend() || widget == nullptr) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, found.value());
}

} // namespace

void giveAccessibleRole(const QMetaObject& type, QAccessible::Role role)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    givenRoles().insert(QString::fromLatin1(type.className()), role);
}

} // namespace lamha
