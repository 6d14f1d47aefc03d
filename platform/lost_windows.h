// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// On an X11 display another program can destroy a shown window or withdraw it
// (unmap it without the window manager iconifying it), which leaves the
// program running with nothing on screen; or destroy a hidden one, which
// then could never come back. Such a loss is taken as a click on the window's
// close box: the program ends, but only once no dialog is open, since an open
// dialog has the player's attention. A dialog lost so is closed as by its
// close box, so that the handler waiting on it goes on. Call once the
// application object exists; elsewhere it does nothing. Shown by
// tst_mishaps (endsOrGoesOnAsItShould, dialogTakenAwayIsClosed).
void watchForLostWindows();

} // namespace platform
