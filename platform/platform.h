// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "platform/desktop_guard.h"

// The game's guards against the machine, the desktop and the browser page it
// runs on, one file a condition, each named there with the test that shows
// it. Start-up calls them through this face; nothing of the runtime or the
// race knows of them.
namespace platform {

// Before the application exists: what the machine cannot give (address
// space, file descriptors) ends the program with a plain word; a scale
// factor that is no positive number is dropped; a start-up that stalls will
// end with a word instead of waiting for ever; and the window system is
// chosen from the player's session.
void prepareMachine();

// Once the application exists, before the first window: a display of too
// few colours ends the program; the first painted window ends start-up; a
// window another program takes away counts as closed; the windows' names
// reach the window manager whole; the window under a closed dialog is back
// quietly and takes the keyboard; windows follow a compositor's maximising;
// forms come back to the device pixel; the browser's page does what a desktop
// would; and the font configuration is read with each of its complaints said
// once.
void prepareDesktop();

// Tells what the program runs in whether a race is under way, one that
// leaving or reloading the page would lose.
void tellRaceUnderWay(bool underWay);

// The game is over and its windows are gone: ends the process with the
// status where taking the application down could hang, and returns
// elsewhere.
void finishGame(int status);

} // namespace platform
