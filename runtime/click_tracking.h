// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

class QMouseEvent;
class QRect;

namespace rt {

// What counts as a click on a control that Qt gives no click of its own: the
// left mouse button pressed over it and released over it.
class ClickTracking
{
public:
    void pressed(const QMouseEvent &event);
    // Whether this release ends a click on a control that covers the area.
    bool released(const QMouseEvent &event, const QRect &area);

private:
    bool m_pressed = false;
};

} // namespace rt
