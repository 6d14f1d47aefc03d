// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable on a private X server: started, clicked and closed as a
// player would, and watched for how it ends.
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kTitleCaption = QStringLiteral("『Pelmora』歡迎~請先看完遊戲說明");
const QString kBoardCaption = QStringLiteral("『Pelmora』開始囉~");
const QString kQuestionCaption = QStringLiteral("問答中…");
const QString kRightCaption = QStringLiteral("答對了");
const QString kWrongCaption = QStringLiteral("答錯了");
const QString kWinnerCaption = QStringLiteral("勝利者");
const QString kLeaveCaption = QStringLiteral("別想那麼輕易就離開");

// Where the player clicks, in pixels from the top-left corner of the client
// area: the middle of each control.
const QPoint kEnterLabel(24 + 32, 144 + 8);
const QPoint kLeaveLabel(216 + 32, 144 + 8);
const QPoint kAnswerOne(32 + 24, 336 + 16);
const QPoint kAnswerTwo(336 + 24, 336 + 16);
const QPoint kLeaveButton(168 + 44, 0 + 12);

// The dialog that is open when the close box of the board is clicked.
enum OpenDialog { Question, Verdict, LeaveMessage, Winner };

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void leaveLabelEndsAtOnce();
    void closeBoxEndsTheGame_data();
    void closeBoxEndsTheGame();
    void closeBoxWaitsForAnOpenQuestion();
    void closeBoxWhileADialogIsOpen_data();
    void closeBoxWhileADialogIsOpen();

private:
    void startGame(const QString &executable = QStringLiteral(PELMORA_EXECUTABLE));
    QString enterBoard();
    void playTurn(const QString &board, int player, const QString &reply);
    void dismissDialogs();
    void expectAWindowOrTheEnd();
    void expectEndedWithStatusZero();
    void waitGone(const QString &caption);
    bool windowShownNow(const QString &caption);
    QString findWindow(const QString &caption, int timeoutMs = 10000);
    bool windowShown(const QString &caption);
    void xdotool(const QStringList &arguments);
    void clickAt(const QString &window, int x, int y);
    void sendClose(const QString &window);

    QProcess m_server;
    QString m_display;
    QProcess m_game;
    QProcessEnvironment m_environment;
};

void TestProcess::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QVERIFY2(!xvfb.isEmpty(), "Xvfb is needed (package xvfb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed (package xdotool)");
    m_server.setProgram(xvfb);
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset")});
    m_server.start();
    QVERIFY(m_server.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!m_server.canReadLine() && waited.elapsed() < 10000)
        m_server.waitForReadyRead(100);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
    QVERIFY2(m_display.size() > 1, "Xvfb told no display number");

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}

void TestProcess::cleanupTestCase()
{
    m_server.terminate();
    m_server.waitForFinished(5000);
}

void TestProcess::cleanup()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(5000);
    }
}

void TestProcess::startGame(const QString &executable)
{
    m_game.setProcessEnvironment(m_environment);
    m_game.setProgram(executable);
    m_game.start();
    QVERIFY(m_game.waitForStarted());
}

void TestProcess::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
}

QString TestProcess::findWindow(const QString &caption, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        QProcess tool;
        tool.setProcessEnvironment(m_environment);
        tool.start(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"),
                    QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$')});
        tool.waitForFinished(5000);
        const QString found = QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
        if (!found.isEmpty())
            return found.split(QLatin1Char('\n')).first();
        QTest::qWait(50);
    }
    return QString();
}

bool TestProcess::windowShown(const QString &caption)
{
    return !findWindow(caption, 300).isEmpty();
}

void TestProcess::clickAt(const QString &window, int x, int y)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
             QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

void TestProcess::sendClose(const QString &window)
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(QStringLiteral(SEND_CLOSE_EXECUTABLE), {window});
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
}

void TestProcess::leaveLabelEndsAtOnce()
{
    startGame();
    const QString title = findWindow(kTitleCaption);
    QVERIFY2(!title.isEmpty(), "the title screen never came up");
    // Only the title screen is on screen; the board waits hidden.
    QVERIFY(!windowShown(kBoardCaption));
    QElapsedTimer clock;
    clock.start();
    clickAt(title, 216 + 30, 144 + 8);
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
    QString window = findWindow(kTitleCaption);
    QVERIFY(!window.isEmpty());
    if (onBoard) {
        clickAt(window, 24 + 30, 144 + 8);
        window = findWindow(kBoardCaption);
        QVERIFY2(!window.isEmpty(), "the enter label did not bring the board");
        QVERIFY(!windowShown(kTitleCaption));
    }
    sendClose(window);
    QVERIFY(m_game.waitForFinished(3000));
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestProcess::closeBoxWaitsForAnOpenQuestion()
{
    startGame();
    const QString title = findWindow(kTitleCaption);
    QVERIFY(!title.isEmpty());
    clickAt(title, 24 + 30, 144 + 8);
    const QString board = findWindow(kBoardCaption);
    QVERIFY(!board.isEmpty());
    // A draw that asks nothing keeps the turn: click until a question opens.
    QString question;
    for (int attempt = 0; attempt < 20 && question.isEmpty(); ++attempt) {
        clickAt(board, 32 + 24, 336 + 16);
        question = findWindow(kQuestionCaption, 1500);
    }
    QVERIFY2(!question.isEmpty(), "no question dialog opened");
    sendClose(board);
    QTest::qWait(500);
    QCOMPARE(m_game.state(), QProcess::Running);
    QVERIFY(windowShown(kBoardCaption));
    QVERIFY(windowShown(kQuestionCaption));
}

QString TestProcess::enterBoard()
{
    const QString title = findWindow(kTitleCaption);
    if (title.isEmpty())
        return QString();
    clickAt(title, kEnterLabel.x(), kEnterLabel.y());
    return findWindow(kBoardCaption);
}

// One look, without waiting for the window to come.
bool TestProcess::windowShownNow(const QString &caption)
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$')});
    tool.waitForFinished(5000);
    return !tool.readAllStandardOutput().trimmed().isEmpty();
}

