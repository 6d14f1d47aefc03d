// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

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

} // namespace rt
