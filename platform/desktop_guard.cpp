// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/desktop_guard.h"

#include "platform/farewells.h"
#include "platform/watchdog.h"

#include <QString>
#include <QtGlobal>

namespace platform {

namespace {

QtMessageHandler g_outerHandler = nullptr;

void endWithoutDesktop(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt's word when the display's connection breaks, before it ends the
    // process with status 1.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")))
        endWith(startupOver() ? Farewell::DesktopSilent : Farewell::NoDesktop);
    if (!startupOver()) {
        // Qt goes on without a thread it could not make, and then waits for
        // ever for what that thread was to bring: only memory or threads ran
        // short.
        if ((type == QtWarningMsg || type == QtCriticalMsg) &&
            message.contains(QLatin1String("Thread creation error")))
            endWith(Farewell::ShortOfMemory);
        // Qt's own word here advises reinstalling the program; the program
        // is fine, there is only nowhere to show it.
        if (type == QtFatalMsg)
            endWith(Farewell::NoDesktop);
    }
    g_outerHandler(type, context, message);
}

} // namespace

DesktopGuard::DesktopGuard()
{
    g_outerHandler = qInstallMessageHandler(endWithoutDesktop);
}

DesktopGuard::~DesktopGuard()
{
    qInstallMessageHandler(g_outerHandler);
}

} // namespace platform
