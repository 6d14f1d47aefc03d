// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/click_tracking.h"

#include <QMouseEvent>
#include <QRect>

namespace rt {

void ClickTracking::pressed(const QMouseEvent &event)
{
    // A press of another button clears this too: left down, right down, left up is no click.
    m_pressed = event.button() == Qt::LeftButton;
}

bool ClickTracking::released(const QMouseEvent &event, const QRect &area)
{
    const bool click =
        m_pressed && event.button() == Qt::LeftButton && area.contains(event.position().toPoint());
    // Any release ends the press, so one press gives at most one click.
    m_pressed = false;
    return click;
}

} // namespace rt
