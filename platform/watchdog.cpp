// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/watchdog.h"

#include "platform/farewells.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdlib>

#ifdef PELMORA_HAVE_XCB
#include <xcb/xcb.h>
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
#include <csignal>
#include <sys/time.h>
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif
#endif

namespace platform {

namespace {

constexpr int kBoundSeconds = 20;
// Under valgrind and the sanitizers the program runs many times slower, and
// start-up is given the longer bounds they need.
constexpr int kValgrindBoundSeconds = 300;
constexpr int kSanitizerBoundSeconds = 40;
// How often the event loop tells the watchdog that it came round.
constexpr int kHeartbeatMs = 1000;

// Seconds counted since the event loop last came round (or since start-up
// began, until it painted), and whether start-up has painted.
std::atomic<int> g_silentSeconds{0};
std::atomic<bool> g_painted{false};
std::atomic<bool> g_started{false};
std::atomic<bool> g_paintSeen{false};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler needs lock-free counters");

#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
int g_bound = kBoundSeconds;

void countSecond(int)
{
    if (g_silentSeconds.fetch_add(1) + 1 < g_bound)
        return;
    endWith(g_painted.load() ? Farewell::DesktopSilent : Farewell::NoDesktop);
}
#endif

// Waits until the display has answered one request, so that everything sent
// before it has arrived. False where the connection is broken.
bool answeredOnce()
{
#ifdef PELMORA_HAVE_XCB
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        xcb_connection_t *connection = x11->connection();
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const bool answered = reply != nullptr;
        std::free(reply);
        return answered;
    }
#endif
    return true;
}

// From now on the event loop, each time it comes round, starts the count anew.
void beginHeartbeat()
{
    g_silentSeconds = 0;
    auto *heartbeat = new QTimer(QCoreApplication::instance());
    QObject::connect(heartbeat, &QTimer::timeout, [] { g_silentSeconds = 0; });
    heartbeat->start(kHeartbeatMs);
}

// Start-up has painted its first window: from now on the watchdog waits only
// for the event loop to come round. Later calls do nothing.
void startupPainted()
{
    if (!g_started.load() || g_paintSeen.exchange(true))
        return;
    // The painted pixels are on their way to the display: start-up is over
    // once the display has answered a request sent after them, on the next
    // round of the event loop, when the window has been flushed.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!answeredOnce())
            return;
        g_painted = true;
        beginHeartbeat();
    });
}

// The first paint of a window is the end of start-up's painting; the watch
// goes once it has seen it.
class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            startupPainted();
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

bool startupOver()
{
    return g_painted.load();
}

int watchdogSeconds()
{
#if defined(__SANITIZE_ADDRESS__)
    return kSanitizerBoundSeconds;
#else
#if defined(RUNNING_ON_VALGRIND)
    if (RUNNING_ON_VALGRIND)
        return kValgrindBoundSeconds;
#endif
    Q_UNUSED(kValgrindBoundSeconds);
    Q_UNUSED(kSanitizerBoundSeconds);
    return kBoundSeconds;
#endif
}

void startWatchdog()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
    if (g_started.exchange(true))
        return;
    // A display's connection closed from the other side while the program
    // writes to it must be told by the failed write, which Qt then reports
    // as a broken connection, not by a signal that ends the process with no
    // word: the X library writes without asking to be spared it.
    std::signal(SIGPIPE, SIG_IGN);
    g_bound = watchdogSeconds();
    struct sigaction action = {};
    action.sa_handler = countSecond;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on as if nothing happened.
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGALRM, &action, nullptr) != 0)
        return;
    const itimerval everySecond{{1, 0}, {1, 0}};
    setitimer(ITIMER_REAL, &everySecond, nullptr);
#endif
}

void watchForFirstPaint()
{
    if (!g_started.load() || !qApp)
        return;
    qApp->installEventFilter(new FirstPaintWatch(qApp));
}

} // namespace platform
