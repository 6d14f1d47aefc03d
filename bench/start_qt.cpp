// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The floors the game's start-up is measured against: the least a Qt Widgets program does to
// put a window of the title screen's size on screen. The first argument picks the window:
//
//   widget   an empty QWidget;
//   label    a QLabel showing the title's caption in Qt's default font;
//   caption  a QLabel showing the title's caption in AR PL UMing TW at 12 pixels, yellow on
//            black as the title's labels are: the least a program does to draw that text.
//
// Prints the time from execution to the window's first paint and to the end of that paint
// pass, then quits.
#include "bench/paint_clock.h"
#include "bench/support.h"

#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString kTitleCaption = QStringLiteral("『Pelmora』歡迎~請先看完遊戲說明");

std::unique_ptr<QWidget> makeFloor(const char *floor)
{
    if (std::strcmp(floor, "widget") == 0)
        return std::make_unique<QWidget>();
    auto label = std::make_unique<QLabel>(kTitleCaption);
    if (std::strcmp(floor, "label") == 0)
        return label;
    if (std::strcmp(floor, "caption") != 0)
        return nullptr;
    QFont font(QStringLiteral("AR PL UMing TW"));
    font.setPixelSize(12);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    colours.setColor(QPalette::Window, QColor(0, 0, 0));
    label->setPalette(colours);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

int main(int argc, char **argv)
{
    const std::int64_t launchedAt = bench::takeLaunchTime(argc, argv);
    const char *floor = argc > 1 ? argv[1] : "widget";
    bench::PaintClockApplication app(argc, argv);
    std::int64_t start = -1;
    std::int64_t end = -1;
    app.setListener([&](QWidget *, std::int64_t paintStart, std::int64_t paintEnd) {
        if (start >= 0)
            return;
        start = paintStart;
        end = paintEnd;
        bench::PaintClockApplication::endMeasure();
    });
    const std::unique_ptr<QWidget> window = makeFloor(floor);
    if (!window) {
        std::fprintf(stderr, "usage: %s [widget|label|caption]\n", argv[0]);
        return 2;
    }
    // The title screen's client area: 4665 × 2985 twips.
    window->setFixedSize(311, 199);
    window->show();
    const int status = QApplication::exec();
    if (start < 0)
        return 1;
    std::printf("paint %lld %lld\n", static_cast<long long>(start - launchedAt),
                static_cast<long long>(end - launchedAt));
    return status;
}
