// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "screens/board.h"

namespace testing {

// Starts the game as the process entry does (the board loads and shows the
// title screen), then clicks the enter label: the board, ready to play.
screens::Form1 &enterTheBoard();

} // namespace testing
