// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// Every call on a window or control can fail. The calls that the program
// makes are counted here, so that a test can make one of them fail.
enum class Operation { TopRead, TopWrite, EnabledWrite, Show, Visible };

// Makes the nth call of the operation from now on (1 is the next one) fail
// with a run-time error. Only tests arm failures.
void failNthCall(Operation operation, int nth);
void clearFailures();

// Called at the start of each such call; raises the run-time error when the
// call is the one armed to fail.
void checkCall(Operation operation);

} // namespace rt
