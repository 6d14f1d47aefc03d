// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/preparation.h"

#include "runtime/font_rules.h"
#include "runtime/fonts.h"

#include <QFontDatabase>

namespace rt {

namespace {

#ifdef PELMORA_BUNDLED_FONTS
// Where no system font has Traditional Chinese characters (a browser), the
// program brings the two faces itself, as subsets holding every character
// it can show (see tools/web_fonts.py).
void registerBundledFonts()
{
    for (const char *path : {":/fonts/uming.ttf", ":/fonts/ukai.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(path));
}
#endif

void prepareFonts()
{
    readFontConfiguration();
#ifdef PELMORA_BUNDLED_FONTS
    registerBundledFonts();
#endif
    // Qt's font database is shared by every thread and guarded by Qt.
    QFontDatabase::families();
    reportMissingChineseFaces();
    endFontPreparation();
}

} // namespace

StartupPreparation::StartupPreparation() = default;

StartupPreparation::~StartupPreparation()
{
    for (QThread *helper : {m_fonts.get(), m_pictures.get()})
        if (helper)
            helper->wait();
}

void StartupPreparation::applicationReady(const QStringList &pictures)
{
#if !QT_CONFIG(thread)
    // Without threads (a browser) the fonts are ready before the first
    // window asks for them, and each picture is decoded when first drawn.
    Q_UNUSED(pictures);
    if (m_preparedInPlace)
        return;
    m_preparedInPlace = true;
    beginFontPreparation();
    prepareFonts();
#else
    if (m_fonts)
        return;
    beginFontPreparation();
    m_fonts.reset(QThread::create(prepareFonts));
    m_fonts->start();

    if (pictures.isEmpty())
        return;
    promisePictures(pictures);
    m_pictures.reset(QThread::create(decodePromisedPictures, pictures));
    m_pictures->start();
#endif
}

} // namespace rt
