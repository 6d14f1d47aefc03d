// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/controls.h"
#include "screens/screen_calls.h"

namespace screens {

class Form1;
class Form2;

// The owner of the two windows: the program-wide references to them, and the
// moves between them that the windows ask for through screen_calls.h. Each
// window is created on its first reference and lives until the program ends.
rt::FormSlot<Form1> &form1Slot();
rt::FormSlot<Form2> &form2Slot();
Form1 &form1();
Form2 &form2();

// Every change of screen: show the target (modeless, created on its first
// reference), then hide the source, so that one of the two is on screen
// throughout. Both are given as their references, form1 or form2.
template <typename Target, typename Source>
void showAndHide(Target &(*target)(), Source &(*source)())
{
    target().showModeless();
    source().setVisibleChecked(false);
}

// Destroys both windows; after this a reference creates them anew.
void destroyForms();

} // namespace screens
