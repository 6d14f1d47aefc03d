// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/controls.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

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
    QString winnerPrompt;
};

const Player &playerOne();
const Player &playerTwo();

// The board's side of a turn: the player's token, the two answer buttons, the
// board's two 16-bit variables and the move back to the title screen.
struct Seat
{
    QPointer<rt::Image> token;
    QPointer<rt::CommandButton> ownButton;
    QPointer<rt::CommandButton> otherButton;
    std::int16_t &drawNumber;
    std::int16_t &questionNumber;
    std::function<void()> returnToTitle;
};

// One click on a player's answer button: draw, maybe ask and judge, climb,
// tell the verdict, pass the turn, test for a win. A run-time error ends the
// turn where it happens; the steps before it stay done.
void answerTurn(const Player &player, Seat &seat);

// The prompt lines joined with the line break pair.
QString joinPrompt(const QStringList &lines, const QString &lineBreak);

} // namespace race
