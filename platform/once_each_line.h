// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace platform {

// While one lives, what the process writes on standard error is held back in
// memory; when it goes, each distinct line is written once, in the order of
// its first writing. A library that says the same thing once for each of many
// things (fontconfig, once for each font folder it cannot cache) says it
// once. The program's farewells (farewells.h) still go straight out. Holds
// nothing back where memory files are missing (anything but Linux). Shown
// by tst_mishaps (a font cache that cannot be written).
class OnceEachLine
{
public:
    OnceEachLine();
    ~OnceEachLine();
    OnceEachLine(const OnceEachLine &) = delete;
    OnceEachLine &operator=(const OnceEachLine &) = delete;

private:
    int m_held = -1;     // where standard error goes meanwhile
    int m_standard = -1; // the real standard error
};

} // namespace platform
