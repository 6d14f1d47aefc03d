// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// A player with a keyboard alone, or a screen reader's actions alone: where
// the focus goes, which keys click, and what the reply box takes.
#include "race/question_banks.h"
#include "runtime/dialogs.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/screen_support.h"
#include "tests/test_support.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace testing::captions;
using testing::ScriptedChance;
using testing::ScriptedDialogs;

namespace {

// Bank 1's 56th draw asks its first riddle, bank 2's 37th its fourth.
constexpr int kPlayerOneQuestion = 56;
constexpr int kPlayerTwoQuestion = 37;
// A draw of 0 asks nothing: no question dialog opens, and the turn stays with the player who drew.
constexpr int kNoQuestion = 0;

// The first accepted code of the riddle that the fixed draws bring up: entry 1 for bank 1, entry 4
// for bank 2. The two draw constants and these entry numbers belong together, so a change to one
// needs the other. A null string comes back when the bank has no such entry.
QString rightReply(int bank)
{
    const race::QuestionEntry *entry = race::lookupEntry(bank, bank == 1 ? 1 : 4);
    return entry ? entry->answerCodes.first() : QString();
}

// Serves as the wrong reply to both players' fixed riddles, so neither riddle may list "9" among
// its answer codes.
const QString kWrongReply = QStringLiteral("9");

// Every widget on screen that takes the focus while it lives. (A window that
// has just been hidden may still be told by the window system that it is
// active, and then hands its focus on among its controls off screen, where
// no reader follows it.)
struct FocusTrail
{
    // The slot captures this object's address, so a trail has to stay where it was built and must
    // not be copied. Only focus changes after its construction are recorded.
    FocusTrail()
    {
        connection =
            QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget *, QWidget *now) {
                if (now && now->isVisible())
                    widgets.append(now);
            });
    }
    // The connection has no receiver object that would end it. Left in place, the next focus
    // change after the test would append to a list that is gone.
    ~FocusTrail() { QObject::disconnect(connection); }
    // Guarded pointers, because the trail also records controls of dialogs, which may be destroyed
    // before the list is read. Such an entry then reads as null.
    QList<QPointer<QWidget>> widgets;
    QMetaObject::Connection connection;
};

// Presses a button as a screen reader does: through its accessible action.
void pressThroughAction(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    // A failed check here returns from this helper alone. The test is marked as failed, but its
    // caller runs on.
    QVERIFY(face && face->actionInterface());
    QVERIFY(
        face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Where a dialog's keys go: the control that has its focus once it is on
// screen, or the dialog itself.
QWidget *keysOf(QWidget *dialog)
{
    // A window remembers its focus widget even while it is not active, so this wait does not
    // depend on activation. It runs the event loop for up to two seconds, then falls back to the
    // dialog itself.
    if (!QTest::qWaitFor([dialog] { return dialog->focusWidget() != nullptr; }, 2000))
        return dialog;
    return dialog->focusWidget();
}

} // namespace

class TestKeyboard : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void keysOnAFocusedButton_data();
    void keysOnAFocusedButton();
    void aHeldEnterClicksOnce();
    void focusAfterATurn_data();
    void focusAfterATurn();
    void focusOnReturningToTheBoard();
    void focusAfterTheTease_data();
    void focusAfterTheTease();
    void wholeRaceWithoutAMouse_data();
    void wholeRaceWithoutAMouse();
    void replyBoxKeepsTheInputMethodOut();
    void replyBoxTakesWhatArrives_data();
    void replyBoxTakesWhatArrives();
    void replyKindDecidesTheInputMethod_data();
    void replyKindDecidesTheInputMethod();
};

void TestKeyboard::keysOnAFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Keys and modifiers travel through the table as plain ints and are cast back to their Qt
    // types where the key is clicked.
    QTest::addColumn<int>("modifiers");
    // The caption of the first dialog the key should open. An empty string means that no dialog
    // may open at all.
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Enter on 回答 asks")
        << "Command1" << int(Qt::Key_Return) << int(Qt::NoModifier) << kQuestionCaption;
    // Qt gives the keypad's Enter a key code of its own and marks it with the keypad modifier, so
    // handling the main Enter does not cover it.
    QTest::newRow("the keypad's Enter on 回答 asks")
        << "Command1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << kQuestionCaption;
    QTest::newRow("Space on 回答 asks")
        << "Command1" << int(Qt::Key_Space) << int(Qt::NoModifier) << kQuestionCaption;
    QTest::newRow("Enter on the leave button teases")
        << "Command3" << int(Qt::Key_Return) << int(Qt::NoModifier) << kLeaveCaption;
    QTest::newRow("Shift+Enter does nothing")
        << "Command1" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QString();
    QTest::newRow("Esc does nothing")
        << "Command1" << int(Qt::Key_Escape) << int(Qt::NoModifier) << QString();
    QTest::newRow("a digit does nothing")
        << "Command1" << int(Qt::Key_1) << int(Qt::NoModifier) << QString();
}

