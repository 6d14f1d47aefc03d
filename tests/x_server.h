// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testing {

// A private X server (Xvfb) for a test that runs a real program and drives it
// with xdotool, as a player would with the mouse.
class XServer
{
public:
    ~XServer();

    // Starts the server; false, with the reason in error(), when it cannot.
    bool start();
    QString error() const { return m_error; }
    QString display() const { return m_display; }
    // The environment of a program shown on this server through Qt's X11 platform.
    QProcessEnvironment environment() const { return m_environment; }

    // The first visible window whose caption is exactly the given one, or an
    // empty string once the time is up.
    QString findWindow(const QString &caption, int timeoutMs = 10000) const;
    // Clicks the left button at a point of a window's client area.
    bool clickAt(const QString &window, int x, int y) const;

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
    QProcessEnvironment m_environment;
};

// A real window manager (openbox) on a private X server, with a configuration
// of its own, so that a test sees windows placed, decorated and stacked as on
// a desktop.
class WindowManager
{
public:
    ~WindowManager();

    // Starts openbox on the server and waits until it manages the screen;
    // false, with the reason in error(), when it cannot.
    bool start(const XServer &server);
    QString error() const { return m_error; }
    // The font of the title bars, in the window manager's own terms.
    static QString titleFont() { return QStringLiteral("AR PL UMing TW"); }
    static int titleFontPixels() { return 12; }

private:
    QProcess m_manager;
    QTemporaryDir m_home;
    QString m_error;
};

} // namespace testing
