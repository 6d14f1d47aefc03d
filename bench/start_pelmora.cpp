// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The game exactly as the shipped entry builds it, on an application that watches the
// paints: prints the time from execution to the title window's first paint and to the end
// of that paint pass, then quits.
#include "bench/paint_clock.h"
#include "bench/support.h"
#include "screens/startup.h"

#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    const std::int64_t launchedAt = bench::takeLaunchTime(argc, argv);
    std::int64_t start = -1;
    std::int64_t end = -1;
    const int status = screens::runPelmora(argc, argv, [&](int &count, char **arguments) {
        auto app = std::make_unique<bench::PaintClockApplication>(count, arguments);
        app->setListener([&](QWidget *window, std::int64_t paintStart, std::int64_t paintEnd) {
            if (window->objectName() != QLatin1String("Form2") || start >= 0)
                return;
            start = paintStart;
            end = paintEnd;
            bench::PaintClockApplication::endMeasure();
        });
        return std::unique_ptr<QApplication>(std::move(app));
    });
    if (start < 0)
        return 1;
    std::printf("paint %lld %lld\n", static_cast<long long>(start - launchedAt),
                static_cast<long long>(end - launchedAt));
    return status;
}
