// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/command_button.h"

namespace rt {

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption,
                             const TwipsRect &place)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setGeometry(twipsToPixels(place));
    setAutoDefault(false);
    setDefault(false);
}

} // namespace rt
