// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Prepares the game's pictures as start-up does and tells the size of each
// on standard output, one a line, as width x height.
#include "assets/pictures.h"
#include "runtime/preparation.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList pictures{QString::fromLatin1(assets::kTitleBackground),
                               QString::fromLatin1(assets::kTokenOne)};
    rt::StartupPreparation preparation;
    preparation.applicationReady(pictures);
    for (const QString &path : pictures) {
        const QPixmap picture = rt::picture(path);
        std::printf("%dx%d\n", picture.width(), picture.height());
    }
    return 0;
}
