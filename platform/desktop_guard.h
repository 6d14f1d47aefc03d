// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// While one lives, the program ends with status 1 and a plain word on
// standard error (farewells.h) where Qt would end it with a word of its own or
// wait for ever: a fatal message from Qt before start-up is over, which is how
// Qt tells that no platform could start (no display, or one that does not
// answer); Qt's warning that it could not make a thread, before start-up is
// over (the program starts no thread of its own); and Qt's warning that the
// display's connection broke, at any time.
// Other messages go where they went before. Shown by tst_mishaps (no display,
// one that never answers, no thread).
class DesktopGuard
{
public:
    DesktopGuard();
    ~DesktopGuard();
    DesktopGuard(const DesktopGuard &) = delete;
    DesktopGuard &operator=(const DesktopGuard &) = delete;
};

} // namespace platform
