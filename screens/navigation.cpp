// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/navigation.h"

#include "race/answer_turn.h"
#include "runtime/runtime_error.h"
#include "screens/board.h"
#include "screens/screen_calls.h"
#include "screens/title.h"

namespace screens {

namespace {

bool hasLeftTheFoot(const QPointer<rt::Image> &token)
{
    if (!token)
        return false;
    try {
        return token->top() != race::kStartTop;
    } catch (const rt::RuntimeError &) {
        // A token that cannot be read may have climbed: no set is taken then.
        return true;
    }
}

bool boardsRaceHasBegun()
{
    Form1 *board = form1Slot().made();
    return board && (hasLeftTheFoot(board->Image1) || hasLeftTheFoot(board->Image2));
}

// The two moves of the game: the title screen instead of the board (at
// start-up and after a win), and the board instead of the title screen.
void titleInsteadOfBoard()
{
    showAndHide(form2, form1);
}

void boardInsteadOfTitle()
{
    showAndHide(form1, form2);
}

void showTheSetOnTheTitle()
{
    if (Form2 *title = form2Slot().made())
        title->showSetInCaption();
}

// The windows' calls, installed before either window is first made.
void installOnce()
{
    static const bool done = [] {
        ScreenCalls calls;
        calls.titleInsteadOfBoard = titleInsteadOfBoard;
        calls.boardInsteadOfTitle = boardInsteadOfTitle;
        calls.raceHasBegun = boardsRaceHasBegun;
        calls.setInPlayChanged = showTheSetOnTheTitle;
        installScreenCalls(calls);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

rt::FormSlot<Form1> &form1Slot()
{
    installOnce();
    static rt::FormSlot<Form1> slot;
    return slot;
}

rt::FormSlot<Form2> &form2Slot()
{
    installOnce();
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

void destroyForms()
{
    form1Slot().destroy();
    form2Slot().destroy();
}

} // namespace screens
