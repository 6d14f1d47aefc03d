// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Ends the process while the start-up font helper still waits for an
// application that never comes, as the X library's handler of a broken
// connection does halfway through building the application.
#include "runtime/preparation.h"

#include <chrono>
#include <cstdlib>
#include <thread>

int main()
{
    rt::StartupPreparation preparation;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::exit(1);
}
