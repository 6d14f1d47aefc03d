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

// Loads the start-up window, which runs its load handler, and puts it on
// screen unless that handler took it off.
void loadStartupForm(Form &startupForm);

// Loads the start-up window and runs the program until it ends. Returns the
// process's exit status.
int startProgram(Form &startupForm);

} // namespace rt
