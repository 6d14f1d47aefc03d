// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable in a Wayland session (weston with XWayland), started as
// from the session's menu, with no platform chosen: whatever the player
// clicks on a title bar leaves the game running unless it is the close box,
// the dialogs open over the board, the windows come back where they were,
// and a whole race is played to its winner.
#include "tests/game_facts.h"
#include "tests/weston_session.h"

#include <QProcess>
#include <QTest>

using namespace testing;
using Part = WestonSession::TitleBar;

namespace {

constexpr QSize kTitleSize(311, 199);
constexpr QSize kBoardSize(423, 394);

QString placeOf(const QRect &area)
{
    return QStringLiteral("(%1, %2) %3×%4")
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void titleBarLeavesTheGameRunning_data();
    void titleBarLeavesTheGameRunning();
    void closeBoxEndsTheGame_data();
    void closeBoxEndsTheGame();
    void closeBoxWaitsForTheQuestion();
    void aWholeRace();

private:
    void startGame();
    QString windowOf(bool board);
    void expectInFrontOfTheBoard(const QString &board, const QString &caption);
    void expectEndedWithStatusZero();

    WestonSession m_session;
    QProcess m_game;
};

void TestWayland::initTestCase()
{
    if (const QString reason = WestonSession::missing(); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    QVERIFY2(m_session.start(), qPrintable(m_session.error()));
}

void TestWayland::cleanup()
{
    m_session.endGame(m_game);
}

// The game with every draw fixed, in the session's environment: a Wayland
// display, XWayland's display, and no platform chosen. Its windows are looked
// for on XWayland's display only: found there, the game runs on X11.
void TestWayland::startGame()
{
    m_game.setProcessEnvironment(m_session.environment());
    m_game.start(QStringLiteral(FIXED_DRAWS_EXECUTABLE), {});
    QVERIFY(m_game.waitForStarted(5000));
    const QString title = m_session.findWindow(kTitleCaption);
    QVERIFY2(!title.isEmpty(), "the title screen never came on XWayland's display");
    QVERIFY(m_session.waitSettled(title));
}

QString TestWayland::windowOf(bool board)
{
    if (!board)
        return m_session.findWindow(kTitleCaption);
    const QString shown = m_session.enterTheBoard();
    if (!shown.isEmpty())
        m_session.waitSettled(shown);
    return shown;
}

// Weston places every new window itself, a dialog too, wherever its owner
// is: what the game can be sure of is that the dialog belongs to the board,
// so that it stays in front of it, and that it is wholly on the screen.
void TestWayland::expectInFrontOfTheBoard(const QString &board, const QString &caption)
{
    const QString dialog = m_session.findWindow(caption);
    QVERIFY2(!dialog.isEmpty(), qPrintable(caption + QStringLiteral(" never came")));
    QVERIFY(m_session.waitSettled(dialog));
    QCOMPARE(m_session.transientFor(dialog), board.toULongLong());
    const QRect dialogArea = m_session.clientArea(dialog);
    QVERIFY2(m_session.screenArea().contains(dialogArea),
             qPrintable(caption + QStringLiteral(" at ") + placeOf(dialogArea)));
}

void TestWayland::expectEndedWithStatusZero()
{
    QVERIFY2(m_game.waitForFinished(10000), "the game kept running");
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestWayland::titleBarLeavesTheGameRunning_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("times");
    // Weston maximises a window whose caption is double-clicked, whatever
    // size it asks for; a second double-click gives it back its size.
    QTest::newRow("the title screen's icon") << false << int(Part::Icon) << 1 << 1;
    QTest::newRow("the title screen's icon, twice") << false << int(Part::Icon) << 2 << 1;
    QTest::newRow("the title screen's caption, twice, and again")
        << false << int(Part::Caption) << 2 << 2;
    QTest::newRow("the board's icon") << true << int(Part::Icon) << 1 << 1;
    QTest::newRow("the board's icon, twice") << true << int(Part::Icon) << 2 << 1;
    QTest::newRow("the board's caption, twice, and again") << true << int(Part::Caption) << 2 << 2;
}

void TestWayland::titleBarLeavesTheGameRunning()
{
    QFETCH(bool, onBoard);
    QFETCH(int, part);
    QFETCH(int, clicks);
    QFETCH(int, times);
    startGame();
    if (QTest::currentTestFailed())
        return;
    const QString window = windowOf(onBoard);
    QVERIFY(!window.isEmpty());
    const QRect before = m_session.clientArea(window);
    for (int time = 0; time < times; ++time) {
        QVERIFY(m_session.clickTitleBar(window, Part(part), clicks));
        QTest::qWait(1000);
        QVERIFY2(m_game.state() == QProcess::Running,
                 qPrintable(QStringLiteral("the game ended with status %1, after %2")
                                .arg(m_game.exitCode())
                                .arg(QString::fromLocal8Bit(m_game.readAllStandardError()))));
        QVERIFY(m_session.waitSettled(window));
    }
    // Still on screen, at its fixed size and in its place.
    QCOMPARE(m_session.findWindow(onBoard ? kBoardCaption : kTitleCaption, 0), window);
    const QRect after = m_session.clientArea(window);
    QCOMPARE(after.size(), onBoard ? kBoardSize : kTitleSize);
    QVERIFY2(after == before,
             qPrintable(placeOf(before) + QStringLiteral(" became ") + placeOf(after)));
    // And it still answers the player.
    if (onBoard) {
        QVERIFY(m_session.clickAt(window, kAnswerOne));
        QVERIFY(!m_session.findWindow(kQuestionCaption).isEmpty());
    } else {
        QVERIFY(m_session.clickAt(window, kEnterLabel));
        QVERIFY(!m_session.findWindow(kBoardCaption).isEmpty());
    }
}

void TestWayland::closeBoxEndsTheGame_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::newRow("the title screen's") << false;
    QTest::newRow("the board's") << true;
}

void TestWayland::closeBoxEndsTheGame()
{
    QFETCH(bool, onBoard);
    startGame();
    if (QTest::currentTestFailed())
        return;
    const QString window = windowOf(onBoard);
    QVERIFY(!window.isEmpty());
    QVERIFY(m_session.clickTitleBar(window, Part::CloseBox));
    expectEndedWithStatusZero();
}

void TestWayland::closeBoxWaitsForTheQuestion()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    const QString board = windowOf(true);
    QVERIFY(!board.isEmpty());
    QVERIFY(m_session.clickAt(board, kAnswerOne));
    expectInFrontOfTheBoard(board, kQuestionCaption);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session.clickTitleBar(board, Part::CloseBox));
    QTest::qWait(1000);
    QVERIFY(m_game.state() == QProcess::Running);
    QVERIFY(!m_session.findWindow(kQuestionCaption, 0).isEmpty());
    // The question still has the keys.
    QVERIFY(m_session.type(QStringLiteral("1")));
    QVERIFY(m_session.pressReturn());
    expectInFrontOfTheBoard(board, kRightCaption);
}

