// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QAccessibleWidget>

namespace rt {

class Label;

// What a screen reader meets in a clickable label: a button named by its
// caption, which never takes the focus and has no access key, and whose one
// action, press, does what a click of the mouse does. Screen readers invoke
// it without moving the focus (AT-SPI's Action, UI Automation's Invoke).
class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(Label *label);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;
};

} // namespace rt
