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

StartupPreparation::StartupPreparation()
{
    m_helpers.setMaxThreadCount(2);
}

StartupPreparation::~StartupPreparation()
{
    m_helpers.waitForDone();
}

void StartupPreparation::applicationReady(const QStringList &pictures)
{
    if (m_started)
        return;
    m_started = true;
    beginFontPreparation();
    m_helpers.start(prepareFonts);

    if (pictures.isEmpty())
        return;
    promisePictures(pictures);
    m_helpers.start([pictures] { decodePromisedPictures(pictures); });
}

} // namespace rt
