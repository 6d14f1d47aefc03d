// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/window_system.h"

#include <QtGlobal>

namespace rt {

QByteArray platformFor(const SessionFacts &session)
{
    // Qt takes an empty choice for none, and so does the game.
    if (!session.chosenPlatform.isEmpty() || session.x11Display.isEmpty())
        return {};
    const bool wayland = !session.waylandDisplay.isEmpty() || session.sessionType == "wayland";
    if (!wayland)
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void chooseWindowSystem()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
    const QByteArray platform =
        platformFor({qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                     qgetenv("XDG_SESSION_TYPE")});
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
#endif
}

} // namespace rt
