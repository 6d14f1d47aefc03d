// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QtGlobal>

class QFont;

namespace rt {

// Reads the font configuration once, with the program's own rendering rules
// (see font_rules.cpp) after every other rule; where that cannot be done, Qt
// reads it as fontconfig's own initialisation does. Call before the first font
// is asked for. Does nothing where fonts do not come through fontconfig.
void useFontRules();

// Whether the program's rules have text in the font drawn from its face's
// bitmaps on a screen of the given device pixels to a logical pixel. Never
// where fonts do not come through fontconfig.
bool drawnFromBitmaps(const QFont &font, qreal devicePixelRatio);

} // namespace rt
