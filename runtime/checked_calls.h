// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// The calls on a window or control that report success or failure: a failed
// one raises a run-time error. In this runtime only a vanished object makes
// such a call fail; a build of checked_calls.cpp for tests can make any one of
// them fail through failIfArmed().
enum class Operation { TopRead, TopWrite, EnabledWrite, Show, Visible };

// Raises the run-time error when the call is the one armed to fail. Defined
// by the tests' build only.
void failIfArmed(Operation operation);

} // namespace rt
