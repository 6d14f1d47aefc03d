// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/checked_calls.h"

namespace rt {
class Chance;
class Dialogs;
} // namespace rt

// What the tests' programs link instead of the game's services: the same
// runtime, with dialogs and a generator that a test may replace, and calls on
// controls that a test may make fail. None of it is in the game.
namespace testing {

// Replaces the dialogs or the generator (not owned); nullptr goes back to the
// game's own.
void useDialogs(rt::Dialogs *dialogs);
void useChance(rt::Chance *chance);

// Makes the nth call of the operation from now on (1 is the next one) fail
// with a run-time error.
void failNthCall(rt::Operation operation, int nth);
void clearFailures();

} // namespace testing
