// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/seams.h"

#include "runtime/chance.h"
#include "runtime/dialogs.h"
#include "runtime/runtime_error.h"
#include "runtime/services.h"

#include <array>

namespace {

// Hands the runtime its dialogs, its random draws and its injected failures from state that a test
// sets. A null pointer selects the game's own service, which is built on first use. Countdowns are
// kept per operation and stay armed until they run out or are cleared.
rt::Dialogs *g_dialogs = nullptr;
rt::Chance *g_chance = nullptr;

// Operations index the countdowns unchecked, so their values must stay below this.
constexpr int kOperations = 5;
std::array<int, kOperations> g_countdown{};

} // namespace

namespace rt {

Dialogs &dialogs()
{
    static QtDialogs real;
    return g_dialogs ? *g_dialogs : real;
}

Chance &chance()
{
    static MixingChance real;
    return g_chance ? *g_chance : real;
}

void failIfArmed(Operation operation)
{
    int &left = g_countdown[std::size_t(operation)];
    // Armed with 2, the first call passes and the second throws; at 0 it stays disarmed.
    if (left > 0 && --left == 0)
        throw RuntimeError::of(AutomationError);
}

} // namespace rt

namespace testing {

void useDialogs(rt::Dialogs *dialogs)
{
    g_dialogs = dialogs;
}

void useChance(rt::Chance *chance)
{
    g_chance = chance;
}

void failNthCall(rt::Operation operation, int nth)
{
    g_countdown[std::size_t(operation)] = nth;
}

void clearFailures()
{
    g_countdown.fill(0);
}

} // namespace testing
