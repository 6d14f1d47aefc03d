// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// What a screen reader meets: every control of both windows and of the
// dialogs has a name, and a token's description follows its climbs.
#include "race/question_banks.h"
#include "runtime/application.h"
#include "runtime/dialogs.h"
#include "runtime/reply_box.h"
#include "screens/board.h"
#include "screens/board_voice.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/screen_support.h"
#include "tests/test_support.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>

using testing::ScriptedChance;
using testing::ScriptedDialogs;

namespace {

// The interface belongs to Qt's accessibility cache, so callers keep the bare pointer and do not
// delete it. A null object gives a null interface, which is why tests that look a control up by
// name verify it before they ask here.
QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The sentence that a token and its answer button carry for zero to nine rungs: climbed(4) gives
// 已爬升 4 格，共 9 格. Past the top the wording changes, so rows for ten rungs and more spell their text
// out.
QString climbed(int rungs)
{
    return QStringLiteral("已爬升 %1 格，共 9 格").arg(rungs);
}

// Every interface below the given one, depth first.
void collect(QAccessibleInterface *parent, QList<QAccessibleInterface *> &into)
{
    // A child is appended before its own descendants, and the starting interface is left out. The
    // list is not cleared first, so a caller passes an empty one to get the tree of one window
    // alone.
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        // An index may yield no interface, and the recursion would then call childCount on a null
        // pointer.
        if (!child)
            continue;
        into.append(child);
        collect(child, into);
    }
}

} // namespace

// The tests read back what QAccessible reports after a window opens, a token moves or a turn is
// played. Heights are set through a token's Top: the foot is 4680, a rung is 480 and the goal is
// 360, so a Top of 2760 is (4680 - 2760) / 480 = 4 rungs up. Where a turn is played, the scripted
// dialogs and draws must be in place before the click, because the whole turn runs inside it.
class TestAccessibility : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAreNamed_data();
    void controlsAreNamed();
    void nothingOnScreenIsNameless();
    void tokenDescriptionFollowsTheClimbs_data();
    void tokenDescriptionFollowsTheClimbs();
    void descriptionOfAnyPlace_data();
    void descriptionOfAnyPlace();
    void dialogsAreNamed();
    void defaultReplyIsSaidOnce();
    void labelsArePressedLikeClicks_data();
    void labelsArePressedLikeClicks();
    void answerButtonsFollowTheirTokens();
    void newsOfATurn_data();
    void newsOfATurn();
    void newsOnComingBackToTheBoard();
};

void TestAccessibility::controlsAreNamed_data()
{
    // A row names the window and the object to find in it, then what a reader is told there. Roles
    // are kept as int, so a mismatch prints two numbers. The answer buttons are spoken with their
    // player, since both show the same text.
    QTest::addColumn<bool>("onBoard");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("description");
    QTest::newRow("player one's token")
        << true << "Image1" << int(QAccessible::Graphic) << "玩家一" << climbed(0);
    QTest::newRow("player two's token")
        << true << "Image2" << int(QAccessible::Graphic) << "玩家二" << climbed(0);
    QTest::newRow("player one's answer button")
        << true << "Command1" << int(QAccessible::Button) << "玩家一回答" << climbed(0);
    QTest::newRow("player two's answer button")
        << true << "Command2" << int(QAccessible::Button) << "玩家二回答" << climbed(0);
    QTest::newRow("the leave button")
        << true << "Command3" << int(QAccessible::Button) << "點此離開"
        << "";
    QTest::newRow("the board window")
        << true << "Form1" << int(QAccessible::Window) << testing::kBoardCaption << "";
    QTest::newRow("the board's news")
        << true << "boardNews" << int(QAccessible::Notification)
        << QStringLiteral("輪到玩家一答題，玩家一 0 格、玩家二 0 格") << "";
    QTest::newRow("the list") << false << "List1" << int(QAccessible::List) << "遊戲說明"
                              << "";
    QTest::newRow("the enter label: a button that says how to press it")
        << false << "Label1" << int(QAccessible::Button) << "進入遊戲"
        << QStringLiteral("按 Enter 鍵或空白鍵進入遊戲");
    QTest::newRow("the leave label: a button that says how to press it")
        << false << "Label2" << int(QAccessible::Button) << "離開遊戲"
        << QStringLiteral("按 Enter 鍵或空白鍵離開遊戲");
    QTest::newRow("the title window")
        << false << "Form2" << int(QAccessible::Window) << testing::kTitleCaption << "";
}

