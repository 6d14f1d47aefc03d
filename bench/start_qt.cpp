// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The least a Qt Widgets program does to put a window on screen: one empty window of the title
// screen's size. Prints the time from execution to its first paint and to the end of that
// paint pass, then quits.
#include "bench/paint_clock.h"
#include "bench/support.h"

#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    const std::int64_t launchedAt = bench::takeLaunchTime(argc, argv);
    bench::PaintClockApplication app(argc, argv);
    std::int64_t start = -1;
    std::int64_t end = -1;
    app.setListener([&](QWidget *, std::int64_t paintStart, std::int64_t paintEnd) {
        if (start >= 0)
            return;
        start = paintStart;
        end = paintEnd;
        QCoreApplication::exit(0);
    });
    QWidget window;
    // The title screen's client area: 4665 × 2985 twips.
    window.setFixedSize(311, 199);
    window.show();
    const int status = QApplication::exec();
    if (start < 0)
        return 1;
    std::printf("paint %lld %lld\n", static_cast<long long>(start - launchedAt),
                static_cast<long long>(end - launchedAt));
    return status;
}
