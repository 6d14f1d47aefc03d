// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

class Chance;
class Dialogs;

// The dialogs and the random generator that the runtime's calls (inputBox,
// msgBox, randomize, rnd) go to. The runtime leaves them to the program that
// links it: the game links game_services.cpp, which gives the real ones.
Dialogs &dialogs();
Chance &chance();

} // namespace rt
