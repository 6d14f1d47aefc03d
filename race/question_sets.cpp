// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/question_sets.h"

namespace race {

namespace {

std::shared_ptr<const QuestionSet> &setInPlay()
{
    static std::shared_ptr<const QuestionSet> set;
    return set;
}

} // namespace

const std::vector<QuestionEntry> &QuestionSet::riddlesOf(int player) const
{
    return player == 1 ? playerOne : playerTwo;
}

const QuestionEntry *QuestionSet::entry(int player, int number) const
{
    const std::vector<QuestionEntry> &riddles = riddlesOf(player);
    if (number < 1 || std::size_t(number) > riddles.size())
        return nullptr;
    return &riddles[std::size_t(number) - 1];
}

std::int16_t QuestionSet::divisor(int player) const
{
    return std::int16_t(riddlesOf(player).size() + 1);
}

// PLACEHOLDER until the reader lands: every set is refused.
SetReading readQuestionSet(QByteArrayView)
{
    return unreadableSet(QStringLiteral("尚未完成"), QStringLiteral("not yet built"));
}

SetReading unreadableSet(const QString &chinese, const QString &english)
{
    SetReading reading;
    reading.problems.append(SetProblem{0, {}, {}, chinese, english});
    return reading;
}

QString describeProblems(const SetReading &reading)
{
    QStringList lines;
    for (const SetProblem &problem : reading.problems)
        lines.append(problem.chinese);
    return lines.join(u'\n');
}

QString describeProblemsInEnglish(const SetReading &reading)
{
    QStringList lines;
    for (const SetProblem &problem : reading.problems)
        lines.append(problem.english);
    return lines.join(u'\n');
}

QByteArray questionSetTemplate()
{
    return {};
}

void setQuestionsInPlay(std::shared_ptr<const QuestionSet> set)
{
    setInPlay() = std::move(set);
}

const QuestionSet *questionsInPlay()
{
    return setInPlay().get();
}

} // namespace race