void TestAccessibility::controlsAreNamed()
{
    QFETCH(bool, onBoard);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, spoken);
    QFETCH(QString, description);

    // The two helpers return different window classes. Casting both to a QWidget pointer gives the
    // conditional one common type, and only the chosen helper runs.
    QWidget *window = onBoard ? static_cast<QWidget *>(&testing::enterTheBoard())
                              : static_cast<QWidget *>(&testing::startTheGame());
    // findChild searches descendants only, so the rows for Form1 and Form2 would find nothing
    // without the comparison with the window's own name.
    QWidget *control = window->objectName() == name ? window : window->findChild<QWidget *>(name);
    QVERIFY(control);
    QAccessibleInterface *face = accessibleOf(control);
    QVERIFY(face && face->isValid());
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), spoken);
    QCOMPARE(face->text(QAccessible::Description), description);
    // A window is not its own parent, so this is checked for the other controls alone. Their
    // accessible parent must be the window itself, with no container in between.
    if (control != window)
        QCOMPARE(face->parent()->object(), window);
}

void TestAccessibility::nothingOnScreenIsNameless()
{
    testing::enterTheBoard();
    // Entering the board hides the title screen. It is shown again beside the board, because the
    // loop passes over whatever reports itself invisible and would otherwise test nothing of that
    // window.
    screens::form2().showModeless();
    for (QWidget *window :
         {static_cast<QWidget *>(&screens::form1()), static_cast<QWidget *>(&screens::form2())}) {
        QList<QAccessibleInterface *> met;
        collect(accessibleOf(window), met);
        // The board's five controls; the title screen's two labels, the list
        // and its thirteen lines.
        QVERIFY2(met.size() >= 5, qPrintable(window->objectName()));
        for (QAccessibleInterface *face : met) {
            if (face->state().invisible)
                continue;
            // An interface may stand for an item that has no QObject, such as a line of the list,
            // so the failure text tests object() before it asks for a name.
            QVERIFY2(
                !face->text(QAccessible::Name).isEmpty(),
                qPrintable(QStringLiteral("%1: a nameless %2 (%3)")
                               .arg(window->objectName())
                               .arg(int(face->role()))
                               .arg(face->object() ? face->object()->objectName() : QString())));
        }
    }
    // The rules and the credits: thirteen lines, each one a child.
    QCOMPARE(accessibleOf(screens::form2().List1)->childCount(), 13);
}

void TestAccessibility::tokenDescriptionFollowsTheClimbs_data()
{
    // Each row starts at the height that its first text describes: 4200 is one rung up, 2760 four
    // and 840 eight. A right reply takes 480 off the Top, so 840 becomes 360 and eight rungs
    // become nine.
    QTest::addColumn<bool>("playerOne");
    QTest::addColumn<float>("startTop");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("player one's first right reply")
        << true << 4680.f << true << climbed(0) << climbed(1);
    QTest::newRow("player one's wrong reply stays put")
        << true << 4200.f << false << climbed(1) << climbed(1);
    QTest::newRow("player two's right reply")
        << false << 2760.f << true << climbed(4) << climbed(5);
    QTest::newRow("the last climb reaches the top")
        << true << 840.f << true << climbed(8) << climbed(9);
}

