// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Saves a rectangle of the X screen as a PNG file: what the screenshot script
// uses to picture the running game. Usage: grab_screen FILE X Y WIDTH HEIGHT
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 6) {
        std::fprintf(stderr, "usage: grab_screen FILE X Y WIDTH HEIGHT\n");
        return 2;
    }
    int rect[4];
    for (int i = 0; i < 4; ++i) {
        bool number = false;
        rect[i] = arguments.at(i + 2).toInt(&number);
        if (!number) {
            std::fprintf(stderr, "grab_screen: %s is not a number\n",
                         qPrintable(arguments.at(i + 2)));
            return 2;
        }
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const QPixmap picture = screen->grabWindow(0, rect[0], rect[1], rect[2], rect[3]);
    if (picture.isNull() || !picture.save(arguments.at(1), "PNG"))
        return 1;
    return 0;
}