void TestWayland::aWholeRace()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    const QString title = m_session.findWindow(kTitleCaption);
    const QPoint titlePlace = m_session.clientArea(title).topLeft();
    const QString board = windowOf(true);
    QVERIFY(!board.isEmpty());
    const QPoint boardPlace = m_session.clientArea(board).topLeft();

    m_session.answer(board, 1, QStringLiteral("2"), kWrongCaption);
    if (QTest::currentTestFailed())
        return;
    expectInFrontOfTheBoard(board, kWrongCaption);
    QVERIFY(m_session.pressReturn());
    QVERIFY(m_session.waitGone(kWrongCaption));
    m_session.playTurn(board, 2, QStringLiteral("2"), kWrongCaption);

    m_session.playToAWin(board);
    if (QTest::currentTestFailed())
        return;
    expectInFrontOfTheBoard(board, kWinnerCaption);
    QVERIFY(m_session.pressReturn());
    QVERIFY(m_session.waitGone(kWinnerCaption));
    QVERIFY(m_session.waitGone(kBoardCaption));

    // The title screen comes back, and so does the board. Where: weston 10
    // puts an X11 window that asks for its place with the corner of its
    // frame's shadow there, not its client area, so each comes back 32
    // pixels up and to the left of where it was.
    QCOMPARE(m_session.findWindow(kTitleCaption), title);
    QVERIFY(m_session.waitSettled(title));
    QEXPECT_FAIL("", "weston places a window by its frame's shadow", Continue);
    QCOMPARE(m_session.clientArea(title).topLeft(), titlePlace);
    QVERIFY(m_session.clickAt(title, kEnterLabel));
    QCOMPARE(m_session.findWindow(kBoardCaption), board);
    QVERIFY(m_session.waitSettled(board));
    QEXPECT_FAIL("", "weston places a window by its frame's shadow", Continue);
    QCOMPARE(m_session.clientArea(board).topLeft(), boardPlace);

    QVERIFY(m_session.clickTitleBar(board, Part::CloseBox));
    expectEndedWithStatusZero();
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