void TestAccessibility::tokenDescriptionFollowsTheClimbs()
{
    QFETCH(bool, playerOne);
    QFETCH(float, startTop);
    QFETCH(bool, right);
    QFETCH(QString, before);
    QFETCH(QString, after);

    screens::Form1 &board = testing::enterTheBoard();
    rt::Image *token = playerOne ? board.Image1 : board.Image2;
    rt::Image *other = playerOne ? board.Image2 : board.Image1;
    // The description is compared right after this, before a turn is played: it must follow the
    // height itself and not a count of right replies.
    token->setTop(startTop);
    QCOMPARE(accessibleOf(token)->text(QAccessible::Description), before);
    // A fresh board gives the turn to player one. The buttons are swapped by hand so that the
    // later click lands on an enabled Command2, since a disabled button ignores clicks.
    if (!playerOne) {
        board.Command1->setEnabled(false);
        board.Command2->setEnabled(true);
    }

    // Bank 1's 56th draw is its first riddle, bank 2's 37th its fourth.
    const int bank = playerOne ? 1 : 2;
    const race::QuestionEntry *entry = race::lookupEntry(bank, playerOne ? 1 : 4);
    QVERIFY(entry);
    const QString wrong = QStringLiteral("9");
    // If the bank ever took this reply, the test would stop here and not at a puzzling description
    // after the turn.
    QVERIFY(!entry->answerCodes.contains(wrong));
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // The remainder picks the riddle: 56 % 55 is 1 and 37 % 33 is 4, the same numbers that
    // lookupEntry was given.
    chance.queueDraw(playerOne ? 56 : 37);
    dialogs.replies << (right ? entry->answerCodes.first() : wrong);
    // The reader hears the new place before the verdict is told.
    QString describedAtVerdict;
    // isNull holds until the first assignment, so only the first message is recorded. The row that
    // reaches the top opens a second message for the winner, which must not overwrite what was
    // described at the verdict.
    dialogs.onDialog = [&](const testing::DialogCall &call) {
        if (call.kind == testing::DialogCall::Message && describedAtVerdict.isNull())
            describedAtVerdict = accessibleOf(token)->text(QAccessible::Description);
    };
    QTest::mouseClick(playerOne ? board.Command1 : board.Command2, Qt::LeftButton);

    QCOMPARE(accessibleOf(token)->text(QAccessible::Description), after);
    QCOMPARE(describedAtVerdict, after);
    QCOMPARE(accessibleOf(other)->text(QAccessible::Description), climbed(0));
}

void TestAccessibility::descriptionOfAnyPlace_data()
{
    // The count is (4680 - top) / 480, held at zero from below: 3240 gives 3, 4440 gives 0.5 and
    // is told as 0, and 5160 gives -1 and is told as 0 too.
    QTest::addColumn<float>("top");
    QTest::addColumn<QString>("description");
    QTest::newRow("at the foot") << 4680.f << climbed(0);
    QTest::newRow("three rungs up") << 3240.f << climbed(3);
    QTest::newRow("at the top") << 360.f << climbed(9);
    QTest::newRow("half-way to the first rung") << 4440.f << climbed(0);
    QTest::newRow("below the foot") << 5160.f << climbed(0);
    // (4680 + 120) / 480 is 10, one more than the nine rungs, so the text names the excess as
    // well.
    QTest::newRow("one rung past the top")
        << -120.f << QStringLiteral("已爬升 10 格，超過頂端 1 格");
    QTest::newRow("two rungs past the top")
        << -600.f << QStringLiteral("已爬升 11 格，超過頂端 2 格");
    // The quotient, about 2e27, fits no int. The count stops at 1000000000, and the excess is that
    // number less nine.
    QTest::newRow("out of sight far above")
        << -1.0e30f << QStringLiteral("已爬升 1000000000 格，超過頂端 999999991 格");
    QTest::newRow("a place that is not a number")
        << std::numeric_limits<float>::quiet_NaN() << "位置不明";
}

void TestAccessibility::descriptionOfAnyPlace()
{
    QFETCH(float, top);
    QFETCH(QString, description);
    screens::Form1 &board = testing::enterTheBoard();
    board.Image2->setTop(top);
    QCOMPARE(accessibleOf(board.Image2)->text(QAccessible::Description), description);
    QCOMPARE(accessibleOf(board.Image2)->text(QAccessible::Name), QStringLiteral("玩家二"));
}

