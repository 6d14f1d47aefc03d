// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/accessible_label.h"

#include "runtime/controls.h"

#include <QMetaObject>

namespace rt {

AccessibleLabel::AccessibleLabel(Label *label) : QAccessibleWidget(label, QAccessible::Button) {}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const Label *>(widget())->text();
    return QAccessibleWidget::text(t);
}

QStringList AccessibleLabel::actionNames() const
{
    if (!widget()->isEnabled())
        return {};
    return {pressAction()};
}

void AccessibleLabel::doAction(const QString &actionName)
{
    if (actionName != pressAction() || !widget()->isEnabled())
        return;
    // The click runs once the screen reader's call has had its answer: a
    // handler may open a modal dialog, and a reader waiting for its call to
    // return would fall silent until the dialog closed.
    auto *label = static_cast<Label *>(widget());
    QMetaObject::invokeMethod(label, &Label::press, Qt::QueuedConnection);
}

QStringList AccessibleLabel::keyBindingsForAction(const QString &) const
{
    return {};
}

} // namespace rt
