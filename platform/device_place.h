// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// On a screen of two device pixels to a logical pixel an X11 window manager
// may place a window on an odd device pixel, which no place in logical pixels
// can name: a form that the program hides and shows again would come back one
// device pixel off. Once the application exists, each form keeps its place
// in device pixels while it is off screen and is put back there. Elsewhere
// it does nothing. Shown by tst_desktop_metacity_2x.
void keepDevicePlaces();

} // namespace platform
