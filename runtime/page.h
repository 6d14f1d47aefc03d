// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

class QLineEdit;
class QWidget;

namespace rt {

// In a browser the program's screen is the page, where no window manager
// places windows or draws their captions: the runtime does what a desktop
// would. Outside a browser these do nothing.

// Gives every window the generic icon of a program that has none of its own,
// where the page would otherwise show the toolkit's logo in each caption.
void setUpPage();

// Puts a window that has never been on screen in the middle of the page,
// caption and frame included, as a desktop places a new window.
void placeOnPage(QWidget &window);

// Puts a window that comes back on screen in the middle of the page again
// where the page has changed size since the window was put there, unless the
// player has moved it.
void recentreOnPage(QWidget &window);

// Tells the page that the program has ended, so that it can say so in place
// of the program's screen.
void tellPageProgramEnded();

// Tells the page whether a race is under way, one that leaving or reloading
// the page would lose, so that the page asks before it goes.
void tellPageRaceUnderWay(bool underWay);

// On a touch screen, while the box has the focus, a text field of the page's
// own stands invisible over it and has the browser's focus: the screen's
// keyboard opens for it (on its digits where the box takes digits), and what
// is typed there goes to the box as an input method's text, so that it takes
// the place of a selected default text as a keystroke does, also after a tap
// on the box, which lands on the field and so never moves the box's cursor.
// Without a touch screen, and outside a browser, the box is left as it is.
void takeTouchKeys(QLineEdit &box, bool digits);

} // namespace rt
