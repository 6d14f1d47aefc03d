// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// How grave a word to the player is: a warning lets the game go on, an error
// comes just before the program ends.
enum class NoticeGravity { Warning, Error };

// Tells the player something about the program's surroundings, before or
// beside its first window: the text in Traditional Chinese, then in English
// (both UTF-8). Where a program has standard error (Linux), the two lines go
// there, each after the program's name. On Windows, where a program of the
// GUI subsystem has none that anyone sees, they show in a message box
// captioned Pelmora: at once when called on the application's thread or
// before the application exists, otherwise on the application's thread once
// its event loop runs. An error's box is shown before this returns.
void tellPlayer(NoticeGravity gravity, const char *chinese, const char *english);

} // namespace rt
