// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Replies that a player can put into the real question dialog, typed, entered
// through an input method or pasted, handed to a turn on the real board. Only
// a reply that is exactly an answer code climbs; every other one is a wrong
// reply that still passes the turn, and nothing breaks.
#include "race/question_banks.h"
#include "runtime/application.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/screen_support.h"
#include "tests/seams.h"
#include "tests/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using screens::Form1;
using testing::DialogCall;
using testing::ScriptedChance;
using testing::ScriptedDialogs;

namespace {

// How the reply gets into the box.
enum Entry {
    Untouched, // the default text stays as it is
    Erase,     // the selected default text is deleted, the box left empty
    Type,      // key presses, one character at a time
    Compose,   // committed by an input method, as full-width digits and emoji are
    Paste,     // from the clipboard with Ctrl+V
};

// How the dialog is left.
enum Finish { OkButton, EnterKey, CancelButton, EscapeKey, CloseBox };

// The question dialog is the real one; the verdict and every other message
// stay scripted, so the test sees what the turn was handed and what it said.
class RealQuestionDialog : public ScriptedDialogs
{
public:
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     rt::ReplyKind kind) override
    {
        calls.append({DialogCall::Input, prompt, title, defaultText, 0, kind});
        const QString reply = rt::QtDialogs().inputBox(prompt, title, defaultText, kind);
        handed.append(reply);
        return reply;
    }

    QStringList handed;
};

// What a player does inside the question dialog.
void answer(QWidget *dialog, Entry entry, const QString &text, Finish finish)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
    if (!edit || dialog->focusWidget() != edit) {
        QTest::qFail("the question dialog has no focused reply box", __FILE__, __LINE__);
        dialog->close();
        return;
    }
    switch (entry) {
    case Untouched:
        break;
    case Erase:
        QTest::keyClick(edit, Qt::Key_Backspace);
        break;
    case Type:
        QTest::keyClicks(edit, text);
        break;
    case Compose: {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QCoreApplication::sendEvent(edit, &composed);
        break;
    }
    case Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    switch (finish) {
    case OkButton:
        testing::clickButton(dialog, QStringLiteral("確定"));
        break;
    case EnterKey:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case CancelButton:
        testing::clickButton(dialog, QStringLiteral("取消"));
        break;
    case EscapeKey:
        QTest::keyClick(edit, Qt::Key_Escape);
        break;
    case CloseBox:
        dialog->close();
        break;
    }
}

} // namespace

class TestBadReplies : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void onlyAnExactCodeClimbs_data();
    void onlyAnExactCodeClimbs();
};

