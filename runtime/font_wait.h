// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace rt {

// While a start-up helper reads the font configuration and fills the font
// database, another thread that asked for fonts would only do the same work a
// second time beside it. The helper marks the work begun and done; the first
// font waits in between.
void beginFontPreparation();
void endFontPreparation();

// Returns once no helper is reading the font configuration or filling the
// font database; at once when none is. Start-up waits here, when the first
// font is asked for (pixelFont).
void awaitPreparedFonts();

} // namespace rt