void TestAccessibility::dialogsAreNamed()
{
    // The real dialogs, as the player meets them.
    QString replyName;
    // Kept as text so that it stays empty, unlike the number of a role, if the queued check did
    // not get as far as the reply box.
    QString replyRole;
    QString messageText;
    // inputBox blocks until its dialog closes, so the check is queued first and runs from the
    // dialog's event loop. The locals it captures by reference are still alive then, and the
    // Escape at its end lets inputBox return.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        auto *reply = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
        QVERIFY(reply);
        replyName = accessibleOf(reply)->text(QAccessible::Name);
        replyRole = QString::number(int(accessibleOf(reply)->role()));
        QTest::keyClick(reply, Qt::Key_Escape);
    });
    rt::inputBox(QStringLiteral("哪一個數字最懶惰？") + QChar(11) + QChar(13) +
                     QStringLiteral("(1)一(2)五"),
                 testing::kQuestionCaption, QString());
    // The prompt breaks its line with the characters 11 and 13. The spoken name must hold one
    // newline in their place.
    QCOMPARE(replyName, QStringLiteral("哪一個數字最懶惰？\n(1)一(2)五"));
    QCOMPARE(replyRole, QString::number(int(QAccessible::EditableText)));

    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QList<QAccessibleInterface *> met;
        collect(accessibleOf(box), met);
        // Static texts are joined as they are met, so a second text anywhere in the box would
        // spoil the comparison with 玩家一. The buttons need some name, but its wording is left open.
        for (QAccessibleInterface *face : met) {
            if (face->role() == QAccessible::StaticText)
                messageText += face->text(QAccessible::Name);
            if (face->role() == QAccessible::Button)
                QVERIFY(!face->text(QAccessible::Name).isEmpty());
        }
        box->accept();
    });
    rt::msgBox(QStringLiteral("玩家一"), 0, testing::kWinnerCaption);
    QCOMPARE(messageText, QStringLiteral("玩家一"));
}

void TestAccessibility::defaultReplyIsSaidOnce()
{
    // The line edit tells a screen reader of a change of its selection
    // where it signals the change. The default text is selected before the
    // box is on screen without a word: the reader hears it once, selected,
    // as the box takes the focus, not once more before the dialog.
    rt::ReplyBox box(testing::kDefaultReply, rt::ReplyKind::Digits, nullptr);
    // The spy is attached after construction and before the selection, so what the constructor
    // signals is not counted.
    QSignalSpy selections(&box, &QLineEdit::selectionChanged);
    box.selectDefaultText();
    QCOMPARE(box.selectedText(), testing::kDefaultReply);
    QCOMPARE(selections.count(), 0);
    // Later changes are told as ever: the player's own selection is news.
    box.deselect();
    QCOMPARE(selections.count(), 1);

    // The question's box, on screen and focused, holds its default text
    // selected, so that a typed reply replaces it.
    QString selected;
    bool focused = false;
    testing::whenDialogOpens(
        [&](QWidget *dialog) {
            auto *reply = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
            QVERIFY(reply);
            // hasFocus is true only in the active window, so the dialog is activated and events
            // are processed for up to two seconds. The selection is read after that, as it stands
            // when a player starts to type.
            dialog->activateWindow();
            focused = QTest::qWaitFor([reply] { return reply->hasFocus(); }, 2000);
            selected = reply->selectedText();
            QTest::keyClick(reply, Qt::Key_Escape);
        },
        testing::kQuestionCaption);
    rt::inputBox(QStringLiteral("一加一等於多少？"), testing::kQuestionCaption,
                 testing::kDefaultReply);
    QVERIFY(focused);
    QCOMPARE(selected, testing::kDefaultReply);
}

void TestAccessibility::labelsArePressedLikeClicks_data()
{
    QTest::addColumn<QString>("label");
    // The last two columns are the windows' visibility afterwards. Entering swaps the title for
    // the board; leaving hides both.
    QTest::addColumn<bool>("titleAfter");
    QTest::addColumn<bool>("boardAfter");
    QTest::newRow("進入遊戲 enters the board") << "Label1" << false << true;
    QTest::newRow("離開遊戲 ends the program") << "Label2" << false << false;
}

