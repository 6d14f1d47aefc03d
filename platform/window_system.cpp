// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/window_system.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform {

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
    // field for a touch screen's keyboard (platform/page.cpp) does its work,
    // so the platform is asked for an input method that is not there.
    qputenv("QT_IM_MODULE", "none");
#endif
}

namespace {

constexpr Qt::WindowStates kGrown = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches one window of fixed size: lifts its greatest size when the window
// asks to grow, before the compositor answers, and puts it back once the
// window is at its own size again.
class MaximisingFollower : public QObject
{
public:
    explicit MaximisingFollower(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
        watchWindowHandle();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return false;
        if (event->type() == QEvent::Show)
            watchWindowHandle();
        else if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)
            settle();
        return false;
    }

private:
    void watchWindowHandle()
    {
        QWindow *handle = m_window.windowHandle();
        if (!handle || handle == m_watched)
            return;
        m_watched = handle;
        // The title bar's box sets the window's state, and the state's signal
        // comes at once, while the compositor has not yet answered.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if ((state & kGrown) && !m_ownSize) {
                m_ownSize = m_window.maximumSize();
                m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        });
    }

    void settle()
    {
        if (!m_ownSize)
            return;
        if (m_window.windowState() & kGrown) {
            m_grown = true;
            return;
        }
        // Fixed again only once the compositor has given the window back its
        // own size: fixed sooner, the window would shrink while the
        // compositor still holds it maximised.
        if (!m_grown || m_window.size() != *m_ownSize)
            return;
        m_window.setMaximumSize(*m_ownSize);
        m_ownSize.reset();
        m_grown = false;
    }

    QWidget &m_window;
    QPointer<QWindow> m_watched;
    std::optional<QSize> m_ownSize;
    bool m_grown = false;
};

// Gives every window and dialog its follower as it first comes on screen.
class MaximisingWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (window->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
            !window->property(kFollowed).isValid()) {
            window->setProperty(kFollowed, true);
            new MaximisingFollower(*window);
        }
        return false;
    }

private:
    static constexpr const char *kFollowed = "pelmoraFollowsMaximising";
};

} // namespace

void followMaximising()
{
    // Qt's Wayland platforms: "wayland" and "wayland-egl".
    if (qApp && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qApp->installEventFilter(new MaximisingWatch(qApp));
}

void endAtOnceOnWayland(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace platform
