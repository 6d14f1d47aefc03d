// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/preparation.h"

#include "runtime/farewells.h"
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

// Starts the work on a helper thread of its own; where no thread can be made
// (too little address space, or a limit on threads), does it here and now.
template <typename Work> void startOrRunHere(std::unique_ptr<QThread> &helper, Work work)
{
    helper.reset(QThread::create(work));
    {
        const OwnThreadStart mayFail;
        helper->start();
    }
    if (helper->isRunning() || helper->isFinished())
        return;
    helper.reset();
    work();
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
    startOrRunHere(m_fonts, prepareFonts);

    if (pictures.isEmpty())
        return;
    promisePictures(pictures);
    startOrRunHere(m_pictures, [pictures] { decodePromisedPictures(pictures); });
}

} // namespace rt
