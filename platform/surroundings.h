// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// What the machine and the desktop must give the game, checked at start-up so
// that a shortfall ends the program with a plain word and status 1 (see
// farewells.h) instead of a freeze, a crash or a game without its pictures.
// Shown by tst_mishaps (limitsOfTheMachine, endsOrGoesOnAsItShould).

// Before the application exists: the address space the game needs at its
// peak, and the file descriptors it needs (a soft limit below that is raised
// towards the hard one first). Ends the process where they fall short.
void checkMachineLimits();

// Before the application exists: a global scale factor that is no positive
// number (0, negative, not a number, infinite) leaves Qt with no window to
// show. It is dropped with one warning, and the game shows at its own size.
void dropInvalidScaleFactor();

// Once the application exists: a display of fewer than 16 bits a pixel,
// where Qt paints nothing, ends the process before any window.
void checkDisplayColours();

// The address space, in kibibytes, and the file descriptors that the checks
// ask for.
long addressSpaceNeededKiB();
int descriptorsNeeded();

} // namespace platform
