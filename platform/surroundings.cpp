// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/surroundings.h"

#include "platform/farewells.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
#include <sys/resource.h>
#endif

namespace platform {

namespace {

// The address space the game may take: room for the reservations of Qt's
// threads (stacks and allocation arenas), which are most of the game's
// address space rather than memory in use, and without which Qt cannot make
// its threads (bench/README.md, "Limits of the machine").
constexpr long kAddressSpaceKiB = 768L * 1024;
// The descriptors the game needs: the display, the event loops' wake-up
// pipes and the standard streams once it runs, and plugins, fonts and the
// font configuration besides while it starts.
constexpr int kDescriptors = 64;
#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
// A soft limit below the need is raised to this, where the hard limit allows.
constexpr int kDescriptorsWished = 1024;
#endif

constexpr char kScaleFactor[] = "QT_SCALE_FACTOR";

} // namespace

long addressSpaceNeededKiB()
{
    return kAddressSpaceKiB;
}

int descriptorsNeeded()
{
    return kDescriptors;
}

void checkMachineLimits()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY &&
        space.rlim_cur < rlim_t(kAddressSpaceKiB) * 1024)
        endWith(Farewell::ShortOfMemory);

    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
        files.rlim_cur < rlim_t(kDescriptors)) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max == RLIM_INFINITY
                              ? rlim_t(kDescriptorsWished)
                              : std::min(files.rlim_max, rlim_t(kDescriptorsWished));
        if (raised.rlim_cur < rlim_t(kDescriptors) || setrlimit(RLIMIT_NOFILE, &raised) != 0)
            endWith(Farewell::ShortOfFiles);
    }
#endif
}

void dropInvalidScaleFactor()
{
    if (!qEnvironmentVariableIsSet(kScaleFactor))
        return;
    // Read as Qt reads it: what is no number at all Qt ignores by itself.
    const QByteArray text = qgetenv(kScaleFactor);
    bool isNumber = false;
    const double factor = QString::fromLocal8Bit(text).toDouble(&isNumber);
    if (!isNumber || (std::isfinite(factor) && factor > 0))
        return;
    std::fprintf(stderr,
                 "pelmora：縮放倍數 QT_SCALE_FACTOR=%s 不是正數，不予理會。\n"
                 "pelmora: the scale factor QT_SCALE_FACTOR=%s is no positive number and is "
                 "ignored.\n",
                 text.constData(), text.constData());
    qunsetenv(kScaleFactor);
}

void checkDisplayColours()
{
    // Fewer than 16 bits a pixel is a display of a colour map (pseudo-colour)
    // or grey levels: Qt's raster painting never reaches it.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen && screen->depth() < 16)
        endWith(Farewell::TooFewColours);
}

} // namespace platform
