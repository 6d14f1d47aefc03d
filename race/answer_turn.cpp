// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/answer_turn.h"

#include "race/question_banks.h"
#include "race/question_sets.h"
#include "runtime/chance.h"
#include "runtime/conversions.h"
#include "runtime/dialog_calls.h"
#include "runtime/runtime_error.h"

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

namespace {

// Where every code is digits alone, the reply box keeps the input method out;
// any other code (a name typed in, say) needs the input method to compose it.
rt::ReplyKind replyKindFor(const QStringList &codes)
{
    for (const QString &code : codes)
        for (QChar c : code)
            if (c < u'0' || c > u'9')
                return rt::ReplyKind::Text;
    return rt::ReplyKind::Digits;
}

} // namespace

void answerTurn(const Player &player, RaceState &state, Seat &seat)
{
    const QString lineBreak = rt::charFromCode(11) + rt::charFromCode(13);

    rt::randomize(rt::timer());
    state.drawNumber = rt::floorToInt16(rt::checkedFloat(double(rt::rnd()) * 100.0));
    // A teacher's set in play draws over its own riddles: N of them draw
    // modulo N + 1, and remainder 0 still asks nothing.
    const QuestionSet *set = questionsInPlay();
    const std::int16_t divisor = set ? set->divisor(player.bank) : player.divisor;
    state.questionNumber = std::int16_t(state.drawNumber % divisor);

    if (state.questionNumber != 0) {
        const QuestionEntry *entry = set ? set->entry(player.bank, state.questionNumber)
                                         : lookupEntry(player.bank, state.questionNumber);
        if (!entry)
            throw rt::RuntimeError::of(rt::InvalidCall);

        const QString reply =
            rt::inputBox(entry->promptLines.join(lineBreak), QStringLiteral("問答中…"),
                         QStringLiteral("請輸入答案代號!!"), replyKindFor(entry->answerCodes));

        if (entry->accepts(reply)) {
            const double climbed = rt::checkedFloat(double(seat.tokenTop()) - kClimbStep);
            seat.setTokenTop(float(climbed));
            rt::msgBox(entry->rightExplanation, 0, QStringLiteral("答對了"));
        } else {
            rt::msgBox(entry->wrongExplanation, 0, QStringLiteral("答錯了"));
        }

        seat.setOwnButtonEnabled(false);
        seat.setOtherButtonEnabled(true);
    }

    if (seat.tokenTop() == kGoalTop) {
        state.drawNumber = rt::toInt16(rt::msgBox(player.name, 0, QStringLiteral("勝利者")));
        if (state.drawNumber == 1)
            seat.returnToTitle();
    }
}

} // namespace race
