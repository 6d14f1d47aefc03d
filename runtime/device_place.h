// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace rt {

// Where a shown window's client area stands on the screen in device pixels,
// as the X11 window system has it; nothing elsewhere. On a screen of two
// device pixels to a logical pixel a window manager may place a window on an
// odd device pixel, which no place in logical pixels can name.
std::optional<QPoint> devicePlace(QWidget &window);

// Asks the X11 window system to put a shown window's client area there, in
// device pixels; elsewhere it does nothing.
void moveToDevicePlace(QWidget &window, QPoint place);

} // namespace rt
