// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/platform.h"

#include "platform/device_place.h"
#include "platform/dialog_return.h"
#include "platform/lost_windows.h"
#include "platform/once_each_line.h"
#include "platform/page.h"
#include "platform/surroundings.h"
#include "platform/watchdog.h"
#include "platform/window_names.h"
#include "platform/window_system.h"
#include "runtime/font_rules.h"

namespace platform {

void prepareMachine()
{
    checkMachineLimits();
    dropInvalidScaleFactor();
    startWatchdog();
    chooseWindowSystem();
}

void prepareDesktop()
{
    checkDisplayColours();
    watchForFirstPaint();
    watchForLostWindows();
    keepWindowNamesWhole();
    quietReturnsFromDialogs();
    followMaximising();
    keepDevicePlaces();
    setUpPage();
    // Where no cache can be written fontconfig says so once for each font
    // folder it reads.
    const OnceEachLine onceEachLine;
    rt::useFontRules();
}

void tellRaceUnderWay(bool underWay)
{
    tellPageRaceUnderWay(underWay);
}

void finishGame(int status)
{
    endAtOnceOnWayland(status);
}

} // namespace platform
