// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QByteArray>

namespace platform {

// Which window system the game draws on, and what Qt's own Wayland platform
// needs of it. Shown by tst_platform and tst_wayland.

// What of the player's session tells Qt which window system to draw on.
struct SessionFacts
{
    QByteArray chosenPlatform; // QT_QPA_PLATFORM
    QByteArray x11Display;     // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
};

// The platform list the game gives Qt, or nothing where Qt's own choice
// stands. Under a Wayland session that also offers X11 (XWayland), and where
// the player has chosen no platform, the game runs on X11 and falls back to
// Wayland only when the X display does not answer: there the window manager
// keeps the windows' fixed frames, their places and their dialogs over the
// board, which Qt's own Wayland title bars do not.
QByteArray platformFor(const SessionFacts &session);

// Reads the session from the environment and passes the choice to Qt through
// QT_QPA_PLATFORM. Runs before the application is made; a -platform argument
// still wins.
void chooseWindowSystem();

// On Qt's own Wayland platform the title bar that Qt draws offers a maximise
// box on every window, a window of fixed size too, and a compositor that
// maximises a window holds it to the size it gives: weston ends the program
// whose window stays at its own size. There each window and dialog follows:
// from the moment it asks to be maximised or shown full screen it may take
// any size, and once it is back at its own size it is fixed again. Call once
// the application exists; on every other platform the windows are left as
// they are. Shown by tst_wayland.
void followMaximising();

// Ends the process with the status at once on Qt's own Wayland platforms,
// and returns on every other. Call once the game is over and its windows are
// gone, in place of taking the application down: there Qt stops its threads
// that read the compositor's messages one after the other, and when the
// first of them stops with a read still open, the second waits for that read
// for ever, so the game would hang instead of ending. The compositor frees
// all that the connection held when the process ends.
void endAtOnceOnWayland(int status);

} // namespace platform
