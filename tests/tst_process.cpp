// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable on a private X server: started, clicked and closed as a
// player would, and watched for how it ends.
#include "tests/game_facts.h"
#include "tests/x_server.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace testing;

namespace {

// The dialog that is open when the close box of the board is clicked.
enum OpenDialog { Question, Verdict, LeaveMessage, Winner };

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void leaveLabelEndsAtOnce();
    void closeBoxEndsTheGame_data();
    void closeBoxEndsTheGame();
    void closeBoxWaitsForAnOpenQuestion();
    void closeBoxWhileADialogIsOpen_data();
    void closeBoxWhileADialogIsOpen();

private:
    void startGame(const QString &executable = QStringLiteral(PELMORA_EXECUTABLE));
    void expectAWindowOrTheEnd();
    void expectEndedWithStatusZero();
    void sendClose(const QString &window);

    XServer m_server;
    QProcess m_game;
};

void TestProcess::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

void TestProcess::cleanup()
{
    m_server.endGame(m_game);
}

void TestProcess::startGame(const QString &executable)
{
    m_game.setProcessEnvironment(m_server.environment());
    m_game.setProgram(executable);
    m_game.start();
    QVERIFY(m_game.waitForStarted(5000));
}

void TestProcess::sendClose(const QString &window)
{
    QVERIFY2(m_server.run(QStringLiteral(SEND_CLOSE_EXECUTABLE), {window}),
             qPrintable(QStringLiteral("no close request reached ") + window));
}

void TestProcess::leaveLabelEndsAtOnce()
{
    startGame();
    const QString title = m_server.findWindow(kTitleCaption);
    QVERIFY2(!title.isEmpty(), "the title screen never came up");
    // Only the title screen is on screen; the board waits hidden.
    QVERIFY(!m_server.windowShown(kBoardCaption));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_server.clickAt(title, kLeaveLabel));
    QVERIFY(m_game.waitForFinished(3000));
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestProcess::closeBoxEndsTheGame_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::newRow("the title screen's close box") << false;
    QTest::newRow("the board's close box") << true;
}

void TestProcess::closeBoxEndsTheGame()
{
    QFETCH(bool, onBoard);
    startGame();
    QString window = m_server.findWindow(kTitleCaption);
    QVERIFY(!window.isEmpty());
    if (onBoard) {
        QVERIFY(m_server.clickAt(window, kEnterLabel));
        window = m_server.findWindow(kBoardCaption);
        QVERIFY2(!window.isEmpty(), "the enter label did not bring the board");
        QVERIFY(!m_server.windowShown(kTitleCaption));
    }
    sendClose(window);
    expectEndedWithStatusZero();
}

void TestProcess::closeBoxWaitsForAnOpenQuestion()
{
    startGame();
    const QString board = m_server.enterTheBoard();
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");
    QVERIFY2(!m_server.openAQuestion(board).isEmpty(), "no question dialog opened");
    sendClose(board);
    QTest::qWait(500);
    QCOMPARE(m_game.state(), QProcess::Running);
    QVERIFY(m_server.windowShown(kBoardCaption));
    QVERIFY(m_server.windowShown(kQuestionCaption));
}

void TestProcess::expectAWindowOrTheEnd()
{
    if (m_game.state() == QProcess::NotRunning)
        return;
    QVERIFY2(m_server.windowShown(kTitleCaption) || m_server.windowShown(kBoardCaption),
             "the game runs on with no window on screen");
}

void TestProcess::expectEndedWithStatusZero()
{
    QVERIFY(m_game.waitForFinished(3000));
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestProcess::closeBoxWhileADialogIsOpen_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<bool>("leaveLabelAtTheEnd");
    QTest::newRow("the question") << int(Question) << false;
    QTest::newRow("the verdict") << int(Verdict) << false;
    QTest::newRow("the leave message") << int(LeaveMessage) << false;
    QTest::newRow("the winner, then the title screen's close box") << int(Winner) << false;
    QTest::newRow("the winner, then the leave label with the board hidden") << int(Winner) << true;
}

void TestProcess::closeBoxWhileADialogIsOpen()
{
    QFETCH(int, open);
    QFETCH(bool, leaveLabelAtTheEnd);
    startGame(QStringLiteral(FIXED_DRAWS_EXECUTABLE));
    const QString board = m_server.enterTheBoard();
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");

    QString dialogCaption;
    switch (open) {
    case Question:
        QVERIFY(m_server.clickAt(board, kAnswerOne));
        dialogCaption = kQuestionCaption;
        break;
    case Verdict:
        m_server.answer(board, 1, QStringLiteral("2"), kWrongCaption);
        dialogCaption = kWrongCaption;
        break;
    case LeaveMessage:
        QVERIFY(m_server.clickAt(board, kLeaveButton));
        dialogCaption = kLeaveCaption;
        break;
    case Winner:
        // The ninth right reply brings the winner dialog after its verdict.
        m_server.playToAWin(board);
        dialogCaption = kWinnerCaption;
        break;
    }
    if (QTest::currentTestFailed())
        return;
    const QString dialog = m_server.findWindow(dialogCaption);
    QVERIFY2(!dialog.isEmpty(), qPrintable(dialogCaption + QStringLiteral(" never came")));

    // The board's close box waits for the open dialog: nothing leaves.
    sendClose(board);
    QTest::qWait(300);
    QCOMPARE(m_game.state(), QProcess::Running);
    QVERIFY(m_server.windowShown(kBoardCaption));
    QVERIFY(m_server.windowShown(dialogCaption));

    // The dialog's own close box closes it, and the game goes on with a
    // window on screen.
    sendClose(dialog);
    QVERIFY2(m_server.waitGone(dialogCaption),
             qPrintable(dialogCaption + QStringLiteral(" stayed on screen")));
    // A closed question is a wrong reply: its verdict comes, however slowly
    // the game makes it, and is dismissed.
    if (open == Question) {
        QVERIFY2(m_server.pressReturnIn(m_server.findWindow(kWrongCaption)),
                 "no wrong verdict came to be dismissed");
        QVERIFY(m_server.waitGone(kWrongCaption));
    }
    QCOMPARE(m_game.state(), QProcess::Running);
    expectAWindowOrTheEnd();

    // After a win the title screen comes back and the board goes; otherwise
    // the board stays. Each window is waited for, since the game changes
    // screens a moment after the dialog has left.
    const bool won = open == Winner;
    const QString shown = won ? kTitleCaption : kBoardCaption;
    const QString hidden = won ? kBoardCaption : kTitleCaption;
    QVERIFY2(!m_server.findWindow(shown).isEmpty(),
             qPrintable(shown + QStringLiteral(" not shown")));
    QVERIFY2(m_server.waitGone(hidden), qPrintable(hidden + QStringLiteral(" still shown")));
    if (leaveLabelAtTheEnd)
        QVERIFY(m_server.clickAt(m_server.findWindow(kTitleCaption), kLeaveLabel));
    else
        sendClose(m_server.findWindow(won ? kTitleCaption : kBoardCaption));
    expectEndedWithStatusZero();
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
