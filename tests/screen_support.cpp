// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/screen_support.h"

#include "runtime/application.h"
#include "screens/navigation.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace testing {

screens::Form2 &startTheGame()
{
    rt::loadStartupForm(screens::form1());
    screens::Form2 &title = screens::form2();
    QApplication::setActiveWindow(&title);
    return title;
}

screens::Form1 &enterTheBoard()
{
    QTest::mouseClick(startTheGame().Label1, Qt::LeftButton);
    screens::Form1 &board = screens::form1();
    QApplication::setActiveWindow(&board);
    return board;
}

namespace {

// The middle of a button, where its caption is, clear of the bevel; in the
// picture's pixels.
QImage captionOf(QPushButton &button)
{
    const QImage shot = button.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect logical(QPoint(0, 0), QSize(34, 18));
    QRect middle = logical;
    middle.moveCenter(button.rect().center());
    return shot.copy(QRect((middle.topLeft() * ratio), middle.size() * ratio));
}

} // namespace

void expectLooksBold(screens::Form1 &board, const QString &name)
{
    auto *bold = board.findChild<QPushButton *>(name);
    QVERIFY(bold);
    bold->setEnabled(true);
    QFont regularFont = bold->font();
    regularFont.setBold(false);
    rt::CommandButton regular(&board, QStringLiteral("regular"), bold->text(), {0, 0, 0, 0});
    regular.setGeometry(bold->geometry());
    regular.setFont(regularFont);
    // The face's bitmaps embolden a stroke by a whole pixel at the game's
    // sizes on a screen of one device pixel to a logical pixel; its outlines,
    // emboldened by themselves, gain little more than half of that.
    const qreal ratio = board.devicePixelRatio();
    const double gain = (strokeWidth(captionOf(*bold)) - strokeWidth(captionOf(regular))) / ratio;
    QVERIFY2(gain >= 0.9, qPrintable(QStringLiteral("strokes %1 logical pixels thicker than "
                                                    "regular ones")
                                         .arg(gain)));
}

void tidyUpScreens()
{
    tidyUp();
    screens::destroyForms();
}

} // namespace testing
