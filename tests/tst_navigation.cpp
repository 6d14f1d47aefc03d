// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/screen_support.h"
#include "tests/seams.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using screens::Form1;
using screens::Form2;
using testing::DialogCall;
using testing::ScriptedChance;
using testing::ScriptedDialogs;

namespace {

// Drives the title window (Form2) and the board window (Form1) through start-up, entering, a whole
// race, closing and failed window operations. After each move a test takes a Screens snapshot with
// onScreen() and compares it with the expected pair. The tests share one pattern: start the game,
// script the dialogs and the draws, then click a label or button. Scripted answers must be queued
// before the click that uses them, because that click runs the whole turn.
struct Screens
{
    bool title, board;
    bool operator==(const Screens &) const = default;
};

// Counts Show events, so a window that appeared briefly and was hidden again is still noticed; a
// visibility check at the end would miss it.
class ShowCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        // Returning false lets the event go on to the watched window, so counting does not change
        // its behaviour.
        return false;
    }
};

// Looks the windows up by name. One that does not exist yet counts as not visible, because the
// null check comes first.
Screens onScreen()
{
    const QWidget *title = testing::windowNamed(QStringLiteral("Form2"));
    const QWidget *board = testing::windowNamed(QStringLiteral("Form1"));
    return {title && title->isVisible(), board && board->isVisible()};
}

} // namespace

class TestNavigation : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void startUpShowsOnlyTheTitle();
    void enteringShowsTheBoardAsItWasLeft();
    void wholeRace_data();
    void wholeRace();
    void closeBoxEndsTheProgram_data();
    void closeBoxEndsTheProgram();
    void closeBoxWaitsForAnOpenDialog();
    void leaveLabelEndsTheProgram();
    void failedMoves_data();
    void failedMoves();
};

void TestNavigation::startUpShowsOnlyTheTitle()
{
    QVERIFY(!testing::windowNamed(QStringLiteral("Form2")));
    // The board object is available before the game starts, with its controls still null. That
    // lets the filter below be installed before anything could show the window.
    Form1 &board = screens::form1();
    // Loading builds the controls.
    QVERIFY(!board.Image1);
    ShowCounter shows;
    board.installEventFilter(&shows);
    testing::startTheGame();
    QVERIFY(board.Image1);
    QVERIFY(testing::windowNamed(QStringLiteral("Form2")));
    QCOMPARE(onScreen(), (Screens{true, false}));
    // The board was never put on screen on the way.
    QCOMPARE(shows.count, 0);
    // 4680 is the starting line for both tokens. Each right answer lowers top by 480, so tokens
    // move up the board.
    QCOMPARE(board.Image1->top(), 4680.f);
    QCOMPARE(board.Image2->top(), 4680.f);
    QVERIFY(board.Command1->isEnabled());
    QVERIFY(!board.Command2->isEnabled());
    QCOMPARE(board.raceState.drawNumber, std::int16_t(0));
    // Loading again does not run the load handler again.
    screens::form2().setVisibleChecked(false);
    // The title is hidden first so that a second run of the load handler would be seen: it would
    // bring the title back.
    board.load();
    QCOMPARE(onScreen(), (Screens{false, false}));
}

void TestNavigation::enteringShowsTheBoardAsItWasLeft()
{
    testing::startTheGame();
    Form2 &title = screens::form2();
    QTest::mouseClick(title.Label1, Qt::LeftButton);
    QCOMPARE(onScreen(), (Screens{false, true}));
    Form1 &board = screens::form1();
    QVERIFY(board.Command1->isEnabled());
    // Gives the board a state that a fresh one would not have: token two five steps up (4680 - 5 *
    // 480 = 2280) and the turn with player two.
    board.Image2->setTop(2280.f);
    board.Command1->setEnabled(false);
    board.Command2->setEnabled(true);
    // Back to the title the only way a board knows, a win, then in again.
    screens::showAndHide(screens::form2, screens::form1);
    QTest::mouseClick(title.Label1, Qt::LeftButton);
    QCOMPARE(board.Image2->top(), 2280.f);
    QVERIFY(board.Command2->isEnabled());
    QVERIFY(!board.Command1->isEnabled());
}

