// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// Ends the program at once: every window leaves the screen, the event loop
// ends with status 0 and the running handler stops.
[[noreturn]] void endProgram();

// Has endProgram() call this once the event loop is asked to end and before
// the handler stops: what the program runs in (the page of a browser) hears
// of the end there. One at a time; nullptr for none.
void whenProgramEnds(void (*tell)());

// Thrown by endProgram() so that the running handler stops at once; the
// handler guard (runHandler) swallows it quietly.
class ProgramEnded
{
};

} // namespace rt