void TestBadReplies::onlyAnExactCodeClimbs_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("finish");
    QTest::addColumn<QString>("handed");

    // Draw 1 asks bank 1's first riddle, whose only answer code is "1".
    const QString one = QStringLiteral("1");
    QTest::newRow("the code typed and confirmed with OK")
        << int(Type) << one << int(OkButton) << one;
    QTest::newRow("the code typed and confirmed with Enter")
        << int(Type) << one << int(EnterKey) << one;
    QTest::newRow("the code pasted") << int(Paste) << one << int(OkButton) << one;

    QTest::newRow("an empty box") << int(Erase) << QString() << int(OkButton) << QString();
    QTest::newRow("Cancel after typing the code")
        << int(Type) << one << int(CancelButton) << QString();
    QTest::newRow("Esc after typing the code") << int(Type) << one << int(EscapeKey) << QString();
    QTest::newRow("the close box after typing the code")
        << int(Type) << one << int(CloseBox) << QString();
    QTest::newRow("the untouched default text")
        << int(Untouched) << QString() << int(OkButton) << testing::kDefaultReply;
    QTest::newRow("a blank before the code")
        << int(Type) << QStringLiteral(" 1") << int(OkButton) << QStringLiteral(" 1");
    QTest::newRow("a blank after the code")
        << int(Type) << QStringLiteral("1 ") << int(EnterKey) << QStringLiteral("1 ");
    QTest::newRow("a full-width digit")
        << int(Compose) << QStringLiteral("１") << int(OkButton) << QStringLiteral("１");
    QTest::newRow("a leading zero")
        << int(Type) << QStringLiteral("01") << int(OkButton) << QStringLiteral("01");
    QTest::newRow("the code with a line feed pasted")
        << int(Paste) << QStringLiteral("1\n") << int(OkButton) << QStringLiteral("1\n");
    QTest::newRow("the line break pair pasted")
        << int(Paste) << QStringLiteral("\v\r") << int(OkButton) << QStringLiteral("\v\r");
    QTest::newRow("an emoji") << int(Compose) << QStringLiteral("😀") << int(OkButton)
                              << QStringLiteral("😀");
    QTest::newRow("a right-to-left mark before the code")
        << int(Compose) << QStringLiteral("\u200F1") << int(OkButton) << QStringLiteral("\u200F1");
    // The box holds at most Qt's usual 32767 characters: a longer paste is cut
    // there, at once, and can never be right.
    const int limit = 32767;
    const QString full(limit, QLatin1Char('1'));
    QTest::newRow("a paste that just fills the box") << int(Paste) << full << int(OkButton) << full;
    QTest::newRow("a paste one character over the box's limit")
        << int(Paste) << QString(limit + 1, QLatin1Char('1')) << int(OkButton) << full;
    QTest::newRow("a million characters pasted")
        << int(Paste) << QString(1000000, QLatin1Char('1')) << int(OkButton) << full;
    QTest::newRow("1 100 000 characters pasted and confirmed with Enter")
        << int(Paste) << QString(1100000, QLatin1Char('1')) << int(EnterKey) << full;
    const QString lone = QString(QChar(0xD83D)) + QLatin1Char('1');
    QTest::newRow("a lone surrogate before the code pasted")
        << int(Paste) << lone << int(OkButton) << lone;
    const QString nul = one + QChar(0);
    QTest::newRow("the code and an embedded NUL pasted")
        << int(Paste) << nul << int(OkButton) << nul;
}

void TestBadReplies::onlyAnExactCodeClimbs()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(int, finish);
    QFETCH(QString, handed);

    Form1 &board = testing::enterTheBoard();
    RealQuestionDialog dialogs;
    ScriptedChance chance;
    chance.queueDraw(1);
    testing::whenDialogOpens(
        [=](QWidget *dialog) { answer(dialog, Entry(entry), text, Finish(finish)); });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(board.Command1, Qt::LeftButton);
    // Whatever was put into the box, the verdict comes without a wait. The
    // bound leaves room for a sanitizer build on a busy machine: a box handled
    // character by character took over two minutes for the longest paste.
    QVERIFY2(clock.elapsed() < 3000,
             qPrintable(QStringLiteral("the turn took %1 ms").arg(clock.elapsed())));

    QCOMPARE(dialogs.handed.size(), 1);
    QCOMPARE(dialogs.handed.first().size(), handed.size());
    QVERIFY(dialogs.handed.first() == handed);

    const race::QuestionEntry *riddle = race::lookupEntry(1, 1);
    const bool right = handed == QStringLiteral("1");
    QCOMPARE(dialogs.titles(),
             (QStringList{testing::kQuestionCaption,
                          right ? testing::kRightCaption : testing::kWrongCaption}));
    QCOMPARE(dialogs.calls.last().prompt,
             right ? riddle->rightExplanation : riddle->wrongExplanation);
    QCOMPARE(board.Image1->top(), right ? 4200.f : 4680.f);
    QVERIFY(!board.Command1->isEnabled());
    QVERIFY(board.Command2->isEnabled());
    QVERIFY(board.isVisible());
    QVERIFY(!QApplication::activeModalWidget());

    // The race goes on: player two's turn climbs as usual.
    chance.queueDraw(1);
    testing::whenDialogOpens([](QWidget *dialog) { answer(dialog, Type, "1", EnterKey); });
    QTest::mouseClick(board.Command2, Qt::LeftButton);
    QCOMPARE(board.Image2->top(), 4200.f);
    QVERIFY(board.Command1->isEnabled());
}

QTEST_MAIN(TestBadReplies)
#include "tst_bad_replies.moc"