void TestNavigation::wholeRace_data()
{
    QTest::addColumn<int>("winner");
    QTest::newRow("player one wins") << 1;
    QTest::newRow("player two wins") << 2;
}

void TestNavigation::wholeRace()
{
    QFETCH(int, winner);
    testing::startTheGame();
    Form2 &title = screens::form2();
    Form1 &board = screens::form1();
    // The row and scroll position are compared again after the race, to show that the title keeps
    // its state while hidden.
    title.List1->setCurrentRow(11);
    title.List1->scrollToBottom();
    const int scrolled = title.List1->verticalScrollBar()->value();

    ScriptedDialogs dialogs;
    ScriptedChance chance;
    Screens duringWinner{};
    int winnerDialogs = 0;
    // Runs while a dialog is being answered, so it records which window is up at the moment the
    // winner is announced, before the title returns.
    dialogs.onDialog = [&](const DialogCall &call) {
        if (call.title == testing::kWinnerCaption) {
            ++winnerDialogs;
            duringWinner = onScreen();
        }
    };

    QTest::mouseClick(title.Label1, Qt::LeftButton);
    QCOMPARE(onScreen(), (Screens{false, true}));
    // Draw 1 asks each bank's first riddle, whose answer is 1; the loser
    // always replies 2.
    for (int round = 1; round <= 9; ++round) {
        // Player one moves first in each round. If player one wins, the race ends on the first
        // click of round 9; if player two wins, it takes both clicks.
        for (int player : {1, 2}) {
            chance.queueDraw(1);
            dialogs.replies << (player == winner ? QStringLiteral("1") : QStringLiteral("2"));
            QTest::mouseClick(player == 1 ? board.Command1 : board.Command2, Qt::LeftButton);
            // Stops before the other player would be given a draw and a reply that no turn would
            // use.
            if (winnerDialogs)
                break;
        }
        // Round 9 is left out because the title is back by then.
        if (round < 9)
            QCOMPARE(onScreen(), (Screens{false, true}));
    }
    QCOMPARE(winnerDialogs, 1);
    QCOMPARE(dialogs.calls.last().prompt,
             winner == 1 ? QStringLiteral("玩家一") : QStringLiteral("玩家二"));
    QCOMPARE(duringWinner, (Screens{false, true}));
    QCOMPARE(onScreen(), (Screens{true, false}));
    QCOMPARE(title.List1->currentRow(), 11);
    QCOMPARE(title.List1->verticalScrollBar()->value(), scrolled);

    // In again: the finished race, the other player's turn.
    QTest::mouseClick(title.Label1, Qt::LeftButton);
    QCOMPARE(onScreen(), (Screens{false, true}));
    rt::Image *winnerToken = winner == 1 ? board.Image1 : board.Image2;
    rt::Image *loserToken = winner == 1 ? board.Image2 : board.Image1;
    // Nine right answers bring the token from 4680 to 4680 - 9 * 480 = 360; the loser has not left
    // the start.
    QCOMPARE(winnerToken->top(), 360.f);
    QCOMPARE(loserToken->top(), 4680.f);
    QCOMPARE(board.Command1->isEnabled(), winner == 2);
    QCOMPARE(board.Command2->isEnabled(), winner == 1);
}

void TestNavigation::closeBoxEndsTheProgram_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::newRow("closing the title screen") << false;
    QTest::newRow("closing the board") << true;
}

void TestNavigation::closeBoxEndsTheProgram()
{
    QFETCH(bool, onBoard);
    testing::startTheGame();
    ScriptedDialogs dialogs;
    if (onBoard)
        QTest::mouseClick(screens::form2().Label1, Qt::LeftButton);
    // close() returns false because the window refuses the close event, yet the checks below find
    // it hidden. The cast gives both branches of the conditional a common type.
    QVERIFY(!(onBoard ? static_cast<QWidget &>(screens::form1()) : screens::form2()).close());
    QCOMPARE(onScreen(), (Screens{false, false}));
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible());
    QVERIFY(dialogs.calls.isEmpty());
}

