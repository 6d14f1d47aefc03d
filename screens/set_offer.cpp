// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/set_offer.h"

#include "screens/screen_calls.h"

#include <memory>

namespace screens {

namespace {

// The title's note of the set in play; empty while the built-in banks play.
QString &noteOfTheSet()
{
    static QString note;
    return note;
}

SetOffer refused(race::SetReading reading, const QString &fileName)
{
    SetOffer offer;
    // Zero problems is possible here, when a reading has neither a problem nor a set.
    const qsizetype count = reading.problems.size();
    offer.message = QStringLiteral("題庫「%1」有 %2 個問題，沒有載入：\n%3")
                        .arg(fileName)
                        .arg(count)
                        .arg(race::describeProblems(reading));
    offer.englishMessage =
        QStringLiteral("The question set \u201c%1\u201d has %2 %3 and was not loaded:\n%4")
            .arg(fileName)
            .arg(count)
            .arg(count == 1 ? QStringLiteral("problem") : QStringLiteral("problems"))
            .arg(race::describeProblemsInEnglish(reading));
    // Moved only now, since both messages above are made from the reading.
    offer.reading = std::move(reading);
    return offer;
}

} // namespace

SetOffer offerQuestionSet(const QByteArray &bytes, const QString &fileName)
{
    // Spares reading the bytes as a set once the race has begun; offerSetReading() asks again and
    // words the refusal.
    if (raceHasBegun())
        return offerSetReading(race::SetReading{}, fileName);
    return offerSetReading(race::readQuestionSet(bytes), fileName);
}

SetOffer offerSetReading(race::SetReading reading, const QString &fileName)
{
    // Must come before the look at the problems: callers that skipped the reading pass an empty
    // one, which would otherwise be refused as a set with 0 problems.
    if (raceHasBegun()) {
        SetOffer offer;
        offer.message =
            QStringLiteral("比賽已經開始，不能更換題庫；題庫「%1」沒有載入。").arg(fileName);
        offer.englishMessage = QStringLiteral("The race has begun, so the question set cannot "
                                              "be changed: \u201c%1\u201d was not loaded.")
                                   .arg(fileName);
        offer.reading = std::move(reading);
        return offer;
    }
    // Warnings alone do not refuse a set; they are added to the message of a set that is taken.
    if (!reading.problems.isEmpty() || !reading.set)
        return refused(std::move(reading), fileName);

    SetOffer offer;
    offer.taken = true;
    const auto one = reading.set->playerOne.size();
    const auto two = reading.set->playerTwo.size();
    offer.message = QStringLiteral("已載入題庫「%1」：玩家一 %2 題、玩家二 %3 題。")
                        .arg(fileName)
                        .arg(one)
                        .arg(two);
    offer.englishMessage = QStringLiteral("Loaded the question set \u201c%1\u201d: %2.")
                               .arg(fileName, riddleCountsInEnglish(one, two));
    if (!reading.warnings.isEmpty()) {
        offer.message += QStringLiteral("\n請留意：\n") + race::describeProblems(reading);
        offer.englishMessage +=
            QStringLiteral("\nPlease note:\n") + race::describeProblemsInEnglish(reading);
    }
    // The note and the questions both have to be in place before setInPlayChanged() below, as
    // setInPlayNote() draws on both and a caption refreshed earlier would show the old state.
    noteOfTheSet() =
        QStringLiteral("%1（玩家一 %2 題、玩家二 %3 題）").arg(fileName).arg(one).arg(two);
    // The game gets its own copy of the set, so the reading can still go back whole to the caller
    // in the offer.
    race::setQuestionsInPlay(std::make_shared<const race::QuestionSet>(*reading.set));
    offer.reading = std::move(reading);
    setInPlayChanged();
    return offer;
}

QString setInPlayNote()
{
    // The questions in play decide, not the note: without a set in play the answer is empty
    // whatever the note holds.
    return race::questionsInPlay() ? noteOfTheSet() : QString();
}

QString riddleCountsInEnglish(std::size_t one, std::size_t two)
{
    // Only player one's count carries the noun, so only it needs a singular: 2 and 1 give "2
    // riddles for player one, 1 for player two".
    return QStringLiteral("%1 %2 for player one, %3 for player two")
        .arg(one)
        .arg(one == 1 ? QStringLiteral("riddle") : QStringLiteral("riddles"))
        .arg(two);
}

} // namespace screens
