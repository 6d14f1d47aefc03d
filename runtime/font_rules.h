// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QtGlobal>

class QFont;

namespace rt {

// Reads the font configuration, with the program's own rendering rules (see
// font_rules.cpp) after every other rule; where that cannot be done, as
// fontconfig's own initialisation reads it. Does nothing where fonts do not
// come through fontconfig.
void readFontConfiguration();

// Makes sure that the font configuration in use is the one with the
// program's rules: when nothing has read it yet, reads it now. Call before
// the first font is asked for.
void useFontRules();

// Whether the program's rules have text in the font drawn from its face's
// bitmaps on a screen of the given device pixels to a logical pixel. Never
// where fonts do not come through fontconfig.
bool drawnFromBitmaps(const QFont &font, qreal devicePixelRatio);

} // namespace rt
