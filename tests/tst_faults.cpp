// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Every call that the handlers make on a window or control can fail. Each
// failure is made to happen once, at every such call of the answer turn, of
// the board's load handler and of the title screen's labels: one run-time
// error dialog, the handler stops there, what it did before stays done, and
// the game can be played on.
#include "runtime/application.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/screen_support.h"
#include "tests/seams.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

using screens::Form1;
using screens::Form2;
using testing::ScriptedChance;
using testing::ScriptedDialogs;

using namespace testing::captions;

namespace {

const QString kErrorPrompt = QStringLiteral("執行階段錯誤 '440':\n\n自動化錯誤");

// The handler that runs, and the state of the race it starts from.
enum Scenario {
    RightReply,   // player one, at the foot, answers bank 1's first riddle right
    WrongReply,   // the same riddle answered wrong
    NoQuestion,   // player one draws 0: nothing is asked
    WinningReply, // player two, one rung below the goal, answers right
    StartUp,      // the board's load handler, at start-up
    Entering,     // the title screen's enter label
};

using rt::Operation;

// The board after the failure: the top of the token whose turn it was
// (player one's when no turn runs), whether that player's and the other
// player's answer buttons are enabled, and which windows are on screen.
struct After
{
    float top;
    bool ownEnabled, otherEnabled;
    bool title, board;
};

struct FaultCase
{
    const char *name;
    Scenario scenario;
    Operation operation;
    int nth;
    After after;
    // The dialogs that came before the error dialog.
    QStringList dialogsBefore;
};

FaultCase fault(const char *name, Scenario scenario, Operation operation, int nth, After after,
                QStringList dialogsBefore)
{
    return {name, scenario, operation, nth, after, std::move(dialogsBefore)};
}

const QList<FaultCase> &faultCases()
{
    static const QList<FaultCase> cases{
        fault("right reply: reading Top for the climb", RightReply, Operation::TopRead, 1,
              {4680.f, true, false, false, true}, {kQuestionCaption}),
        fault("right reply: moving the token", RightReply, Operation::TopWrite, 1,
              {4680.f, true, false, false, true}, {kQuestionCaption}),
        fault("right reply: disabling the own button keeps the climb", RightReply,
              Operation::EnabledWrite, 1, {4200.f, true, false, false, true},
              {kQuestionCaption, kRightCaption}),
        fault("right reply: enabling the other button leaves no answer button enabled", RightReply,
              Operation::EnabledWrite, 2, {4200.f, false, false, false, true},
              {kQuestionCaption, kRightCaption}),
        fault("right reply: reading Top for the win test", RightReply, Operation::TopRead, 2,
              {4200.f, false, true, false, true}, {kQuestionCaption, kRightCaption}),

        fault("wrong reply: disabling the own button", WrongReply, Operation::EnabledWrite, 1,
              {4680.f, true, false, false, true}, {kQuestionCaption, kWrongCaption}),
        fault("wrong reply: enabling the other button leaves no answer button enabled", WrongReply,
              Operation::EnabledWrite, 2, {4680.f, false, false, false, true},
              {kQuestionCaption, kWrongCaption}),
        fault("wrong reply: reading Top for the win test", WrongReply, Operation::TopRead, 1,
              {4680.f, false, true, false, true}, {kQuestionCaption, kWrongCaption}),

        fault("no question: reading Top for the win test", NoQuestion, Operation::TopRead, 1,
              {4680.f, true, false, false, true}, {}),

        fault("winning reply: reading Top for the climb", WinningReply, Operation::TopRead, 1,
              {840.f, true, false, false, true}, {kQuestionCaption}),
        fault("winning reply: moving the token", WinningReply, Operation::TopWrite, 1,
              {840.f, true, false, false, true}, {kQuestionCaption}),
        fault("winning reply: disabling the own button", WinningReply, Operation::EnabledWrite, 1,
              {360.f, true, false, false, true}, {kQuestionCaption, kRightCaption}),
        fault("winning reply: enabling the other button leaves no answer button enabled",
              WinningReply, Operation::EnabledWrite, 2, {360.f, false, false, false, true},
              {kQuestionCaption, kRightCaption}),
        fault("winning reply: reading Top for the win test shows no winner", WinningReply,
              Operation::TopRead, 2, {360.f, false, true, false, true},
              {kQuestionCaption, kRightCaption}),
        fault("winning reply: showing the title screen keeps the board", WinningReply,
              Operation::Show, 1, {360.f, false, true, false, true},
              {kQuestionCaption, kRightCaption, kWinnerCaption}),
        fault("winning reply: hiding the board leaves both windows up", WinningReply,
              Operation::Visible, 1, {360.f, false, true, true, true},
              {kQuestionCaption, kRightCaption, kWinnerCaption}),

        fault("start-up: showing the title screen leaves the board up", StartUp, Operation::Show, 1,
              {4680.f, true, false, false, true}, {}),
        fault("start-up: hiding the board leaves both windows up", StartUp, Operation::Visible, 1,
              {4680.f, true, false, true, true}, {}),

        fault("entering: showing the board keeps the title screen", Entering, Operation::Show, 1,
              {4680.f, true, false, true, false}, {}),
        fault("entering: hiding the title screen leaves both windows up", Entering,
              Operation::Visible, 1, {4680.f, true, false, true, true}, {}),
    };
    return cases;
}

constexpr Operation kOperations[] = {Operation::TopRead, Operation::TopWrite,
                                     Operation::EnabledWrite, Operation::Show, Operation::Visible};
constexpr Scenario kScenarios[] = {RightReply,   WrongReply, NoQuestion,
                                   WinningReply, StartUp,    Entering};

constexpr const char *kScenarioNames[] = {"right reply",   "wrong reply", "no question",
                                          "winning reply", "start-up",    "entering"};

bool isTurn(Scenario scenario)
{
    return scenario <= WinningReply;
}

bool onScreen(QWidget &window)
{
    return window.isVisible();
}

// A click as the player makes it: only on a control that is on screen and
// takes clicks.
void clickAsPlayer(QWidget *control)
{
    QVERIFY(control);
    QVERIFY2(control->window()->isVisible(), "the window of the control is not on screen");
    QVERIFY2(control->isEnabled(), "the control takes no clicks");
    QTest::mouseClick(control, Qt::LeftButton);
}

int errorDialogs(const ScriptedDialogs &dialogs)
{
    return int(dialogs.titles().count(kErrorCaption));
}

// Runs the scenario's handler with the given call armed to fail (nth 0 for
// none). The handler's own dialogs are scripted.
void play(Scenario scenario, Operation operation, int nth, ScriptedChance &chance,
          ScriptedDialogs &dialogs)
{
    const auto arm = [&] {
        if (nth > 0)
            testing::failNthCall(operation, nth);
    };
    if (scenario == StartUp) {
        arm();
        rt::loadStartupForm(screens::form1());
        return;
    }
    Form2 &title = testing::startTheGame();
    if (scenario == Entering) {
        arm();
        clickAsPlayer(title.Label1);
        return;
    }
    clickAsPlayer(title.Label1);
    Form1 &board = screens::form1();
    if (scenario == WinningReply) {
        board.Command1->setEnabled(false);
        board.Command2->setEnabled(true);
        board.Image2->setTop(840.f);
    }
    chance.queueDraw(scenario == NoQuestion ? 0 : 1);
    dialogs.replies << (scenario == WrongReply ? QStringLiteral("2") : QStringLiteral("1"));
    arm();
    clickAsPlayer(scenario == WinningReply ? board.Command2 : board.Command1);
}

} // namespace

