// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QFont>
#include <QString>

namespace rt {

// The two faces of a Traditional Chinese desktop that windows and controls
// ask for; where one is not installed, its stand-ins draw the text.
inline const QString kMingFace = QStringLiteral("新細明體");
inline const QString kKaiFace = QStringLiteral("標楷體");

// A font of the given face sized in pixels, so that a layout in twips holds
// at any logical DPI. The first one reads the font configuration with the
// program's rules (useFontRules) and says when no face has Traditional Chinese
// characters (reportMissingChineseFaces).
QFont pixelFont(const QString &family, int pixelSize, bool bold = false);

// The font families that stand in for 新細明體 and 標楷體, best first.
void registerFontSubstitutes();

// Tells the player once (tellPlayer: standard error, or a message box on
// Windows), naming what brings them, that no installed face has Traditional
// Chinese characters, so that texts drawn as boxes have a reason. Fills the
// font database first if nothing has yet.
void reportMissingChineseFaces();

} // namespace rt
