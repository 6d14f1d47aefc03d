// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/handler_window.h"
#include "runtime/program_end.h"
#include "runtime/runtime_error.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace rt {

// The name the program goes by where the runtime speaks for itself, as on its
// run-time error dialog. Kept apart from Qt's application display name, which
// the platforms append to every window's caption.
void setProgramTitle(const QString &title);
QString programTitle();

// Runs one event handler of a window. A run-time error that escapes it is
// reported to the player in a dialog over that window, and the program goes on
// with the next event. Returns false when the handler ended on an error.
bool runHandler(QWidget *window, const std::function<void()> &handler);
// The same for a handler that belongs to no window of its own: it runs on
// behalf of the window whose handler is running, if any.
bool runHandler(const std::function<void()> &handler);

// The one way to hand a control's signal to a window's event handler: the
// handler always runs inside the guard above, on behalf of that window, so no
// run-time error can leave it through the signal.
template <typename Sender, typename Signal, typename Window>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Window *window,
                                       void (Window::*handler)())
{
    return QObject::connect(sender, signal, window, [window, handler] {
        runHandler(window, [window, handler] { (window->*handler)(); });
    });
}

} // namespace rt