Q_DECLARE_METATYPE(FaultCase)

class TestFaults : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void aFailedCallStopsTheHandlerThere_data();
    void aFailedCallStopsTheHandlerThere();
    void noFallibleCallIsLeftOut();
    void leaveLabelEndsWhateverFails();
    void closeBoxesWaitForTheErrorDialog();
};

void TestFaults::aFailedCallStopsTheHandlerThere_data()
{
    QTest::addColumn<FaultCase>("fault");
    for (const FaultCase &fault : faultCases())
        QTest::newRow(fault.name) << fault;
}

void TestFaults::aFailedCallStopsTheHandlerThere()
{
    QFETCH(FaultCase, fault);
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    play(fault.scenario, fault.operation, fault.nth, chance, dialogs);
    if (QTest::currentTestFailed())
        return;

    // One error dialog, with the number and the description, after the
    // dialogs of the steps that were done.
    QCOMPARE(errorDialogs(dialogs), 1);
    QCOMPARE(dialogs.titles(), fault.dialogsBefore + QStringList{kErrorCaption});
    QCOMPARE(dialogs.calls.last().prompt, kErrorPrompt);
    QCOMPARE(dialogs.calls.last().style, 0);

    Form1 &board = screens::form1();
    const bool playerTwo = fault.scenario == WinningReply;
    rt::CommandButton *own = playerTwo ? board.Command2 : board.Command1;
    rt::CommandButton *other = playerTwo ? board.Command1 : board.Command2;
    QCOMPARE((playerTwo ? board.Image2 : board.Image1)->top(), fault.after.top);
    QCOMPARE((playerTwo ? board.Image1 : board.Image2)->top(), 4680.f);
    QCOMPARE(own->isEnabled(), fault.after.ownEnabled);
    QCOMPARE(other->isEnabled(), fault.after.otherEnabled);
    QVERIFY(board.Command3->isEnabled());
    QCOMPARE(onScreen(screens::form2()), fault.after.title);
    QCOMPARE(onScreen(board), fault.after.board);
    QVERIFY(!QApplication::activeModalWidget());

    // The game goes on with the next click.
    testing::clearFailures();
    dialogs.calls.clear();
    if (!onScreen(board)) {
        clickAsPlayer(screens::form2().Label1);
        QVERIFY(onScreen(board));
        QVERIFY(!onScreen(screens::form2()));
    } else if (board.Command1->isEnabled() || board.Command2->isEnabled()) {
        const bool twoPlays = board.Command2->isEnabled();
        rt::Image *token = twoPlays ? board.Image2 : board.Image1;
        const float before = token->top();
        chance.queueDraw(1);
        dialogs.replies << QStringLiteral("1");
        clickAsPlayer(twoPlays ? board.Command2 : board.Command1);
        QCOMPARE(token->top(), before - 480.f);
        QCOMPARE(board.Command1->isEnabled(), twoPlays);
        QCOMPARE(board.Command2->isEnabled(), !twoPlays);
    } else {
        // With both answer buttons off the race cannot go on; the leave
        // button still answers.
        clickAsPlayer(board.Command3);
        QCOMPARE(dialogs.titles(), QStringList{testing::kLeaveCaption});
        QVERIFY(!board.Command1->isEnabled() && !board.Command2->isEnabled());
    }
    QCOMPARE(errorDialogs(dialogs), 0);
}

