// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>
#include <QStringList>

namespace race {

// One riddle: the lines of the question dialog (the last one holds the four
// numbered choices), the replies that count as correct, and what the verdict
// dialog says after a correct and after a wrong reply.
struct QuestionEntry
{
    QStringList promptLines;
    QStringList answerCodes;
    QString rightExplanation;
    QString wrongExplanation;

    // A reply is right when it is one of the answer codes exactly: whole
    // strings, character by character, with no trimming and no folding of
    // case or width.
    bool accepts(const QString &reply) const;
};

// Player one asks bank 1 (entries 1..54), player two bank 2 (entries 1..32).
// Returns nullptr for a bank or number that no draw can reach.
const QuestionEntry *lookupEntry(int bank, int number);

// The highest entry number that a draw can reach in the bank (54 or 32), 0 for
// an unknown bank.
int lastReachableEntry(int bank);

} // namespace race
