// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <functional>
#include <memory>

class QApplication;

namespace screens {

// Makes the process's application object from the arguments.
using ApplicationMaker = std::function<std::unique_ptr<QApplication>(int &argc, char **argv)>;

// The body of the process entry: makes a QApplication and runs the game on
// it until it ends. Returns the exit status.
int runPelmora(int &argc, char **argv);

// The same on an application object of the caller's making: while the
// application comes up, helpers begin what the first window needs; then the
// application is set up, the board, the start-up window, is handed to the
// runtime and the game runs until it ends.
int runPelmora(int &argc, char **argv, const ApplicationMaker &makeApplication);

} // namespace screens
