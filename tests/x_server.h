// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace testing {

// A private X server (Xvfb) for a test that runs a real program and drives it
// with xdotool, as a player would with the mouse.
class XServer
{
public:
    virtual ~XServer();

    // Starts the server with one screen of the given size and depth (by
    // default 1024 by 768 logical pixels at 24 bits, on the scale the game
    // runs with); false, with the reason in error(), when it cannot.
    bool start(const QString &screen = QString());
    QString error() const { return m_error; }
    QString display() const { return m_display; }
    // The environment of a program shown on this server through Qt's X11 platform.
    QProcessEnvironment environment() const { return m_environment; }

    // The first visible window whose caption is exactly the given one, or an
    // empty string once the time is up (0: one look, no wait).
    QString findWindow(const QString &caption, int timeoutMs = 10000) const;
    // Whether a window with the caption comes within a short while.
    bool windowShown(const QString &caption) const { return !findWindow(caption, 300).isEmpty(); }
    // Waits until no window with the caption is visible; false once the time
    // is up with one still there.
    bool waitGone(const QString &caption, int timeoutMs = 5000) const;
    // Ends a game run on this server and waits until its windows have left
    // the server, so that the next game's windows are never confused with
    // those of a game that is still being torn down.
    void endGame(QProcess &game) const;
    // Waits until a window that has just come on screen stands still: the
    // same place on two looks a tenth of a second apart, as a player's eye
    // waits before a click. False once the time is up.
    bool waitSettled(const QString &window, int timeoutMs = 5000) const;
    // The window's client area on the screen, as the X server has it (empty
    // when the server does not know the window).
    QRect clientArea(const QString &window) const;
    // The window that the window belongs to (WM_TRANSIENT_FOR), or 0.
    qulonglong transientFor(const QString &window) const;
    // Clicks the left button at a point of a window's client area.
    virtual bool clickAt(const QString &window, int x, int y) const;
    bool clickAt(const QString &window, QPoint point) const
    {
        return clickAt(window, point.x(), point.y());
    }

    // Runs a program against this server and gives its standard output, or
    // nothing when it fails or outlives the deadline.
    std::optional<QString> run(const QString &program, const QStringList &arguments,
                               int timeoutMs = 10000) const;
    // Runs xdotool against this server; true when it succeeded.
    bool xdotool(const QStringList &arguments) const;
    // Types the text into the window that has the focus, as keys.
    virtual bool type(const QString &text) const;
    virtual bool pressReturn() const;
    // Waits until the window has the keyboard: a window that has just come
    // on screen takes it a moment later, and keys sent before go elsewhere.
    bool waitFocused(const QString &window, int timeoutMs = 5000) const;
    // Presses Enter in the window once it has the keyboard.
    bool pressReturnIn(const QString &window) const;

    // The game on this server, as a player drives it.

    // From the title screen, through its enter label, to the board: the
    // board's window, or an empty string.
    QString enterTheBoard() const;
    // Clicks player one's answer button until a question opens (a draw that
    // asks nothing keeps the turn): the question's window, or an empty string.
    QString openAQuestion(const QString &board) const;
    // One answer turn up to its verdict, which stays open; a step that the
    // game does not answer as it should fails the test (as in the two below).
    void answer(const QString &board, int player, const QString &reply,
                const QString &verdict) const;
    // The same, with the verdict dismissed by Enter.
    void playTurn(const QString &board, int player, const QString &reply,
                  const QString &verdict) const;
    // With every draw fixed: player one answers right nine times, player two
    // always wrong; the winner dialog stays open.
    void playToAWin(const QString &board) const;
    // The same race on the keys alone, each key going where the focus is:
    // Enter on player one's 回答, the keypad's Enter on player two's, the
    // reply typed and confirmed with Enter, the verdict closed with Enter.
    // Before each key the window it is meant for has the keyboard: the
    // board, the question, the verdict; the winner dialog stays open.
    void playToAWinWithKeys(const QString &board) const;

protected:
    // Makes this the X display of a session that another program serves
    // (XWayland): windows are found there and programs run against it.
    void attach(const QString &display, const QProcessEnvironment &environment);
    void setError(const QString &error) { m_error = error; }

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
    QProcessEnvironment m_environment;
};

// A real window manager on a private X server, with a configuration of its
// own, so that a test sees windows placed, decorated and stacked as on a
// desktop: openbox, or metacity (GNOME's classic window manager) where the
// environment names it in PELMORA_TEST_WINDOW_MANAGER; "none" there leaves
// the server bare.
class WindowManager
{
public:
    ~WindowManager();

    // Starts the window manager on the server and waits until it manages the
    // screen; false, with the reason in error(), when it cannot.
    bool start(const XServer &server);
    // The window manager's program name.
    static QString chosen();
    QString error() const { return m_error; }
    // The font of openbox's title bars, in its own terms.
    static QString titleFont() { return QStringLiteral("AR PL UMing TW"); }
    static int titleFontPixels() { return 12; }

private:
    QProcess m_manager;
    QTemporaryDir m_home;
    QString m_error;
};

// The device pixels to a logical pixel that a game run in the environment
// has (a whole QT_SCALE_FACTOR), 1 where it sets none.
int scaleOf(const QProcessEnvironment &environment);

// Ends a child process that is still running, within a deadline.
void endProcess(QProcess &process);

} // namespace testing