void TestAccessibility::labelsArePressedLikeClicks()
{
    QFETCH(QString, label);
    QFETCH(bool, titleAfter);
    QFETCH(bool, boardAfter);
    screens::Form2 &title = testing::startTheGame();
    auto *control = title.findChild<rt::Label *>(label);
    QVERIFY(control);
    QAccessibleInterface *face = accessibleOf(control);
    QVERIFY(face);
    // Focus from the keyboard alone, no access key, and an action to press.
    QCOMPARE(control->focusPolicy(), Qt::TabFocus);
    QVERIFY(face->state().focusable);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QVERIFY(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());

    ScriptedDialogs dialogs;
    // The focus is put on the label first, so that the later check that the label has lost it says
    // something about the press.
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press may take effect only after doAction has returned. One QTRY_VERIFY holds both
    // conditions, so it processes events until the two windows are right at the same moment.
    QTRY_VERIFY(screens::form1().isVisible() == boardAfter && title.isVisible() == titleAfter);
    QVERIFY(!control->hasFocus());
    QVERIFY(dialogs.calls.isEmpty());
}

void TestAccessibility::answerButtonsFollowTheirTokens()
{
    screens::Form1 &board = testing::enterTheBoard();
    // Only player two's token moves, and no turn is played. Command2 must tell four rungs at once
    // while Command1 stays at zero, which shows that each button reads its own token.
    board.Image2->setTop(2760.f);
    QCOMPARE(accessibleOf(board.Command2)->text(QAccessible::Description), climbed(4));
    QCOMPARE(accessibleOf(board.Command1)->text(QAccessible::Description), climbed(0));
    // The visible text stays the same on both.
    QCOMPARE(board.Command1->text(), QStringLiteral("回答"));
    QCOMPARE(board.Command2->text(), QStringLiteral("回答"));
}

void TestAccessibility::newsOfATurn_data()
{
    // The last column is everything the note tells, in order. Draw 56 asks player one's riddle 1
    // and draw 37 player two's riddle 4; draws 0 and 66 leave no remainder and ask nothing.
    QTest::addColumn<bool>("playerOne");
    QTest::addColumn<float>("startTop");
    QTest::addColumn<float>("otherTop");
    QTest::addColumn<int>("draw");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("a right reply: the climb, then the turn with both heights")
        << true << 4680.f << 4680.f << 56 << true
        << QStringList{QStringLiteral("玩家一，") + climbed(1),
                       QStringLiteral("輪到玩家二答題，玩家一 1 格、玩家二 0 格")};
    QTest::newRow("a wrong reply: the turn with both heights")
        << true << 3240.f << 2280.f << 56 << false
        << QStringList{QStringLiteral("輪到玩家二答題，玩家一 3 格、玩家二 5 格")};
    // The climb goes from 360 to -120, and a token past the goal does not win, so the turn passes
    // as after any other reply.
    QTest::newRow("player two climbs past the top")
        << false << 360.f << 4200.f << 37 << true
        << QStringList{QStringLiteral("玩家二，已爬升 10 格，超過頂端 1 格"),
                       QStringLiteral("輪到玩家一答題，玩家一 1 格、玩家二 10 格")};
    // The wrong reply leaves player two's token where it is, so the odd height concerns the
    // wording of the news and no climb.
    QTest::newRow("a height that is not a number is told as unknown")
        << false << 4680.f << std::numeric_limits<float>::quiet_NaN() << 37 << false
        << QStringList{QStringLiteral("輪到玩家一答題，玩家一位置不明、玩家二 0 格")};
    QTest::newRow("player one's winning reply: the winner, no turn")
        << true << 840.f << 1320.f << 56 << true
        << QStringList{QStringLiteral("玩家一，") + climbed(9),
                       QStringLiteral("玩家一到達頂端，獲勝")};
    QTest::newRow("player two's winning reply: the winner, no turn")
        << false << 840.f << 4680.f << 37 << true
        << QStringList{QStringLiteral("玩家二，") + climbed(9),
                       QStringLiteral("玩家二到達頂端，獲勝")};
    // The win test looks at the height alone: the reply is wrong, but the token still stands on
    // 360.
    QTest::newRow("a wrong reply on the goal wins again: the winner")
        << true << 360.f << 4680.f << 56 << false
        << QStringList{QStringLiteral("玩家一到達頂端，獲勝")};
    QTest::newRow("no question for player one")
        << true << 4680.f << 4680.f << 0 << false
        << QStringList{QStringLiteral("這次沒有題目，仍然輪到玩家一答題")};
    QTest::newRow("no question for player two")
        << false << 4200.f << 4680.f << 66 << false
        << QStringList{QStringLiteral("這次沒有題目，仍然輪到玩家二答題")};
}

