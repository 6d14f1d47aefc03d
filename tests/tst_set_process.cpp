// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real program started with a teacher's set on a private X server: the
// title tells of the set, and the race asks the set's riddles; a set with
// problems is said and the built-in banks play.
#include "tests/game_facts.h"
#include "tests/x_server.h"

#include <QProcess>
#include <QTest>

using namespace testing;

namespace {

const QString kFixtures = QStringLiteral(PELMORA_SET_FIXTURES);
// What the boxes that tell of a set say in their title bar.
const QString kSetCaption = QStringLiteral("題庫");

} // namespace

class TestSetProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void theRaceAsksTheSetsRiddles();
    void aSetWithProblemsLeavesTheBuiltInRace();
    void aNameIsTypedAsTheAnswer();

private:
    // Starts the game with every draw 1, so that each question is the first
    // riddle of the player's bank, with the arguments given.
    void startGame(const QStringList &arguments);
    // The box over the title, closed with Enter once it is checked; the
    // title, by its caption, stays.
    void closeTheBoxOver(const QString &title, const QString &caption);

    XServer m_server;
    QProcess m_game;
};

void TestSetProcess::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

void TestSetProcess::cleanup()
{
    m_server.endGame(m_game);
}

void TestSetProcess::startGame(const QStringList &arguments)
{
    m_game.setProcessEnvironment(m_server.environment());
    m_game.setProgram(QStringLiteral(FIXED_DRAWS_EXECUTABLE));
    m_game.setArguments(arguments);
    m_game.start();
    QVERIFY(m_game.waitForStarted(5000));
}

void TestSetProcess::closeTheBoxOver(const QString &title, const QString &caption)
{
    const QString box = m_server.findWindow(kSetCaption);
    QVERIFY2(!box.isEmpty(), "no box told of the set");
    // Over the title, which it belongs to.
    QCOMPARE(m_server.transientFor(box), title.toULongLong());
    QVERIFY(m_server.pressReturnIn(box));
    QVERIFY2(m_server.waitGone(kSetCaption), "Enter did not close the box");
    QCOMPARE(m_server.findWindow(caption, 0), title);
}

void TestSetProcess::theRaceAsksTheSetsRiddles()
{
    // Qt's own option stays Qt's, beside the set.
    startGame({QStringLiteral("-platform"), QStringLiteral("xcb"),
               kFixtures + QStringLiteral("/good.csv")});
    const QString caption =
        kTitleCaption + QStringLiteral("｜good.csv（玩家一 3 題、玩家二 4 題）");
    const QString title = m_server.findWindow(caption);
    QVERIFY2(!title.isEmpty(), "the title never came up with the set in its caption");
    closeTheBoxOver(title, caption);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_server.clickAt(title, kEnterLabel));
    const QString board = m_server.findWindow(kBoardCaption);
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");
    // The set's first riddle for player one takes 7, the built-in one 1; for
    // player two the set's takes 2, the built-in one 1.
    m_server.playTurn(board, 1, QStringLiteral("7"), kRightCaption);
    m_server.playTurn(board, 2, QStringLiteral("1"), kWrongCaption);
    m_server.playTurn(board, 1, QStringLiteral("1"), kWrongCaption);
    m_server.playTurn(board, 2, QStringLiteral("2"), kRightCaption);
}

void TestSetProcess::aSetWithProblemsLeavesTheBuiltInRace()
{
    startGame({kFixtures + QStringLiteral("/bad.csv")});
    // The title's own caption: no set is in play.
    const QString title = m_server.findWindow(kTitleCaption);
    QVERIFY2(!title.isEmpty(), "the title never came up");
    closeTheBoxOver(title, kTitleCaption);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_server.clickAt(title, kEnterLabel));
    const QString board = m_server.findWindow(kBoardCaption);
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");
    // The built-in first riddles take 1.
    m_server.playTurn(board, 1, QStringLiteral("1"), kRightCaption);
    m_server.playTurn(board, 2, QStringLiteral("2"), kWrongCaption);
    m_server.endGame(m_game);
    const QString said = QString::fromUtf8(m_game.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("題庫「bad.csv」有")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("沒有載入")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("\u201cbad.csv\u201d has")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("was not loaded")), qPrintable(said));
}

void TestSetProcess::aNameIsTypedAsTheAnswer()
{
    startGame({kFixtures + QStringLiteral("/typein.csv")});
    const QString caption =
        kTitleCaption + QStringLiteral("｜typein.csv（玩家一 1 題、玩家二 1 題）");
    const QString title = m_server.findWindow(caption);
    QVERIFY2(!title.isEmpty(), "the title never came up with the set in its caption");
    closeTheBoxOver(title, caption);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_server.clickAt(title, kEnterLabel));
    const QString board = m_server.findWindow(kBoardCaption);
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");
    // Player one's one riddle takes 玉山, typed as it stands; part of it is
    // wrong. Characters outside the keyboard's map are typed one at a time,
    // each after the program has taken the map that xdotool changes for it.
    const auto typeIn = [this, &board](const QString &reply, const QString &verdict) {
        QVERIFY(m_server.clickAt(board, kAnswerOne));
        const QString question = m_server.findWindow(kQuestionCaption);
        QVERIFY2(!question.isEmpty(), "no question dialog opened");
        QVERIFY(m_server.waitFocused(question));
        QVERIFY(m_server.xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("300"), reply}));
        QVERIFY(m_server.pressReturn());
        QVERIFY2(m_server.waitGone(kQuestionCaption), "the question stayed on screen");
        const QString shown = m_server.findWindow(verdict);
        QVERIFY2(!shown.isEmpty(), qPrintable(verdict + QStringLiteral(" never came")));
        QVERIFY(m_server.pressReturnIn(shown));
        QVERIFY(m_server.waitGone(verdict));
    };
    typeIn(QStringLiteral("玉"), kWrongCaption);
    if (QTest::currentTestFailed())
        return;
    m_server.playTurn(board, 2, QStringLiteral("2"), kRightCaption);
    if (QTest::currentTestFailed())
        return;
    typeIn(QStringLiteral("玉山"), kRightCaption);
}

QTEST_GUILESS_MAIN(TestSetProcess)
#include "tst_set_process.moc"
