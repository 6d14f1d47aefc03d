// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/screen_support.h"

#include "runtime/application.h"
#include "screens/navigation.h"
#include "screens/title.h"

#include <QApplication>
#include <QTest>

namespace testing {

screens::Form1 &enterTheBoard()
{
    rt::loadStartupForm(screens::form1());
    QTest::mouseClick(screens::form2().Label1, Qt::LeftButton);
    screens::Form1 &board = screens::form1();
    QApplication::setActiveWindow(&board);
    return board;
}

} // namespace testing
