// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// Ends the program at once: every window leaves the screen, the event loop
// ends with status 0 and the running handler stops.
[[noreturn]] void endProgram();

// Thrown by endProgram() so that the running handler stops at once; the
// handler guard (runHandler) swallows it quietly.
class ProgramEnded
{
};

} // namespace rt
