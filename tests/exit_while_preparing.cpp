// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Ends the process while the start-up font helper is still at work, as the X
// library's handler of a broken connection does when the connection breaks
// early in start-up.
#include "runtime/preparation.h"

#include <QGuiApplication>

#include <cstdlib>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    rt::StartupPreparation preparation;
    preparation.applicationReady({});
    std::exit(1);
}