void TestFaults::noFallibleCallIsLeftOut()
{
    // For every handler and kind of call, the table names the 1st, 2nd ...
    // call of that kind without a gap, and arming the call after the last
    // one it names lets the handler run to its end: no call escapes the
    // table.
    for (Scenario scenario : kScenarios) {
        for (Operation operation : kOperations) {
            QList<int> named;
            for (const FaultCase &fault : faultCases())
                if (fault.scenario == scenario && fault.operation == operation)
                    named.append(fault.nth);
            std::sort(named.begin(), named.end());
            for (qsizetype i = 0; i < named.size(); ++i)
                QCOMPARE(named.at(i), int(i) + 1);

            const QString where = QStringLiteral("%1, the call after the last of kind %2")
                                      .arg(QLatin1String(kScenarioNames[scenario]))
                                      .arg(int(operation));
            {
                ScriptedDialogs dialogs;
                ScriptedChance chance;
                play(scenario, operation, int(named.size()) + 1, chance, dialogs);
                QVERIFY2(errorDialogs(dialogs) == 0, qPrintable(where));
                if (isTurn(scenario))
                    QVERIFY2(chance.values.isEmpty(), qPrintable(where));
            }
            testing::tidyUpScreens();
        }
    }
}

void TestFaults::leaveLabelEndsWhateverFails()
{
    // The leave label makes no call that can fail: with every kind of call
    // armed, it still ends the program without an error.
    ScriptedDialogs dialogs;
    testing::startTheGame();
    for (Operation operation : kOperations)
        testing::failNthCall(operation, 1);
    clickAsPlayer(screens::form2().Label2);
    QVERIFY(!onScreen(screens::form1()));
    QVERIFY(!onScreen(screens::form2()));
    QCOMPARE(errorDialogs(dialogs), 0);
    QVERIFY(dialogs.calls.isEmpty());
}

void TestFaults::closeBoxesWaitForTheErrorDialog()
{
    // The real dialogs all the way: a winning turn whose board fails to hide
    // leaves both windows up behind the error dialog. Neither close box may
    // end the game while the error is being told.
    clickAsPlayer(testing::startTheGame().Label1);
    Form1 &board = screens::form1();
    Form2 &title = screens::form2();
    board.Image1->setTop(840.f);
    ScriptedChance chance;
    chance.queueDraw(1);
    testing::failNthCall(Operation::Visible, 1);

    bool windowsStayed = false, errorStayed = false;
    QString errorText;
    testing::whenDialogOpens(
        [&](QWidget *question) {
            QTest::keyClicks(question->findChild<QLineEdit *>(QStringLiteral("reply")), "1");
            QTest::keyClick(question->findChild<QLineEdit *>(QStringLiteral("reply")),
                            Qt::Key_Return);
            testing::whenDialogOpens(
                [&](QWidget *verdict) {
                    verdict->close();
                    testing::whenDialogOpens(
                        [&](QWidget *winner) {
                            winner->close();
                            testing::whenDialogOpens(
                                [&](QWidget *error) {
                                    errorText = qobject_cast<QMessageBox *>(error)->text();
                                    board.close();
                                    title.close();
                                    windowsStayed = board.isVisible() && title.isVisible();
                                    errorStayed = error->isVisible();
                                    error->close();
                                },
                                kErrorCaption);
                        },
                        kWinnerCaption);
                },
                kRightCaption);
        },
        kQuestionCaption);
    clickAsPlayer(board.Command1);

    QCOMPARE(errorText, kErrorPrompt);
    QVERIFY(windowsStayed);
    QVERIFY(errorStayed);
    QVERIFY(board.isVisible() && title.isVisible());
    QCOMPARE(board.Image1->top(), 360.f);
    // With the error closed, a close box ends the game as it always does.
    title.close();
    QVERIFY(!board.isVisible() && !title.isVisible());
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
