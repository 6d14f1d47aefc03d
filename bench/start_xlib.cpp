// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The floor under every X11 program: a bare Xlib window of the title screen's size. Prints the
// time from execution to its first expose and to the end of painting it, then quits.
#include "bench/support.h"

#include <X11/Xlib.h>

#include <cstdio>

int main(int argc, char **argv)
{
    const std::int64_t launchedAt = bench::takeLaunchTime(argc, argv);
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 311, 199, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    std::int64_t start = -1;
    std::int64_t end = -1;
    while (start < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != Expose)
            continue;
        start = bench::nowNs();
        XSetForeground(display, gc, 0xd4d0c8);
        XFillRectangle(display, window, gc, 0, 0, 311, 199);
        XFlush(display);
        end = bench::nowNs();
    }
    XFreeGC(display, gc);
    XCloseDisplay(display);
    std::printf("paint %lld %lld\n", static_cast<long long>(start - launchedAt),
                static_cast<long long>(end - launchedAt));
    return 0;
}
