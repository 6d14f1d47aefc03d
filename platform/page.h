// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// In a browser the program's screen is the page, where no window manager
// places windows or draws their captions, and the page must hear of what
// the program does: the page's guard does what a desktop would. Outside a
// browser these do nothing.

// Once the application exists: every window gets the generic icon of a
// program that has none of its own (the page would otherwise show the
// toolkit's logo in each caption); a window goes in the middle of the page
// when it first comes on screen, and again when the page has changed size
// unless the player has moved it; the window shown last, or the open dialog,
// is the active one; on a touch screen a text box that has the focus gets
// the screen's keyboard, on its digits where the box takes digits; and the
// page hears when the program has ended, so that it can say so in place of
// the program's screen. Shown by the page's tests (tests/web/).
void setUpPage();

// Tells the page whether a race is under way, one that leaving or reloading
// the page would lose, so that the page asks before it goes.
void tellPageRaceUnderWay(bool underWay);

} // namespace platform