void TestKeyboard::keysOnAFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, dialog);
    screens::Form1 &board = testing::enterTheBoard();
    auto *target = board.findChild<QWidget *>(button);
    QVERIFY(target);
    target->setFocus();
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // The draw and the reply are queued for every row, though only the rows that ask use them. In
    // the other rows they stay in the queue.
    chance.queueDraw(kPlayerOneQuestion);
    dialogs.replies << kWrongReply;
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Only the first title counts, since a question answered with the wrong reply can be followed
    // by a verdict.
    QCOMPARE(dialogs.calls.isEmpty() ? QString() : dialogs.calls.first().title, dialog);
}

void TestKeyboard::aHeldEnterClicksOnce()
{
    screens::Form1 &board = testing::enterTheBoard();
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // Two draws are queued so that a second click would show: one click leaves one value, two
    // would leave none. Drawing no question also keeps the turn with player one, so the button is
    // still enabled when the repeat arrives.
    chance.queueDraws({kNoQuestion, kNoQuestion});
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The last argument marks the press as an auto-repeat, as a held key sends it.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                       true);
    // The events are sent by hand because a simulated key click would add a release after each
    // press, and the key would no longer count as held. Each send returns only when its event has
    // been handled.
    QApplication::sendEvent(board.Command1, &first);
    QApplication::sendEvent(board.Command1, &repeated);
    // One click drew once; the repeat drew nothing.
    QCOMPARE(chance.values.size(), qsizetype(1));
}

void TestKeyboard::focusAfterATurn_data()
{
    QTest::addColumn<bool>("playerOne");
    // Where the player's piece stands before the turn; a smaller value is further along. The race
    // runs from 4680 to 360 in nine steps of 480, so 4200 is one step in and 840 is one step short
    // of the win.
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("draw");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("focused");
    QTest::newRow("a right reply: player two's 回答")
        << true << 4680.f << kPlayerOneQuestion << true << "Command2";
    QTest::newRow("a wrong reply: player two's 回答")
        << true << 4680.f << kPlayerOneQuestion << false << "Command2";
    QTest::newRow("no question: player one's 回答 still")
        << true << 4680.f << kNoQuestion << false << "Command1";
    QTest::newRow("player two's turn: player one's 回答")
        << false << 4200.f << kPlayerTwoQuestion << true << "Command1";
    // From 840, one right reply gives 840 - 480 = 360, which wins. The board then gives way to the
    // title, so the focus is looked for in another window.
    QTest::newRow("the win: the title's list")
        << true << 840.f << kPlayerOneQuestion << true << "List1";
}

void TestKeyboard::focusAfterATurn()
{
    QFETCH(bool, playerOne);
    QFETCH(float, top);
    QFETCH(int, draw);
    QFETCH(bool, right);
    QFETCH(QString, focused);
    screens::Form1 &board = testing::enterTheBoard();
    (playerOne ? board.Image1 : board.Image2)->setTop(top);
    // A board just entered has player one to move. Player two's turn is set up by swapping which
    // of the two buttons is enabled.
    if (!playerOne) {
        board.Command1->setEnabled(false);
        board.Command2->setEnabled(true);
    }
    QWidget *own = playerOne ? board.Command1 : board.Command2;
    // The focus is placed before the trail starts, so that the trail holds only what the turn
    // itself causes.
    own->setFocus();
    QCOMPARE(QApplication::focusWidget(), own);

    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(draw);
    dialogs.replies << (right ? rightReply(playerOne ? 1 : 2) : kWrongReply);
    FocusTrail trail;
    QTest::keyClick(own, Qt::Key_Return);

    // The control is searched for in the window that should be in front after the turn: the title
    // after a win, the board otherwise.
    QWidget *window = focused == QLatin1String("List1") ? static_cast<QWidget *>(&screens::form2())
                                                        : static_cast<QWidget *>(&board);
    QWidget *expected = window->findChild<QWidget *>(focused);
    QVERIFY(expected);
    // Retried, because the focus may settle only after further events have been handled.
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QVERIFY(QApplication::activeWindow() == window);
    // The final focus alone would not reveal a short stop on the leave button on the way there, so
    // every recorded step is checked.
    for (const QPointer<QWidget> &widget : std::as_const(trail.widgets))
        QVERIFY2(widget != board.Command3, "the leave button took the focus by itself");
}

