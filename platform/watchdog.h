// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// A display that takes the connection and then never answers, or one whose
// connection stops carrying anything half-way, leaves the program waiting for
// a reply that never comes. The watchdog ends such a wait: when start-up has
// not painted a window within a bound, or later when the user-interface
// thread has not come back to its event loop within the same bound, the
// program says so on standard error in Traditional Chinese and English and
// ends with status 1. The bound is 20 seconds, longer under valgrind and in a
// sanitizer build, which run the program many times slower. It needs no
// thread: an interval timer's signal does the counting, so it works where no
// thread can be made. A stopped process (SIGSTOP) loses at most one count.
// Does nothing where there are no such timers (Windows, the browser). Also
// makes a write to a connection closed from the other side fail instead of
// ending the process by a signal (SIGPIPE), so that a broken display ends the
// program with its word too. Shown by tst_mishaps_stalls.
void startWatchdog();

// Once the application exists: the first window painted ends start-up, and
// from then on the watchdog waits only for the event loop to come round.
void watchForFirstPaint();

// Whether start-up has painted its first window and the display has shown
// that it received it.
bool startupOver();

// The bound, in seconds, in this process.
int watchdogSeconds();

} // namespace platform
