// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/preparation.h"

#include "runtime/font_rules.h"
#include "runtime/fonts.h"

#include <QFontDatabase>

namespace rt {

namespace {

void prepareFonts()
{
    readFontConfiguration();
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
}

} // namespace rt