void TestKeyboard::focusOnReturningToTheBoard()
{
    screens::Form1 &board = testing::enterTheBoard();
    // One step short of the finish, so a single right reply wins and hides the board.
    board.Image1->setTop(840.f);
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(kPlayerOneQuestion);
    dialogs.replies << rightReply(1);
    QTest::keyClick(board.Command1, Qt::Key_Return);
    QVERIFY(!board.isVisible());

    QTest::mouseClick(screens::form2().Label1, Qt::LeftButton);
    QApplication::setActiveWindow(&board);
    // The winning reply had passed the turn to player two, and that turn still holds when the
    // board comes back. The focus therefore belongs on player two's button, not on player one's.
    QTRY_COMPARE(QApplication::focusWidget(), board.Command2.data());
}

void TestKeyboard::focusAfterTheTease_data()
{
    QTest::addColumn<bool>("playerOnesTurn");
    QTest::addColumn<QString>("focused");
    QTest::newRow("player one's turn: back on player one's 回答") << true << "Command1";
    QTest::newRow("player two's turn: back on player two's 回答") << false << "Command2";
}

// The leave button, reached with Tab, teases; then the keyboard is back on
// the enabled 回答, so that the next Enter answers instead of teasing again.
void TestKeyboard::focusAfterTheTease()
{
    QFETCH(bool, playerOnesTurn);
    QFETCH(QString, focused);
    screens::Form1 &board = testing::enterTheBoard();
    QApplication::setActiveWindow(&board);
    if (!playerOnesTurn) {
        board.Command1->setEnabled(false);
        board.Command2->setEnabled(true);
    }
    board.Command3->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), board.Command3.data());
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // This draw is meant for the second Enter, as the tease takes none. It asks no question, so
    // the dialog count stays at one while the emptied queue proves that the button was clicked.
    chance.queueDraw(kNoQuestion);
    QTest::keyClick(board.Command3, Qt::Key_Return);
    QCOMPARE(dialogs.calls.size(), qsizetype(1));
    QCOMPARE(dialogs.calls.first().title, kLeaveCaption);
    QWidget *expected = board.findChild<QWidget *>(focused);
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    // The next Enter answers: it draws, and teases no more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialogs.calls.size(), qsizetype(1));
    QVERIFY(chance.values.isEmpty());
}

void TestKeyboard::wholeRaceWithoutAMouse_data()
{
    QTest::addColumn<bool>("throughActions");
    QTest::newRow("with the keys") << false;
    QTest::newRow("with a screen reader's actions") << true;
}

