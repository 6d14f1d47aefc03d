// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/weston_session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testing {

namespace {

// Weston's output, a window of the outer server at its top-left corner;
// the outer server's screen is wider and taller, so that the pointer can
// come into the output from outside.
constexpr int kOutputWidth = 960;
constexpr int kOutputHeight = 720;
constexpr QPoint kOutsideTheOutput(1000, 750);

// Weston's frame around an X11 window: the title bar stands 27 pixels high
// over the client area; the window's icon sits 8 pixels in from the client
// area's left edge, the close box's middle 14 pixels in from its right edge.
constexpr int kTitleBarMiddle = 13;
constexpr int kIconFromLeft = 8;
constexpr int kCloseFromRight = 14;

// A player's hand follows the eye a moment later. A key or a click in the
// very moment a window comes or goes meets a window that weston is still
// handing the keyboard or the pointer to, as no player's would.
constexpr int kPlayersPause = 200;

// No panel, so that the output is all desktop; no idle lock; and no
// animations: a closed dialog that fades out still takes the clicks meant for
// what is under it.
constexpr char kWestonConfig[] = R"([core]
idle-time=0

[shell]
panel-position=none
background-color=0xff336699
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
)";

} // namespace

WestonSession::~WestonSession()
{
    if (m_weston.state() != QProcess::NotRunning) {
        m_weston.terminate();
        if (!m_weston.waitForFinished(5000))
            endProcess(m_weston);
    }
}

QString WestonSession::missing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        return QStringLiteral("weston is not installed (package weston)");
    if (QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty())
        return QStringLiteral("Xwayland is not installed (package xwayland)");
    return QString();
}

bool WestonSession::start()
{
    if (const QString reason = missing(); !reason.isEmpty()) {
        setError(reason);
        return false;
    }
    if (!m_outer.start()) {
        setError(m_outer.error());
        return false;
    }
    if (!m_runtime.isValid()) {
        setError(QStringLiteral("no runtime directory for weston"));
        return false;
    }
    return startWeston() && waitForXWayland() && pointerAt(kOutsideTheOutput) &&
           pointerAt(QPoint(kOutputWidth / 2, kOutputHeight / 2));
}

QRect WestonSession::screenArea()
{
    return {0, 0, kOutputWidth, kOutputHeight};
}

bool WestonSession::startWeston()
{
    const QString config = m_runtime.filePath(QStringLiteral("weston.ini"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(kWestonConfig) < 0) {
        setError(QStringLiteral("cannot write ") + config);
        return false;
    }
    file.close();
    m_socket = QStringLiteral("pelmora-%1").arg(m_outer.display().mid(1));
    QProcessEnvironment environment = m_outer.environment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_weston.setProcessEnvironment(environment);
    const QString log = m_runtime.filePath(QStringLiteral("weston.log"));
    m_weston.setStandardOutputFile(QProcess::nullDevice());
    m_weston.setStandardErrorFile(QProcess::nullDevice());
    m_weston.start(
        QStandardPaths::findExecutable(QStringLiteral("weston")),
        {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--width=%1").arg(kOutputWidth),
         QStringLiteral("--height=%1").arg(kOutputHeight), QStringLiteral("--socket=") + m_socket,
         QStringLiteral("--xwayland"), QStringLiteral("--idle-time=0"),
         QStringLiteral("--config=") + config, QStringLiteral("--log=") + log});
    if (!m_weston.waitForStarted(5000)) {
        setError(QStringLiteral("weston did not start"));
        return false;
    }
    // Weston names the X display it serves for XWayland once it listens.
    const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    QString said;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 && m_weston.state() == QProcess::Running) {
        QTest::qWait(100);
        QFile written(log);
        if (written.open(QIODevice::ReadOnly))
            said = QString::fromLocal8Bit(written.readAll());
        const QRegularExpressionMatch match = listening.match(said);
        if (!match.hasMatch())
            continue;
        QProcessEnvironment session = environment;
        session.insert(QStringLiteral("DISPLAY"), match.captured(1));
        session.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
        session.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        // The player has chosen no platform: the game decides for itself.
        session.remove(QStringLiteral("QT_QPA_PLATFORM"));
        attach(match.captured(1), session);
        return true;
    }
    setError(QStringLiteral("weston never served XWayland: ") + said.right(2000));
    return false;
}

bool WestonSession::waitForXWayland()
{
    // Weston starts XWayland on the first connection to its display.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        if (run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")}, 5000)
                .value_or(QString())
                .contains(QStringLiteral("_NET_WM_STATE")))
            return true;
        QTest::qWait(100);
    }
    setError(QStringLiteral("XWayland never came up on ") + display());
    return false;
}

