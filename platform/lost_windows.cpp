// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/lost_windows.h"

#ifdef PELMORA_HAVE_XCB

#include "runtime/errors.h"
#include "runtime/form.h"
#include "runtime/program_end.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// How long the window manager gets to settle a window's fate (iconified,
// moved to another desktop, taken into a frame) before the window counts as
// lost; and how often a loss waits for an open dialog to close.
constexpr int kSettleMs = 250;

// The window state a window manager records in a window's WM_STATE once it
// no longer manages the window.
constexpr quint32 kWithdrawnState = 0;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

class LostWindowWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    LostWindowWatch(xcb_connection_t *connection, QObject *parent)
        : QObject(parent), m_connection(connection)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t window = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_UNMAP_NOTIFY:
            window = reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window;
            break;
        case XCB_DESTROY_NOTIFY:
            window = reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
            break;
        case XCB_REPARENT_NOTIFY: // a window manager letting go of a withdrawn window
            window = reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window;
            break;
        default:
            return false;
        }
        QWidget *widget = QWidget::find(WId(window));
        if (auto *form = qobject_cast<rt::Form *>(widget))
            checkLater(form);
        else if (auto *dialog = qobject_cast<QDialog *>(widget))
            checkLater(dialog);
        return false; // Qt handles the event as always
    }

private:
    void checkLater(rt::Form *form) { checkLater(form, form->timesShown()); }

    // A dialog taken away counts as its close box: the question as no reply,
    // a message as read, so that the handler that waits on it goes on.
    void checkLater(QDialog *dialog)
    {
        const QPointer<QDialog> watched(dialog);
        QTimer::singleShot(kSettleMs, dialog, [this, watched] {
            if (watched && watched->isVisible() && !watched->isMinimized() &&
                lost(xcb_window_t(watched->internalWinId())))
                watched->reject();
        });
    }

    void checkLater(rt::Form *form, int timesShown)
    {
        QTimer::singleShot(kSettleMs, form, [this, form, timesShown] { check(form, timesShown); });
    }

    void check(rt::Form *form, int timesShown)
    {
        // A window only iconified is not lost, nor one the program has shown
        // again since, which the window system may still be putting on
        // screen. One the program hid itself is lost only when another
        // program destroyed it: it could never be shown again.
        const auto window = xcb_window_t(form->internalWinId());
        if (window == XCB_WINDOW_NONE || form->isMinimized() || form->timesShown() != timesShown ||
            !(form->isVisible() ? lost(window) : gone(window)))
            return;
        if (QApplication::activeModalWidget()) {
            checkLater(form, timesShown);
            return;
        }
        rt::runHandler([] { rt::endProgram(); });
    }

    // No longer a window of the display at all.
    bool gone(xcb_window_t window)
    {
        xcb_generic_error_t *error = nullptr;
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), &error),
            &std::free);
        std::free(error);
        return !attributes;
    }

    // Gone, or off screen with no window manager holding it as iconified or
    // as a window of another desktop.
    bool lost(xcb_window_t window)
    {
        const xcb_atom_t wmState = wmStateAtom();
        const auto attributesCookie = xcb_get_window_attributes(m_connection, window);
        const auto stateCookie =
            xcb_get_property(m_connection, false, window, wmState, wmState, 0, 1);
        xcb_generic_error_t *error = nullptr;
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_connection, attributesCookie, &error), &std::free);
        std::free(error);
        error = nullptr;
        Reply<xcb_get_property_reply_t> state(
            xcb_get_property_reply(m_connection, stateCookie, &error), &std::free);
        std::free(error);
        if (!attributes)
            return true;
        if (attributes->map_state != XCB_MAP_STATE_UNMAPPED)
            return false;
        if (!state || state->type != wmState || state->format != 32 ||
            xcb_get_property_value_length(state.get()) < 4)
            return true;
        const quint32 recorded = *static_cast<const quint32 *>(xcb_get_property_value(state.get()));
        return recorded == kWithdrawnState;
    }

    xcb_atom_t wmStateAtom()
    {
        if (m_wmState == XCB_ATOM_NONE) {
            static const char name[] = "WM_STATE";
            Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(
                    m_connection,
                    xcb_intern_atom(m_connection, false, uint16_t(qstrlen(name)), name), nullptr),
                &std::free);
            if (reply)
                m_wmState = reply->atom;
        }
        return m_wmState;
    }

    xcb_connection_t *m_connection;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
};

} // namespace

void watchForLostWindows()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    qApp->installNativeEventFilter(new LostWindowWatch(x11->connection(), qApp));
}

} // namespace platform

#else

namespace platform {

void watchForLostWindows() {}

} // namespace platform

#endif