void TestProcess::waitGone(const QString &caption)
{
    QElapsedTimer waited;
    waited.start();
    while (windowShownNow(caption) && waited.elapsed() < 5000)
        QTest::qWait(20);
    QVERIFY2(!windowShownNow(caption), qPrintable(caption + QStringLiteral(" stayed on screen")));
}

// One answer turn of the game with every draw fixed at 1: the question is the
// bank's first riddle, answered with the reply; the verdict is dismissed with
// Enter.
void TestProcess::playTurn(const QString &board, int player, const QString &reply)
{
    const QPoint button = player == 1 ? kAnswerOne : kAnswerTwo;
    clickAt(board, button.x(), button.y());
    QVERIFY2(!findWindow(kQuestionCaption).isEmpty(), "no question dialog opened");
    xdotool({QStringLiteral("type"), reply});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    waitGone(kQuestionCaption);
    const QString verdict = reply == QStringLiteral("1") ? kRightCaption : kWrongCaption;
    QVERIFY2(!findWindow(verdict).isEmpty(), qPrintable(verdict + QStringLiteral(" never came")));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    waitGone(verdict);
}

// Closes, with Enter, whatever dialog the game still shows.
void TestProcess::dismissDialogs()
{
    for (const QString &caption :
         {kQuestionCaption, kRightCaption, kWrongCaption, kWinnerCaption, kLeaveCaption}) {
        if (windowShownNow(caption)) {
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            waitGone(caption);
        }
    }
}

void TestProcess::expectAWindowOrTheEnd()
{
    if (m_game.state() == QProcess::NotRunning)
        return;
    QVERIFY2(windowShown(kTitleCaption) || windowShown(kBoardCaption),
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
    const QString board = enterBoard();
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");

    QString dialogCaption;
    switch (open) {
    case Question:
        clickAt(board, kAnswerOne.x(), kAnswerOne.y());
        dialogCaption = kQuestionCaption;
        break;
    case Verdict:
        clickAt(board, kAnswerOne.x(), kAnswerOne.y());
        QVERIFY(!findWindow(kQuestionCaption).isEmpty());
        xdotool({QStringLiteral("type"), QStringLiteral("2")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        dialogCaption = kWrongCaption;
        break;
    case LeaveMessage:
        clickAt(board, kLeaveButton.x(), kLeaveButton.y());
        dialogCaption = kLeaveCaption;
        break;
    case Winner:
        // Player one answers right nine times, player two always wrong; the
        // ninth right reply brings the winner dialog after its verdict.
        for (int round = 1; round <= 9; ++round) {
            clickAt(board, kAnswerOne.x(), kAnswerOne.y());
            QVERIFY(!findWindow(kQuestionCaption).isEmpty());
            xdotool({QStringLiteral("type"), QStringLiteral("1")});
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            waitGone(kQuestionCaption);
            QVERIFY(!findWindow(kRightCaption).isEmpty());
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            waitGone(kRightCaption);
            if (round < 9)
                playTurn(board, 2, QStringLiteral("2"));
            if (QTest::currentTestFailed())
                return;
        }
        dialogCaption = kWinnerCaption;
        break;
    }
    const QString dialog = findWindow(dialogCaption);
    QVERIFY2(!dialog.isEmpty(), qPrintable(dialogCaption + QStringLiteral(" never came")));

    // The board's close box waits for the open dialog: nothing leaves.
    sendClose(board);
    QTest::qWait(300);
    QCOMPARE(m_game.state(), QProcess::Running);
    QVERIFY(windowShown(kBoardCaption));
    QVERIFY(windowShown(dialogCaption));

    // The dialog's own close box closes it, and the game goes on with a
    // window on screen.
    sendClose(dialog);
    waitGone(dialogCaption);
    dismissDialogs();
    QCOMPARE(m_game.state(), QProcess::Running);
    expectAWindowOrTheEnd();

    const bool won = open == Winner;
    QCOMPARE(windowShown(kTitleCaption), won);
    QCOMPARE(windowShown(kBoardCaption), !won);
    if (leaveLabelAtTheEnd)
        clickAt(findWindow(kTitleCaption), kLeaveLabel.x(), kLeaveLabel.y());
    else
        sendClose(findWindow(won ? kTitleCaption : kBoardCaption));
    expectEndedWithStatusZero();
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