void TestNavigation::closeBoxWaitsForAnOpenDialog()
{
    // The real dialogs: closing the board while its question is open leaves
    // both where they are; the turn then goes on as usual.
    testing::startTheGame();
    QTest::mouseClick(screens::form2().Label1, Qt::LeftButton);
    Form1 &board = screens::form1();
    ScriptedChance chance;
    chance.queueDraw(1);
    bool boardStayed = false, questionStayed = false;
    // Queued before the click, since the click does not return until the turn's dialogs are gone.
    // The timer fires inside the question's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget *question = QApplication::activeModalWidget();
        QVERIFY(question);
        board.close();
        // Stored in flags and checked after the click, because a failing QVERIFY in the lambda
        // would leave only the lambda.
        boardStayed = board.isVisible();
        questionStayed = question->isVisible();
        QTest::keyClicks(question->findChild<QLineEdit *>(), QStringLiteral("1"));
        QTest::keyClick(question->findChild<QLineEdit *>(), Qt::Key_Return);
        // Closes the dialog that follows the answer, once that dialog's loop is running; without
        // it the click would never return.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    });
    QTest::mouseClick(board.Command1, Qt::LeftButton);
    QVERIFY(boardStayed);
    QVERIFY(questionStayed);
    // One right answer: 4680 - 480 = 4200.
    QCOMPARE(board.Image1->top(), 4200.f);
    QVERIFY(board.Command2->isEnabled());
    QCOMPARE(onScreen(), (Screens{false, true}));
}

void TestNavigation::leaveLabelEndsTheProgram()
{
    testing::startTheGame();
    ScriptedDialogs dialogs;
    QTest::mouseClick(screens::form2().Label2, Qt::LeftButton);
    QCOMPARE(onScreen(), (Screens{false, false}));
    QVERIFY(dialogs.calls.isEmpty());
}

void TestNavigation::failedMoves_data()
{
    // Move 0 is start-up, move 1 is entering the board. Both show the new window before hiding the
    // old one, so a failed show leaves the old window alone and a failed hide leaves both up.
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("titleAfter");
    QTest::addColumn<bool>("boardAfter");
    QTest::newRow("the title fails to show at start-up: the board stays up")
        << 0 << int(rt::Operation::Show) << false << true;
    QTest::newRow("the board fails to hide at start-up")
        << 0 << int(rt::Operation::Visible) << true << true;
    QTest::newRow("the board fails to show on entering: the title stays")
        << 1 << int(rt::Operation::Show) << true << false;
    QTest::newRow("the title fails to hide on entering")
        << 1 << int(rt::Operation::Visible) << true << true;
}

void TestNavigation::failedMoves()
{
    QFETCH(int, move);
    QFETCH(int, operation);
    QFETCH(bool, titleAfter);
    QFETCH(bool, boardAfter);
    ScriptedDialogs dialogs;
    if (move == 0) {
        // Armed before start-up here, as the failing call happens during it. For entering, it is
        // armed after start-up, so that start-up's own calls do not use up the failure.
        testing::failNthCall(rt::Operation(operation), 1);
        // The start-up window is shown by the runtime when its load handler
        // could not hide it.
        testing::startTheGame();
    } else {
        testing::startTheGame();
        testing::failNthCall(rt::Operation(operation), 1);
        QTest::mouseClick(screens::form2().Label1, Qt::LeftButton);
    }
    // A failure is reported exactly once, and the program keeps at least one window on screen.
    QCOMPARE(dialogs.calls.size(), 1);
    QVERIFY(dialogs.calls.first().prompt.startsWith(QStringLiteral("執行階段錯誤 '440'")));
    QCOMPARE(onScreen(), (Screens{titleAfter, boardAfter}));
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
