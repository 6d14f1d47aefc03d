// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/font_rules.h"

#include <QFont>
#include <QFontInfo>

#ifdef PELMORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#endif

namespace rt {

namespace {

#ifdef PELMORA_HAVE_FONTCONFIG
// 新細明體 is drawn from the bitmaps its face carries for the sizes of a
// desktop's text, one pixel of ink or none, and its stand-in AR PL UMing TW
// carries such strikes at 11 to 16 pixels to the em. There the program draws
// the stand-in from them too: no antialiasing (Qt uses a face's bitmaps only
// for monochrome glyphs), the face's own hinting for any glyph without a
// bitmap, never the autohinter. FreeType takes a strike for a size that
// rounds to its own, so the rule covers 10.5 up to 16.5 pixels. On a screen
// of two or more device pixels to a logical pixel Qt keeps antialiasing
// whatever the configuration says and draws outlines through its scaling,
// so there the text stays smooth. The rule comes after every other rule of
// the configuration, so the same pixels come out whatever else it holds.
// The face and the sizes of the rule below.
constexpr char kStrikesFace[] = "AR PL UMing TW";
constexpr double kSmallestStrike = 10.5;
constexpr double kLargestStrike = 16.5;
constexpr char kFontRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family"><string>AR PL UMing TW</string></test>
    <test name="pixelsize" compare="more_eq"><double>10.5</double></test>
    <test name="pixelsize" compare="less"><double>16.5</double></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

// Whether the configuration in use is the one with the program's rules.
bool g_rulesInUse = false;

bool addFontRules(FcConfig *config)
{
    return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(kFontRules),
                                          FcTrue) == FcTrue;
}

// Reads the font configuration exactly as fontconfig's own initialisation
// does, but without also parsing the templates of every optional
// configuration file: fontconfig reads those only to describe them to
// configuration tools, and they never take part in matching a font. The
// program's rules come last. False when the configuration cannot be read so.
bool loadFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    bool ready = config && FcConfigParseAndLoad(config, nullptr, FcTrue) && addFontRules(config);
    if (ready) {
        // Without a cache directory of its own the configuration would need
        // the fallback that only fontconfig's initialisation adds.
        FcStrList *cacheDirectories = FcConfigGetCacheDirs(config);
        ready = cacheDirectories && FcStrListNext(cacheDirectories);
        if (cacheDirectories)
            FcStrListDone(cacheDirectories);
    }
    ready = ready && FcConfigBuildFonts(config);
    ready = ready && FcConfigSetCurrent(config);
    if (config)
        FcConfigDestroy(config); // the current configuration keeps its own reference
    return ready;
}

#endif

} // namespace

bool drawnFromBitmaps(const QFont &font, qreal devicePixelRatio)
{
#ifdef PELMORA_HAVE_FONTCONFIG
    // Through Qt's scaling the text is drawn from outlines, whatever the rules.
    if (devicePixelRatio != 1.0 || !g_rulesInUse)
        return false;
    const QFontInfo drawn(font);
    return drawn.family() == QLatin1String(kStrikesFace) && drawn.pixelSize() >= kSmallestStrike &&
           drawn.pixelSize() < kLargestStrike;
#else
    Q_UNUSED(font);
    Q_UNUSED(devicePixelRatio);
    return false;
#endif
}

void useFontRules()
{
#ifdef PELMORA_HAVE_FONTCONFIG
    static const bool loaded = loadFontConfiguration();
    g_rulesInUse = loaded;
#endif
}

} // namespace rt
