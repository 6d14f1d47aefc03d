// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// On X11 a window's name reaches the window manager twice: as _NET_WM_NAME in
// UTF-8, which Qt always writes right, and as the older WM_NAME, which Qt
// converts through the locale's character set and so garbles every Chinese
// character where that set has none (LANG=C, LC_ALL=POSIX). In such a locale
// each window's and dialog's WM_NAME is written again in UTF-8
// (UTF8_STRING), which window managers and Xlib decode whatever their own
// locale; in a UTF-8 locale Qt's own COMPOUND_TEXT stays. Call once the
// application object exists; elsewhere it does nothing. Shown by
// tst_mishaps (endsOrGoesOnAsItShould, the title's WM_NAME in the C locale).
void keepWindowNamesWhole();

} // namespace platform
