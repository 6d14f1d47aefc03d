// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "screens/board.h"
#include "screens/title.h"
#include "tests/test_support.h"

namespace testing {

// Starts the game as the process entry does: the board loads and shows the
// title screen, which is the active window.
screens::Form2 &startTheGame();

// Starts the game, then clicks the enter label: the board, ready to play.
screens::Form1 &enterTheBoard();

// Fails the test unless the strokes of the board's bold button (enabled
// first) are about a logical pixel thicker than those of the same caption in
// the regular weight on a button beside it, on the screen's own scale.
void expectLooksBold(screens::Form1 &board, const QString &button);

// What every test of the screens leaves behind it: what tidyUp() leaves, and
// neither window.
void tidyUpScreens();

// The same for a test class of the screens, each test tidied up with
// tidyUpScreens().
class ScreenTestCase : public GameTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { tidyUpScreens(); }
};

} // namespace testing