// A whole race on the real dialogs: player one answers right nine times,
// player two always wrong, and one click asks nothing. Every key goes where
// the focus is; no control is ever pointed at.
void TestKeyboard::wholeRaceWithoutAMouse()
{
    QFETCH(bool, throughActions);
    screens::Form2 &title = testing::startTheGame();
    // The title is left through its accessible action in both rows; they differ only in how the
    // board and the message boxes are pressed.
    pressThroughAction(title.Label1);
    screens::Form1 &board = screens::form1();
    QTRY_VERIFY(board.isVisible());
    QApplication::setActiveWindow(&board);

    // Only the draws are scripted here. No scripted dialogs are set up, so real ones open and have
    // to be answered by handlers.
    ScriptedChance chance;
    FocusTrail trail;
    const auto press = [throughActions](QWidget *widget) {
        if (throughActions)
            pressThroughAction(widget);
        else
            QTest::keyClick(widget, Qt::Key_Return);
    };
    // One turn: the focused 回答 pressed, the reply typed, the verdict closed.
    const auto turn = [&](int draw, const QString &reply, const QString &verdict) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        chance.queueDraw(draw);
        // A null reply announces a turn without a question. No verdict will come then, so it
        // counts as told from the start.
        bool told = reply.isNull();
        if (!reply.isNull()) {
            // The handler has to be in place before the button is pressed: a key press does not
            // return until the modal question has been closed, so nothing after it could answer.
            testing::whenDialogOpens(
                [&, reply, verdict](QWidget *question) {
                    // The dialog's focus, where its keys go once it is active.
                    QWidget *box = keysOf(question);
                    // Typing into anything but the reply box would leave the question open and the
                    // test stuck inside it, so the dialogs are closed before the failure is
                    // reported.
                    if (!qobject_cast<QLineEdit *>(box)) {
                        testing::closeOpenDialogs();
                        QFAIL("the reply box has not the focus");
                    }
                    // Set before the reply is entered, because the verdict follows as soon as the
                    // question closes.
                    testing::whenDialogOpens(
                        [&, press](QWidget *verdictBox) {
                            told = true;
                            press(keysOf(verdictBox));
                        },
                        verdict);
                    QTest::keyClicks(box, reply);
                    QTest::keyClick(box, Qt::Key_Return);
                },
                kQuestionCaption);
        }
        press(focus);
        // A pressed action clicks a moment later: the turn has begun once
        // it has drawn.
        QTRY_VERIFY(chance.values.isEmpty());
        QTRY_VERIFY(told);
        // Being told is not the end of the turn, as the flag is set before the verdict is pressed.
        // The turn is over once no modal dialog is left.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The window system gives the window under a closed dialog its
        // activation back; the offscreen platform leaves that to the test.
        if (board.isVisible())
            QApplication::setActiveWindow(&board);
    };

    const QString right = rightReply(1);
    // Player one answers nine times but player two only eight, since the ninth right reply ends
    // the race before player two's turn.
    for (int round = 1; round <= 9; ++round) {
        QTRY_COMPARE(QApplication::focusWidget(), board.Command1.data());
        if (round == 4) {
            turn(kNoQuestion, QString(), QString());
            // A failed check inside the lambda leaves only the lambda, so the test has to look for
            // the failure itself and stop here.
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE(QApplication::focusWidget(), board.Command1.data());
        }
        // The winner's dialog opens during the ninth turn, so its handler is registered before
        // that turn starts.
        if (round == 9)
            testing::whenDialogOpens([&](QWidget *winner) { press(keysOf(winner)); },
                                     kWinnerCaption);
        turn(kPlayerOneQuestion, right, kRightCaption);
        if (QTest::currentTestFailed())
            return;
        if (round == 9)
            break;
        QTRY_COMPARE(QApplication::focusWidget(), board.Command2.data());
        turn(kPlayerTwoQuestion, kWrongReply, kWrongCaption);
        if (QTest::currentTestFailed())
            return;
    }
    QTRY_VERIFY(title.isVisible());
    QVERIFY(!board.isVisible());
    // Nine right replies at 480 each: 4680 - 9 × 480 = 360. Player two's wrong replies moved
    // nothing, so that piece is still at 4680.
    QCOMPARE(board.Image1->top(), 360.f);
    QCOMPARE(board.Image2->top(), 4680.f);
    QTRY_COMPARE(QApplication::focusWidget(), title.List1.data());
    for (const QPointer<QWidget> &widget : std::as_const(trail.widgets))
        QVERIFY2(widget != board.Command3, "the leave button took the focus by itself");
}

void TestKeyboard::replyBoxKeepsTheInputMethodOut()
{
    // The handler only records what it sees, and the checks follow once the dialog has closed. A
    // check that failed inside the handler would not stop the test.
    bool asked = false;
    QVariant enabled;
    Qt::InputMethodHints hints;
    bool focused = false;
    testing::whenDialogOpens(
        [&](QWidget *dialog) {
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
            QVERIFY(box);
            // Active, as the window system makes a dialog that opens.
            dialog->activateWindow();
            // Both are needed: the box must have the focus within its dialog, and it must be the
            // application's focus object, since that is where the input method's queries go.
            focused = keysOf(dialog) == box &&
                      QTest::qWaitFor([box] { return QGuiApplication::focusObject() == box; });
            // What every platform's input method asks of the focus.
            enabled = QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant());
            hints = Qt::InputMethodHints(
                QInputMethod::queryFocusObject(Qt::ImHints, QVariant()).toInt());
            asked = true;
            // Closes the dialog so that the call below can return. Everything asked of the box has
            // to be read before this.
            QTest::keyClick(box, Qt::Key_Escape);
        },
        kQuestionCaption);
    rt::inputBox(QStringLiteral("一加一等於多少？"), kQuestionCaption, testing::kDefaultReply);
    QVERIFY(asked);
    QVERIFY(focused);
    // Checked first, because an invalid answer also converts to false and would let the next
    // comparison pass without the box having answered.
    QVERIFY(enabled.isValid());
    QCOMPARE(enabled.toBool(), false);
    QVERIFY(hints.testFlag(Qt::ImhDigitsOnly));
    QVERIFY(hints.testFlag(Qt::ImhPreferNumbers));
}

