// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/command_button.h"

#include <QKeyEvent>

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

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // On the key's press, as on a classic desktop: the release of the Enter
    // that closed a dialog reaches the button that has the focus next, and
    // must not click it. A held key clicks once.
    event->accept();
    if (!event->isAutoRepeat())
        click();
}

} // namespace rt
