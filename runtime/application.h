// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

class QApplication;

namespace rt {

class Form;

// What the platform gave a classic desktop program before its first window:
// the Traditional Chinese (Taiwan) locale, Qt's own zh_TW texts on standard
// buttons, and stand-ins for the fonts 新細明體 and 標楷體.
void setUpApplication(QApplication &app);

// While one lives, the program ends with status 1 and a plain word on
// standard error (farewells.h) where Qt would end it with a word of its own or
// wait for ever: a fatal message from Qt before start-up is over, which is how
// Qt tells that no platform could start (no display, or one that does not
// answer); Qt's warning that it could not make a thread, before start-up is
// over (the program starts no thread of its own); and Qt's warning that the
// display's connection broke, at any time.
// Other messages go where they went before.
class DesktopGuard
{
public:
    DesktopGuard();
    ~DesktopGuard();
    DesktopGuard(const DesktopGuard &) = delete;
    DesktopGuard &operator=(const DesktopGuard &) = delete;
};

// Loads the start-up window, which runs its load handler, and puts it on
// screen unless that handler took it off.
void loadStartupForm(Form &startupForm);

// Loads the start-up window and runs the program until it ends. Returns the
// process's exit status.
int startProgram(Form &startupForm);

} // namespace rt
