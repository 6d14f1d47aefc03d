// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/device_place.h"

#include "runtime/form.h"

#include <QApplication>
#include <QEvent>
#include <QPoint>

#include <optional>

#ifdef PELMORA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace platform {

namespace {

#ifdef PELMORA_HAVE_XCB

xcb_connection_t *connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Where a shown window's client area stands on the screen in device pixels,
// as the X11 window system has it.
std::optional<QPoint> devicePlace(QWidget &window)
{
    xcb_connection_t *x11 = connection();
    if (!x11 || !window.internalWinId())
        return std::nullopt;
    const auto id = xcb_window_t(window.internalWinId());
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x11, xcb_get_geometry(x11, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    Reply<xcb_translate_coordinates_reply_t> onRoot(
        xcb_translate_coordinates_reply(
            x11, xcb_translate_coordinates(x11, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!onRoot)
        return std::nullopt;
    return QPoint(onRoot->dst_x, onRoot->dst_y);
}

// Asks the X11 window system to put a shown window's client area there, in
// device pixels.
void moveToDevicePlace(QWidget &window, QPoint place)
{
    xcb_connection_t *x11 = connection();
    if (!x11 || !window.internalWinId())
        return;
    // The window's gravity is static: the place asked for is the client
    // area's, and the window manager puts its frame around it.
    const quint32 values[] = {quint32(place.x()), quint32(place.y())};
    xcb_configure_window(x11, xcb_window_t(window.internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(x11);
}

#else

std::optional<QPoint> devicePlace(QWidget &)
{
    return std::nullopt;
}

void moveToDevicePlace(QWidget &, QPoint) {}

#endif

// Keeps one form's place in device pixels while the program has it off
// screen.
class DevicePlaceKeeper : public QObject
{
public:
    explicit DevicePlaceKeeper(rt::Form &form) : QObject(&form)
    {
        connect(&form, &rt::Form::leavingScreen, this,
                [this, &form] { m_place = devicePlace(form); });
        // In logical pixels the form can only be asked back onto an even
        // device pixel of a screen of two device pixels to a logical pixel;
        // the request in device pixels follows the first at once, before the
        // window manager has shown the window anywhere.
        connect(&form, &rt::Form::cameOnScreen, this, [this, &form] {
            if (m_place && form.devicePixelRatioF() != 1.0)
                moveToDevicePlace(form, *m_place);
        });
    }

private:
    std::optional<QPoint> m_place;
};

// Gives each form its keeper as it first comes on screen.
class DevicePlaceWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *form = qobject_cast<rt::Form *>(watched);
            if (form && !form->property(kKept).isValid()) {
                form->setProperty(kKept, true);
                new DevicePlaceKeeper(*form);
            }
        }
        return false;
    }

private:
    static constexpr const char *kKept = "pelmoraKeepsDevicePlace";
};

} // namespace

void keepDevicePlaces()
{
#ifdef PELMORA_HAVE_XCB
    if (qApp && QGuiApplication::platformName() == QLatin1String("xcb"))
        qApp->installEventFilter(new DevicePlaceWatch(qApp));
#endif
}

} // namespace platform
