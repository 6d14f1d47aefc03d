// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/twips.h"

#include <QPushButton>
#include <QString>

namespace rt {

// A standard push button placed in twips.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name, const QString &caption,
                  const TwipsRect &place);

    // Enabled: the button takes clicks only while true. Checked like every
    // call the program makes on a control (see checked_calls.h).
    void setEnabledChecked(bool enabled);
};

} // namespace rt
