// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/screen_support.h"

#include "runtime/application.h"
#include "screens/navigation.h"

#include <QApplication>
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

void tidyUpScreens()
{
    tidyUp();
    screens::destroyForms();
}

} // namespace testing
