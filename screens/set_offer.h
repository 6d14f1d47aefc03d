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

} // namespace screens
