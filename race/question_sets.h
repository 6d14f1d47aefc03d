// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "race/question_banks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A teacher's own question set: a spreadsheet saved as CSV, read from its
// bytes (never from a path: where the bytes come from is the caller's job),
// decoded, parsed and checked whole. A set with any problem is refused whole;
// a set without one replaces which riddles each player's draw looks up.
namespace race {

// The largest file a set may be, and the most riddles one player may have: a
// draw of 0..99 modulo N + 1 reaches riddles 1..N only while N is at most 99.
constexpr qsizetype kMaxSetBytes = qsizetype(1) << 20;
constexpr int kMaxRiddlesPerPlayer = 99;
// How many problems a person is shown before the rest are only counted.
constexpr int kProblemsShown = 20;

// One problem or warning of a set, said where it lies.
struct SetProblem
{
    // The row as the spreadsheet shows it (the first row of the file is 1; a
    // cell with line breaks in it does not make more rows); 0 for the file as
    // a whole.
    int row = 0;
    // The column's name as the file's header row writes it; empty where no
    // one column is meant.
    QString column;
    // The value found there, shortened for showing; empty where none is meant.
    QString value;
    // What is wrong and what to do, in Traditional Chinese and in English.
    QString chinese;
    QString english;
    // The column's place, counted from 1, where the header row names no
    // column there (a cell to the right of its last one); 0 otherwise.
    int columnNumber = 0;
};

// The riddles of a set that has no problem: each player's own, in the order
// of the file's rows. Each has 1..kMaxRiddlesPerPlayer riddles.
struct QuestionSet
{
    std::vector<QuestionEntry> playerOne;
    std::vector<QuestionEntry> playerTwo;

    // Player 1's or player 2's riddles.
    const std::vector<QuestionEntry> &riddlesOf(int player) const;
    // Riddle 1..N of that player, nullptr for a number no draw reaches.
    const QuestionEntry *entry(int player, int number) const;
    // The divisor of that player's draw: the number of riddles plus one.
    std::int16_t divisor(int player) const;
};

// What came of reading a set.
struct SetReading
{
    // Present only when problems is empty.
    std::optional<QuestionSet> set;
    QList<SetProblem> problems;
    // What the set still plays with, but a teacher should know (a column the
    // game does not know, say).
    QList<SetProblem> warnings;
    // The encoding the bytes were read in ("UTF-8", "UTF-16LE", "UTF-16BE",
    // "Big5"), empty where they could not be decoded.
    QString encoding;
};

// Reads a set from the bytes of its file.
SetReading readQuestionSet(QByteArrayView bytes);

// A reading of a file that could not be had at all: one problem for the file
// as a whole with the given texts.
SetReading unreadableSet(const QString &chinese, const QString &english);

// A person's view of a reading: one line a problem, "第 7 列「答案」欄：…" in
// Chinese and "row 7, column "答案": …" in English, the first kProblemsShown
// of them, then a line that says how many more there are; after them (or
// alone, for a set that plays) the warnings the same way, each line starting
// with "注意：" / "note: ". Empty for a set with neither.
QString describeProblems(const SetReading &reading);
QString describeProblemsInEnglish(const SetReading &reading);

// The built-in banks written in the set's format, as UTF-8 with a byte-order
// mark: read back, they play exactly the built-in race.
QByteArray questionSetTemplate();

// The set in play for every later draw; none (the default) plays the
// built-in banks.
void setQuestionsInPlay(std::shared_ptr<const QuestionSet> set);
const QuestionSet *questionsInPlay();

} // namespace race
