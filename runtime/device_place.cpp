// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/device_place.h"

#ifdef PELMORA_HAVE_XCB

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace rt {

namespace {

xcb_connection_t *connection()
{
    // Null without an application object or when Qt runs on a platform other than X11.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// XCB allocates replies with malloc and leaves the caller to free them.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

std::optional<QPoint> devicePlace(QWidget &window)
{
    xcb_connection_t *x11 = connection();
    // internalWinId() is zero until a native window exists and, unlike winId(), creates none.
    if (!x11 || !window.internalWinId())
        return std::nullopt;
    const auto id = xcb_window_t(window.internalWinId());
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x11, xcb_get_geometry(x11, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    // The geometry's own x and y are relative to the parent, which may be the window manager's
    // frame, so the client corner (0, 0) is translated to the root instead.
    Reply<xcb_translate_coordinates_reply_t> onRoot(
        xcb_translate_coordinates_reply(
            x11, xcb_translate_coordinates(x11, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!onRoot)
        return std::nullopt;
    return QPoint(onRoot->dst_x, onRoot->dst_y);
}

void moveToDevicePlace(QWidget &window, QPoint place)
{
    xcb_connection_t *x11 = connection();
    if (!x11 || !window.internalWinId())
        return;
    // The window's gravity is static: the place asked for is the client
    // area's, and the window manager puts its frame around it.
    const quint32 values[] = {quint32(place.x()), quint32(place.y())};
    // Values follow the mask's bit order, x before y.
    xcb_configure_window(x11, xcb_window_t(window.internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    // Requests are buffered; without the flush the move could sit unsent.
    xcb_flush(x11);
}

} // namespace rt

#else

namespace rt {

std::optional<QPoint> devicePlace(QWidget &)
{
    return std::nullopt;
}

void moveToDevicePlace(QWidget &, QPoint) {}

} // namespace rt

#endif
