// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/accessible_roles.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace rt {

namespace {

QHash<QString, QAccessible::Role> &roles()
{
    static QHash<QString, QAccessible::Role> byClass;
    return byClass;
}

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    // A null answer is no error: Qt goes on to its other factories, then asks again with the name
    // of the base class.
    if (!object || !object->isWidgetType())
        return nullptr;
    const auto role = roles().constFind(className);
    if (role == roles().cend())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), *role);
}

} // namespace

void giveAccessibleRole(const char *className, QAccessible::Role role)
{
    // The table is empty only before the first insert, so the test must come ahead of it; later
    // calls add or overwrite a role without installing the factory again.
    if (roles().isEmpty())
        QAccessible::installFactory(accessibleControl);
    roles().insert(QString::fromLatin1(className), role);
}

} // namespace rt