bool WestonSession::pointerAt(QPoint screen) const
{
    return m_outer.xdotool(
        {QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())});
}

bool WestonSession::clickAt(const QString &window, int x, int y) const
{
    const QRect area = clientArea(window);
    if (area.isEmpty())
        return false;
    const QPoint screen = area.topLeft() + QPoint(x, y);
    QTest::qWait(kPlayersPause);
    if (!waitForFrames() || !pointerAt(kOutsideTheOutput))
        return false;
    QTest::qWait(kPlayersPause);
    if (!pointerAt(screen))
        return false;
    QTest::qWait(kPlayersPause);
    return m_outer.xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool WestonSession::type(const QString &text) const
{
    QTest::qWait(kPlayersPause);
    return m_outer.type(text);
}

bool WestonSession::pressReturn() const
{
    QTest::qWait(kPlayersPause);
    return m_outer.pressReturn();
}

bool WestonSession::waitForFrames() const
{
    // Weston frames each window of the session in a window of its own, and
    // takes the frame off screen a moment after the window in it has gone:
    // until then, a click on that spot goes to the frame's empty inside.
    QElapsedTimer waited;
    waited.start();
    auto children = [this](const QString &window) {
        const QStringList which = window.isEmpty() ? QStringList{QStringLiteral("-root")}
                                                   : QStringList{QStringLiteral("-id"), window};
        const QString tree =
            run(QStringLiteral("xwininfo"), which + QStringList{QStringLiteral("-children")})
                .value_or(QString());
        QStringList ids;
        const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+) "),
                                       QRegularExpression::MultilineOption);
        for (auto match = child.globalMatch(tree); match.hasNext();)
            ids << match.next().captured(1);
        return ids;
    };
    auto viewable = [this](const QString &window) {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window})
            .value_or(QString())
            .contains(QStringLiteral("IsViewable"));
    };
    do {
        bool empty = false;
        for (const QString &frame : children(QString())) {
            if (!viewable(frame))
                continue;
            const QStringList inside = children(frame);
            if (!inside.isEmpty() && !viewable(inside.first()))
                empty = true;
        }
        if (!empty)
            return true;
        QTest::qWait(50);
    } while (waited.elapsed() < 5000);
    return false;
}

QImage WestonSession::outputShot() const
{
    // Weston draws the pointer on its output, where it stays once the pointer
    // has left: in the output's last corner it hides no title bar.
    QTest::qWait(kPlayersPause);
    if (!pointerAt(QPoint(kOutputWidth - 1, kOutputHeight - 1)))
        return {};
    QTest::qWait(kPlayersPause);
    Display *display = XOpenDisplay(m_outer.display().toLocal8Bit().constData());
    if (!display)
        return {};
    QImage shot;
    if (XImage *image = XGetImage(display, DefaultRootWindow(display), 0, 0, kOutputWidth,
                                  kOutputHeight, AllPlanes, ZPixmap)) {
        shot = QImage(kOutputWidth, kOutputHeight, QImage::Format_RGB32);
        for (int y = 0; y < kOutputHeight; ++y) {
            auto *row = reinterpret_cast<QRgb *>(shot.scanLine(y));
            for (int x = 0; x < kOutputWidth; ++x)
                row[x] = QRgb(XGetPixel(image, x, y)) | 0xff000000u;
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

bool WestonSession::clickOnOutput(QPoint screen) const
{
    QTest::qWait(kPlayersPause);
    if (!pointerAt(kOutsideTheOutput))
        return false;
    QTest::qWait(kPlayersPause);
    if (!pointerAt(screen))
        return false;
    QTest::qWait(kPlayersPause);
    return m_outer.xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

QPoint WestonSession::titleBarPoint(const QString &window, TitleBar part) const
{
    const QRect area = clientArea(window);
    if (area.isEmpty())
        return {};
    const int y = area.top() - kTitleBarMiddle;
    switch (part) {
    case TitleBar::Icon:
        return {area.left() + kIconFromLeft, y};
    case TitleBar::Caption:
        return {area.center().x(), y};
    case TitleBar::CloseBox:
        return {area.right() + 1 - kCloseFromRight, y};
    }
    return {};
}

bool WestonSession::clickTitleBar(const QString &window, TitleBar part, int clicks) const
{
    const QPoint screen = titleBarPoint(window, part);
    if (screen.isNull())
        return false;
    QTest::qWait(kPlayersPause);
    if (!waitForFrames())
        return false;
    return m_outer.xdotool({QStringLiteral("mousemove"), QString::number(screen.x()),
                            QString::number(screen.y()), QStringLiteral("click"),
                            QStringLiteral("--repeat"), QString::number(clicks),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

} // namespace testing
