// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace race {

// Where a token starts and how far one correct reply lifts it, in twips; nine
// correct replies reach the goal.
constexpr float kStartTop = 4680.0f;
constexpr float kClimbStep = 480.0f;
constexpr int kRungsToGoal = 9;
constexpr float kGoalTop = kStartTop - float(kRungsToGoal) * kClimbStep;
static_assert(kGoalTop == 360.0f, "nine climbs from the foot end on the goal top");

// What differs between the two players' turns.
struct Player
{
    int bank;
    std::int16_t divisor;
    // The player's name, which the winner dialog says and the board's voice
    // speaks.
    QString name;
};

const Player &playerOne();
const Player &playerTwo();

// The race's own state: the board's two 16-bit variables, which live as long
// as the board. The tokens' Top and the answer buttons' Enabled have no copy
// here: the turn reads and writes them on the board, through its seat.
struct RaceState
{
    // The last draw, 0..99; after a win the winner dialog's result.
    std::int16_t drawNumber = 0;
    // The draw modulo the player's divisor; 0 asks nothing.
    std::int16_t questionNumber = 0;
};

// The board's side of one player's turn, which the board gives the turn: the
// player's token, the two answer buttons and the move back to the title
// screen. Each call is a call on a control, which may fail with a run-time
// error.
class Seat
{
public:
    virtual ~Seat() = default;
    // Top of the player's token, in twips.
    virtual float tokenTop() = 0;
    virtual void setTokenTop(float twips) = 0;
    // Enabled of the player's own answer button, and of the other one.
    virtual void setOwnButtonEnabled(bool enabled) = 0;
    virtual void setOtherButtonEnabled(bool enabled) = 0;
    // The show-and-hide move to the title screen.
    virtual void returnToTitle() = 0;
};

// One click on a player's answer button: draw, maybe ask and judge, climb,
// tell the verdict, pass the turn, test for a win. A run-time error ends the
// turn where it happens; the steps before it stay done.
void answerTurn(const Player &player, RaceState &state, Seat &seat);

} // namespace race
