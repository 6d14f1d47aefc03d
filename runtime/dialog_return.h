// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// A window that becomes active again as one of its own dialogs closes is
// back, not new: a screen reader that names every window it is told has
// become active would read the board's caption at every turn. Where Qt tells
// screen readers through AT-SPI (Linux), that one activation still reaches
// the window and its controls as ever, and the keyboard's focus that follows
// it is told, but the screen reader is not told that the window became
// active; it still gives the caption when asked for it. Every other
// activation (a window coming on screen, the player switching windows) is
// told as before. Call once the application object exists; calls after the
// first do nothing.
void quietReturnsFromDialogs();

} // namespace rt
