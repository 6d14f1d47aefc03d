// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "race/question_sets.h"

#include <QByteArray>
#include <QString>

namespace screens {

// What came of offering the game a teacher's set.
struct SetOffer
{
    // Whether the set is now in play for every later draw.
    bool taken = false;
    // What to tell the person, in Traditional Chinese: the set's name and how
    // many riddles each player has, or why it was refused (each problem with
    // its row and column).
    QString message;
    // The same in English, for standard error.
    QString englishMessage;
    race::SetReading reading;
};

// Offers a set, from the bytes of a file and the file's name as the person
// knows it (shown, never opened): refused once a token has climbed (the race
// never resets) and whenever the set has a problem; taken, it replaces both
// players' riddles for every later draw. Tells nobody: the caller shows the
// message where its person will read it.
SetOffer offerQuestionSet(const QByteArray &bytes, const QString &fileName);

// How many riddles each player has, in English: "1 riddle for player one, 4
// for player two".
QString riddleCountsInEnglish(std::size_t one, std::size_t two);

// The same offer of a reading already had (of a file that could not be read,
// say): refused with its problems, or taken.
SetOffer offerSetReading(race::SetReading reading, const QString &fileName);

// What the title's caption says of the set in play, 「NAME（玩家一 N 題、玩家二
// M 題）」; empty while the built-in banks play.
QString setInPlayNote();

} // namespace screens