void TestKeyboard::replyBoxTakesWhatArrives_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    // What the box hands back, character for character. Whether the riddle accepts it is a
    // separate column, because the box lets through replies that the riddle then refuses.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("right");
    QTest::newRow("a typed digit") << "1"
                                   << ""
                                   << "1" << true;
    QTest::newRow("a pasted digit") << ""
                                    << "1"
                                    << "1" << true;
    QTest::newRow("a pasted full-width digit stays full-width")
        << "" << QStringLiteral("１") << QStringLiteral("１") << false;
    QTest::newRow("a pasted digit with a blank keeps the blank") << ""
                                                                 << " 1"
                                                                 << " 1" << false;
    QTest::newRow("typed letters stay letters") << "a"
                                                << ""
                                                << "a" << false;
}

void TestKeyboard::replyBoxTakesWhatArrives()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, reply);
    QFETCH(bool, right);
    // Bank 1's first riddle: its one answer code is "1".
    const race::QuestionEntry *entry = race::lookupEntry(1, 1);
    QVERIFY(entry);
    // Guards the table's own assumption: if the riddle's codes changed, the rows that expect "1"
    // to be right would no longer mean anything.
    QCOMPARE(entry->answerCodes, QStringList{QStringLiteral("1")});
    testing::whenDialogOpens(
        [&](QWidget *dialog) {
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
            QVERIFY(box);
            // The box opens with a default reply. Selecting it makes the typed or pasted text
            // replace it instead of joining it.
            box->selectAll();
            if (!typed.isEmpty())
                QTest::keyClicks(box, typed);
            if (!pasted.isEmpty()) {
                QGuiApplication::clipboard()->setText(pasted);
                // Pasting goes through the keyboard shortcut, so it takes the same way into the
                // box as a player's own paste.
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            }
            QTest::keyClick(box, Qt::Key_Return);
        },
        kQuestionCaption);
    const QString got =
        rt::inputBox(QStringLiteral("哪一個？"), kQuestionCaption, testing::kDefaultReply);
    QCOMPARE(got, reply);
    // The full-width digit and the digit with a blank come back unchanged and are refused here, so
    // the riddle does not normalise a reply either.
    QCOMPARE(entry->accepts(got), right);
}

void TestKeyboard::replyKindDecidesTheInputMethod_data()
{
    // Whether the kind is given, and which.
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("text");
    QTest::newRow("no kind given: digits") << false << false;
    QTest::newRow("digits") << true << false;
    QTest::newRow("text") << true << true;
}

void TestKeyboard::replyKindDecidesTheInputMethod()
{
    QFETCH(bool, given);
    QFETCH(bool, text);
    QVariant enabled;
    Qt::InputMethodHints hints;
    bool focused = false;
    testing::whenDialogOpens(
        [&](QWidget *dialog) {
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
            QVERIFY(box);
            dialog->activateWindow();
            focused = QTest::qWaitFor([box] { return QGuiApplication::focusObject() == box; });
            enabled = QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant());
            hints = Qt::InputMethodHints(
                QInputMethod::queryFocusObject(Qt::ImHints, QVariant()).toInt());
            // What an input method commits once the player has composed it.
            QInputMethodEvent composed;
            // The text is sent straight to the box, whether or not the box allows an input method.
            // That way the digits rows also show that the box does not filter what arrives.
            composed.setCommitString(QStringLiteral("玉山"));
            QCoreApplication::sendEvent(box, &composed);
            QTest::keyClick(box, Qt::Key_Return);
        },
        kQuestionCaption);
    const QString prompt = QStringLiteral("臺灣最高的山？");
    // The kind is left out of the call in one row, rather than passed as digits, so that the
    // default argument itself is tested. That row must give the same results as the explicit
    // digits row.
    const QString reply = given ? rt::inputBox(prompt, kQuestionCaption, testing::kDefaultReply,
                                               text ? rt::ReplyKind::Text : rt::ReplyKind::Digits)
                                : rt::inputBox(prompt, kQuestionCaption, testing::kDefaultReply);
    QVERIFY(focused);
    QVERIFY(enabled.isValid());
    // The input method and the three hints below move in opposite directions: text gives true with
    // the hints off, digits gives false with the hints on.
    QCOMPARE(enabled.toBool(), text);
    QCOMPARE(hints.testFlag(Qt::ImhDigitsOnly), !text);
    QCOMPARE(hints.testFlag(Qt::ImhPreferNumbers), !text);
    QCOMPARE(hints.testFlag(Qt::ImhNoPredictiveText), !text);
    // Never a change of case: a reply is judged as typed.
    QVERIFY(hints.testFlag(Qt::ImhNoAutoUppercase));
    // Whatever arrives stays: the composed text is the reply either way.
    QCOMPARE(reply, QStringLiteral("玉山"));
}

// Creates the QApplication that the widgets need and that the focus trail connects to, then runs
// every test slot, once per row where there is a table.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
