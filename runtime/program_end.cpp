// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/program_end.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace rt {

namespace {

void (*g_tellEnd)() = nullptr;

} // namespace

void whenProgramEnds(void (*tell)())
{
    g_tellEnd = tell;
}

void endProgram()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    // Asking an event loop to end when none runs would make every later one
    // end at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    if (g_tellEnd)
        g_tellEnd();
    throw ProgramEnded{};
}

} // namespace rt
