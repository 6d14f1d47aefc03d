// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QColor>

// The colours a player sees, in the tests' own terms; apart from
// game_facts.h because the race's tests link no Qt Gui.
namespace testing {

// The colours of the drawing. The ladders and the list's text are in the
// system's window-text colour and the list's ground in its window colour,
// which the tests' platform gives as the standard scheme's black and white;
// the title's labels are yellow on black whatever the scheme.
inline const QColor kWindowText(0, 0, 0);
inline const QColor kWindowGround(255, 255, 255);
inline const QColor kLabelInk(255, 255, 0);
inline const QColor kLabelGround(0, 0, 0);

// Whether a pixel is the colour or one of its shades within the tolerance
// on every channel: smoothed text blends its ink with the ground.
inline bool near(const QColor &seen, const QColor &colour, int tolerance)
{
    return qAbs(seen.red() - colour.red()) <= tolerance &&
           qAbs(seen.green() - colour.green()) <= tolerance &&
           qAbs(seen.blue() - colour.blue()) <= tolerance;
}

} // namespace testing
