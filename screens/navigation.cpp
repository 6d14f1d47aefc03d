// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/navigation.h"

#include "screens/board.h"
#include "screens/title.h"

namespace screens {

rt::FormSlot<Form1> &form1Slot()
{
    static rt::FormSlot<Form1> slot;
    return slot;
}

rt::FormSlot<Form2> &form2Slot()
{
    static rt::FormSlot<Form2> slot;
    return slot;
}

Form1 &form1()
{
    return form1Slot().get();
}

Form2 &form2()
{
    return form2Slot().get();
}

void showTitleInsteadOfBoard()
{
    showAndHide(form2, form1);
}

void showBoardInsteadOfTitle()
{
    showAndHide(form1, form2);
}

void destroyForms()
{
    form1Slot().destroy();
    form2Slot().destroy();
}

} // namespace screens
