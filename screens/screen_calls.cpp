// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/screen_calls.h"

namespace screens {

namespace {

// Keeps one process-wide table of function pointers, empty until installScreenCalls() copies the
// owner's in; each call runs straight through it, and an entry left null makes that call do
// nothing, or answer false for raceHasBegun().
ScreenCalls &installed()
{
    static ScreenCalls calls;
    return calls;
}

} // namespace

void installScreenCalls(const ScreenCalls &calls)
{
    installed() = calls;
}

void showTitleInsteadOfBoard()
{
    if (installed().titleInsteadOfBoard)
        installed().titleInsteadOfBoard();
}

void showBoardInsteadOfTitle()
{
    if (installed().boardInsteadOfTitle)
        installed().boardInsteadOfTitle();
}

bool raceHasBegun()
{
    return installed().raceHasBegun && installed().raceHasBegun();
}

void setInPlayChanged()
{
    if (installed().setInPlayChanged)
        installed().setInPlayChanged();
}

} // namespace screens
