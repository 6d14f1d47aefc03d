// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/answer_turn.h"

#include "race/question_banks.h"
#include "runtime/chance.h"
#include "runtime/conversions.h"
#include "runtime/dialogs.h"

namespace race {

const Player &playerOne()
{
    static const Player player{1, 55, QStringLiteral("玩家一")};
    return player;
}

const Player &playerTwo()
{
    static const Player player{2, 33, QStringLiteral("玩家二")};
    return player;
}

QString joinPrompt(const QStringList &lines, const QString &lineBreak)
{
    return lines.join(lineBreak);
}

void answerTurn(const Player &player, Seat &seat)
{
    const QString lineBreak = rt::charFromCode(11) + rt::charFromCode(13);

    rt::randomize(rt::timer());
    seat.drawNumber = rt::floorToInt16(rt::checkedFloat(double(rt::rnd()) * 100.0));
    seat.questionNumber = std::int16_t(seat.drawNumber % player.divisor);

    if (seat.questionNumber != 0) {
        const QuestionEntry *entry = lookupEntry(player.bank, seat.questionNumber);
        if (!entry)
            throw rt::RuntimeError::of(rt::InvalidCall);

        const QString reply =
            rt::inputBox(joinPrompt(entry->promptLines, lineBreak), QStringLiteral("問答中…"),
                         QStringLiteral("請輸入答案代號!!"));

        if (entry->accepts(reply)) {
            rt::Image &token = rt::alive(seat.token);
            const double climbed = rt::checkedFloat(double(token.top()) - kClimbStep);
            token.setTop(float(climbed));
            rt::msgBox(entry->rightExplanation, 0, QStringLiteral("答對了"));
        } else {
            rt::msgBox(entry->wrongExplanation, 0, QStringLiteral("答錯了"));
        }

        rt::alive(seat.ownButton).setEnabledState(false);
        rt::alive(seat.otherButton).setEnabledState(true);
    }

    if (rt::alive(seat.token).top() == kGoalTop) {
        seat.drawNumber = rt::toInt16(rt::msgBox(player.winnerPrompt, 0, QStringLiteral("勝利者")));
        if (seat.drawNumber == 1 && seat.returnToTitle)
            seat.returnToTitle();
    }
}

} // namespace race
