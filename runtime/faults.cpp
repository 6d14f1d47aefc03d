// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/faults.h"

#include "runtime/errors.h"

#include <array>

namespace rt {

namespace {

// Holds one countdown per operation, indexed by its enum value, which failNthCall arms and
// checkCall runs down.
constexpr int kOperations = 5;
std::array<int, kOperations> g_countdown{};

} // namespace

void failNthCall(Operation operation, int nth)
{
    g_countdown[std::size_t(operation)] = nth;
}

void clearFailures()
{
    g_countdown.fill(0);
}

void checkCall(Operation operation)
{
    int &left = g_countdown[std::size_t(operation)];
    // Armed with 2, the first call leaves 1 and passes, the second reaches 0 and throws.
    if (left > 0 && --left == 0)
        throw RuntimeError::of(AutomationError);
}

} // namespace rt
