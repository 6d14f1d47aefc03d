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
#ifdef Q_OS_WASM
    // On a touch screen Qt's platform for the browser brings an input context
    // of its own, which listens to the keys of the whole page; the page's own
    // field for a touch screen's keyboard (runtime/page.cpp) does its work,
    // so the platform is asked for an input method that is not there.
    qputenv("QT_IM_MODULE", "none");
#endif
}

} // namespace rt
