// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "tests/x_server.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing {

// A Wayland desktop session of its own: weston, Debian's reference
// compositor, shown through its X11 backend on a private Xvfb server, with
// XWayland for the session's X11 programs. Windows are found on the session's
// X display (XWayland); the mouse and the keys are driven on the outer Xvfb,
// where weston turns them into Wayland input as a player's would be.
class WestonSession : public XServer
{
public:
    ~WestonSession() override;

    // Whether weston and XWayland are installed; the reason when not.
    static QString missing();

    // Starts the outer server, weston on it and the session's XWayland;
    // false, with the reason in error(), when it cannot.
    bool start();
    // Weston's output, where the session's windows are, in screen pixels.
    static QRect screenArea();
    // The Wayland display the session's programs connect to.
    QString waylandDisplay() const { return m_socket; }

    bool clickAt(const QString &window, int x, int y) const override;
    using XServer::clickAt;
    bool type(const QString &text) const override;
    bool pressReturn() const override;

    // The boxes and the caption of the title bar that weston draws on an X11
    // window: the window's icon on the left, the close box on the right.
    enum class TitleBar { Icon, Caption, CloseBox };
    // Where in the window's title bar the part is, in screen pixels; a null
    // point when the window is not known.
    QPoint titleBarPoint(const QString &window, TitleBar part) const;
    // Clicks the part once, or twice in quick succession.
    bool clickTitleBar(const QString &window, TitleBar part, int clicks = 1) const;

    // What weston's output shows, read from the outer server with the
    // pointer moved into the output's bottom-right corner; a null image when
    // it cannot be read.
    QImage outputShot() const;
    // Comes onto the output from outside and clicks the point, in screen
    // pixels, as a player's hand would.
    bool clickOnOutput(QPoint screen) const;

private:
    bool startWeston();
    bool waitForXWayland();
    bool pointerAt(QPoint screen) const;
    // Waits until weston has taken off screen the frame of every window that
    // has left it; false once the time is up.
    bool waitForFrames() const;

    XServer m_outer;
    QProcess m_weston;
    QTemporaryDir m_runtime;
    QString m_socket;
};

} // namespace testing
