// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// Reads the font configuration once, with the program's own rendering rules
// (see font_rules.cpp) after every other rule; where that cannot be done, Qt
// reads it as fontconfig's own initialisation does. Call before the first font
// is asked for. Does nothing where fonts do not come through fontconfig.
void useFontRules();

} // namespace rt