void TestAccessibility::newsOfATurn()
{
    QFETCH(bool, playerOne);
    QFETCH(float, startTop);
    QFETCH(float, otherTop);
    QFETCH(int, draw);
    QFETCH(bool, right);
    QFETCH(QStringList, heard);
    screens::Form1 &board = testing::enterTheBoard();
    (playerOne ? board.Image1 : board.Image2)->setTop(startTop);
    (playerOne ? board.Image2 : board.Image1)->setTop(otherTop);
    if (!playerOne) {
        board.Command1->setEnabled(false);
        board.Command2->setEnabled(true);
    }
    // A widget holds the focus only in an active window. The button of the player on turn takes it
    // first, so that passing the turn has a focus to move.
    QApplication::setActiveWindow(&board);
    QWidget *own = playerOne ? board.Command1 : board.Command2;
    QWidget *other = playerOne ? board.Command2 : board.Command1;
    own->setFocus();
    const race::QuestionEntry *entry = race::lookupEntry(playerOne ? 1 : 2, playerOne ? 1 : 4);
    QVERIFY(entry);
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(draw);
    dialogs.replies << (right ? entry->answerCodes.first() : QStringLiteral("9"));
    auto *note = board.findChild<screens::BoardNews *>(QStringLiteral("boardNews"));
    QVERIFY(note);
    // The offscreen platform has no bridge to a screen reader: what the note
    // tells it is taken where the bridge's events start, in one line with the
    // moves of the focus.
    QStringList told;
    QObject::connect(note, &screens::BoardNews::told, note,
                     [&told](const QString &news) { told.append(news); });
    bool focusAfterNews = false;
    // This connection has no context object and its lambda refers to locals, so it is cut by hand
    // after the click. The flag is set anew whenever the other button gains the focus and so tells
    // of the last time.
    const QMetaObject::Connection focusWatch =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget *, QWidget *now) {
            if (now == other)
                focusAfterNews = !told.isEmpty() && told.last() == heard.last();
        });
    QTest::mouseClick(own, Qt::LeftButton);
    QObject::disconnect(focusWatch);
    QCOMPARE(told, heard);
    QCOMPARE(accessibleOf(note)->text(QAccessible::Name), heard.last());
    // A win hides the board and the note with it, though the note's name can still be read.
    const bool won = heard.last().endsWith(QStringLiteral("獲勝"));
    QCOMPARE(note->isVisible(), !won);
    // The turn's news comes before the focus reaches the button that takes
    // the turn.
    if (heard.last().startsWith(QStringLiteral("輪到")))
        QVERIFY(focusAfterNews);
}

void TestAccessibility::newsOnComingBackToTheBoard()
{
    // Player one wins; entered again, the board's note names the turn as it
    // stands, not the win of before.
    screens::Form1 &board = testing::enterTheBoard();
    // From 840 the right reply lands on 360 and wins, while 3240 keeps player two at three rungs.
    board.Image1->setTop(840.f);
    board.Image2->setTop(3240.f);
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(56);
    dialogs.replies << race::lookupEntry(1, 1)->answerCodes.first();
    QTest::mouseClick(board.Command1, Qt::LeftButton);
    QVERIFY(!board.isVisible());
    auto *note = board.findChild<screens::BoardNews *>(QStringLiteral("boardNews"));
    QVERIFY(note);
    QCOMPARE(accessibleOf(note)->text(QAccessible::Name), QStringLiteral("玩家一到達頂端，獲勝"));

    // Entering again does not reset the race: the tokens keep nine and three rungs, and the turn
    // is player two's, because it had passed before the winner was told.
    QTest::mouseClick(screens::form2().Label1, Qt::LeftButton);
    QVERIFY(note->isVisible());
    QCOMPARE(accessibleOf(note)->text(QAccessible::Name),
             QStringLiteral("輪到玩家二答題，玩家一 9 格、玩家二 3 格"));
}

// QTEST_MAIN starts a QApplication, which the widgets need. The generated moc file is included
// after it because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
