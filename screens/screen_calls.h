// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace screens {

// What a window or the set offer asks of the owner of both windows
// (navigation), without knowing either window: the owner installs its calls
// before it makes the first window, and each call runs straight through, so
// that a handler's steps keep their order.
struct ScreenCalls
{
    // The title screen instead of the board, and the board instead of the
    // title screen.
    void (*titleInsteadOfBoard)() = nullptr;
    void (*boardInsteadOfTitle)() = nullptr;
    // Whether a token has left the foot of its ladder.
    bool (*raceHasBegun)() = nullptr;
    // The set in play changed: the title's caption shows it.
    void (*setInPlayChanged)() = nullptr;
};

void installScreenCalls(const ScreenCalls &calls);

void showTitleInsteadOfBoard();
void showBoardInsteadOfTitle();

// Whether a token has left the foot of its ladder: from then on no set is
// taken, since the race never resets. No board yet, no race.
bool raceHasBegun();

// Tells the title screen, where there is one, that the set in play changed.
void setInPlayChanged();

} // namespace screens
