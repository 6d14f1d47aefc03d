// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/controls.h"

#include <QListWidget>
#include <QStringList>

namespace screens {

// The title screen: the rules and credits in a list, and two labels, one to
// enter the board and one to leave the game.
class Form2 : public rt::Form
{
    Q_OBJECT
public:
    Form2();

    void Label1_Click();
    void Label2_Click();

    QPointer<QListWidget> List1;
    QPointer<rt::Label> Label1;
    QPointer<rt::Label> Label2;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

// The thirteen lines of the list, in order.
QStringList titleListItems();

} // namespace screens
