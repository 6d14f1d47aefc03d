// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/window_names.h"

#ifdef PELMORA_HAVE_XCB

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <langinfo.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// An event filter on the whole application that replaces the WM_NAME of a top-level widget after
// it is shown or retitled. keepWindowNamesWhole() installs it only on X11 with a character set
// other than UTF-8. It writes over Qt's own connection, so its request reaches the server after
// those Qt has already sent there.
class WindowNameKeeper : public QObject
{
public:
    WindowNameKeeper(xcb_connection_t *connection, QObject *parent)
        : QObject(parent), m_connection(connection)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt writes the name when it makes the window and when the title
        // changes; both come before these events.
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) &&
            watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // internalWinId() is 0 until the native window exists and, unlike winId(), does not
            // create it. A title set earlier is written at the Show event.
            if (widget->isWindow() && widget->internalWinId())
                writeName(xcb_window_t(widget->internalWinId()), widget->windowTitle());
        }
        return false;
    }

private:
    void writeName(xcb_window_t window, const QString &title)
    {
        const QByteArray name = title.toUtf8();
        // Format 8 makes the length count bytes, not characters: a title of two common Chinese
        // characters has length 6.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                            utf8StringAtom(), 8, uint32_t(name.size()), name.constData());
        // xcb only queues the request; unflushed, the new name could wait for later traffic.
        xcb_flush(m_connection);
    }

    xcb_atom_t utf8StringAtom()
    {
        // Only the first successful call costs a round trip; after a failed one the atom stays
        // XCB_ATOM_NONE and the next call asks again.
        if (m_utf8String == XCB_ATOM_NONE) {
            static const char name[] = "UTF8_STRING";
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, false, uint16_t(qstrlen(name)), name),
                nullptr);
            if (reply)
                m_utf8String = reply->atom;
            std::free(reply);
        }
        return m_utf8String;
    }

    xcb_connection_t *m_connection;
    xcb_atom_t m_utf8String = XCB_ATOM_NONE;
};

} // namespace

void keepWindowNamesWhole()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    // Qt has set the process's locale from the environment by now.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    qApp->installEventFilter(new WindowNameKeeper(x11->connection(), qApp));
}

} // namespace platform

#else

namespace platform {

void keepWindowNamesWhole() {}

} // namespace platform

#endif
