// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// The plain words, each in Traditional Chinese and in English, with which the
// program ends when its surroundings cannot carry a game. Read by
// tst_mishaps, word for word.
enum class Farewell {
    NoDesktop,     // no display, or one that does not answer
    DesktopSilent, // a display that answered once and then fell silent
    ShortOfMemory, // too little address space, or no thread could be made
    ShortOfFiles,  // too few file descriptors
    TooFewColours, // a display of fewer than 16 bits a pixel
};

// Writes the word on standard error and ends the process at once with status
// 1: nothing half built is worth tidying away. Safe in a signal handler.
[[noreturn]] void endWith(Farewell farewell);

// Where the farewells go: standard error (2) unless that is held back for a
// while (once_each_line.h).
void sayFarewellsOn(int fd);

} // namespace platform
