// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/fonts.h"

#include "runtime/font_rules.h"
#include "runtime/player_notices.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace rt {

namespace {

// The face a family is drawn with: the family itself where it is installed,
// else its first installed stand-in. Asking for that face at once spares the
// font database a search of every installed font for a family that is not
// there; the glyphs come from the same face either way.
QString installedFace(const QString &family)
{
    static QHash<QString, QString> faces;
    const auto known = faces.constFind(family);
    if (known != faces.cend())
        return *known;
    [[maybe_unused]] static const bool configured = [] {
#ifdef PELMORA_BUNDLED_FONTS
        // Where no system font has Traditional Chinese characters (a
        // browser), the program brings the two faces itself, as subsets
        // holding every character it can show (see tools/web_fonts.py).
        for (const char *path : {":/fonts/uming.ttf", ":/fonts/ukai.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));
#endif
        useFontRules();
        reportMissingChineseFaces();
        return true;
    }();
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return *faces.insert(family, family);
    for (const QString &standIn : QFont::substitutes(family)) {
        for (const QString &name : installed) {
            if (name.compare(standIn, Qt::CaseInsensitive) == 0)
                return *faces.insert(family, name);
        }
    }
    return family;
}

} // namespace

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    const QString face = installedFace(family);
    QFont font(face);
    font.setPixelSize(pixelSize);
#ifdef PELMORA_BUNDLED_FONTS
    // Where the program brings its own faces there is no font configuration
    // to say how AR PL UMing TW is drawn: as on the desktop, from its own
    // bitmaps at the sizes it has them for, 11 to 16 pixels, which Qt uses
    // only for glyphs drawn without antialiasing.
    if (face == QLatin1String("AR PL UMing TW") && pixelSize >= 11 && pixelSize <= 16)
        font.setStyleStrategy(QFont::NoAntialias);
#endif
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void reportMissingChineseFaces()
{
    if (!QFontDatabase::families(QFontDatabase::TraditionalChinese).isEmpty())
        return;
#ifdef Q_OS_WIN
    const char *const remedy[] = {"請安裝新細明體（PMingLiU）與標楷體（DFKai-SB）字型。",
                                  "Install the fonts 新細明體 (PMingLiU) and 標楷體 (DFKai-SB)."};
#else
    const char *const remedy[] = {"請安裝 fonts-arphic-uming 與 fonts-arphic-ukai 套件。",
                                  "Install the packages fonts-arphic-uming and fonts-arphic-ukai."};
#endif
    const QByteArray chinese =
        QByteArray("找不到有繁體中文字的字型，遊戲的文字會顯示成方框。") + remedy[0];
    const QByteArray english = QByteArray("no font with Traditional Chinese characters was found, "
                                          "so the game's texts show as boxes. ") +
                               remedy[1];
    tellPlayer(NoticeGravity::Warning, chinese.constData(), english.constData());
}

void registerFontSubstitutes()
{
    // The free faces of a Linux desktop (fonts-arphic-uming, fonts-arphic-ukai),
    // after those of Windows.
    const QStringList freeMing{QStringLiteral("AR PL UMing TW"),
                               QStringLiteral("Noto Serif CJK TC"),
                               QStringLiteral("Noto Sans CJK TC")};
    const QStringList freeKai{QStringLiteral("AR PL UKai TW")};
#ifdef Q_OS_WIN
    // A Windows without the Traditional Chinese supplemental fonts lacks both
    // faces: the older Ming face, then the Traditional Chinese face every
    // Windows since Vista has; the Kai face by its English name, the free
    // one, then whichever Kai face with Traditional Chinese the machine has.
    QStringList kai = QStringList{QStringLiteral("DFKai-SB")} + freeKai;
    for (const QString &family : QFontDatabase::families(QFontDatabase::TraditionalChinese)) {
        if ((family.contains(QStringLiteral("Kai"), Qt::CaseInsensitive) ||
             family.contains(QStringLiteral("楷"))) &&
            !kai.contains(family, Qt::CaseInsensitive))
            kai << family;
    }
    QFont::insertSubstitutions(kMingFace,
                               QStringList{QStringLiteral("PMingLiU"), QStringLiteral("MingLiU"),
                                           QStringLiteral("Microsoft JhengHei")} +
                                   freeMing);
    QFont::insertSubstitutions(kKaiFace, kai);
#else
    QFont::insertSubstitutions(kMingFace, QStringList{QStringLiteral("PMingLiU")} + freeMing);
    QFont::insertSubstitutions(kKaiFace, QStringList{QStringLiteral("DFKai-SB")} + freeKai);
#endif
}

} // namespace rt
