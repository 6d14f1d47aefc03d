// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// A window that one of its own dialogs has covered is the one the player
// uses next once the dialog closes, and it is back, not new.
//
// On X11 it takes the keyboard back: on a bare X server no window manager
// gives it, and the keys would go nowhere.
//
// A screen reader that names every window it is told has become active
// would read the board's caption at every turn. Where Qt tells screen
// readers through AT-SPI (Linux), that one activation still reaches the
// window and its controls as ever, and the keyboard's focus that follows it
// is told, but the screen reader is not told that the window became active;
// it still gives the caption when asked for it. Every other activation (a
// window coming on screen, the player switching windows) is told as before.
//
// Call once the application object exists; calls after the first do nothing.
// Shown by tst_platform, tst_desktop_bare and screen_reader.
void quietReturnsFromDialogs();

} // namespace platform
