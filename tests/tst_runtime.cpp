// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/chance.h"
#include "runtime/controls.h"
#include "runtime/conversions.h"
#include "runtime/dialogs.h"
#include "runtime/errors.h"
#include "tests/seams.h"
#include "tests/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <cmath>
#include <limits>

using testing::clickButton;
using testing::whenDialogOpens;

class TestRuntime : public testing::GameTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void inputBoxReturnsWhatWasTyped();
    void inputBoxGivesNothingOnCancel_data();
    void inputBoxGivesNothingOnCancel();
    void msgBoxIsOkOnly();
    void otherMessageStylesAreInvalidCalls_data();
    void otherMessageStylesAreInvalidCalls();
    void timerTellsTheSecondsSinceMidnight();
    void lineBreakPairIsOneLineBreak_data();
    void lineBreakPairIsOneLineBreak();
    void errorGuardReportsAndGoesOn();
    void dialogsBelongToTheHandlersWindow_data();
    void dialogsBelongToTheHandlersWindow();
    void messageBoxHoldsItsCaption_data();
    void messageBoxHoldsItsCaption();

    void rndStaysInRange();
    void seedingTwiceWithOneTickDrawsAfresh();
    void floorToInt16_data();
    void floorToInt16();
    void toInt16RejectsWhatDoesNotFit();

    void imageTopReadsBackExactly_data();
    void imageTopReadsBackExactly();
    void armedFailureHitsOnlyTheNthCall();
    void formLoadsOnceOnFirstShow();
    void formTellsItsLeavingAndReturn();
    void facesStandInBestFirst_data();
    void facesStandInBestFirst();
};

// The callback copies what it sees into locals captured by reference. They are still alive when it
// runs, because inputBox returns only after the dialog has closed.
void TestRuntime::inputBoxReturnsWhatWasTyped()
{
    QString shownPrompt, shownTitle, preset;
    bool presetSelected = false;
    QStringList buttonTexts;
    whenDialogOpens([&](QWidget *dialog) {
        shownTitle = dialog->windowTitle();
        shownPrompt = dialog->findChild<QLabel *>(QStringLiteral("prompt"))->text();
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
        preset = edit->text();
        // Equality with the whole preset shows that all of it is selected. The typed 3 therefore
        // replaces the default, and the reply is "3" rather than the default with a 3 added.
        presetSelected = edit->selectedText() == preset;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            buttonTexts << button->text();
        // Typing replaces the selected default text.
        QTest::keyClicks(edit, QStringLiteral("3"));
        clickButton(dialog, QStringLiteral("確定"));
    });
    const QString reply = rt::QtDialogs().inputBox(
        QStringLiteral("甲\v\r乙"), testing::kQuestionCaption, testing::kDefaultReply);
    QCOMPARE(reply, QStringLiteral("3"));
    QCOMPARE(shownTitle, testing::kQuestionCaption);
    QCOMPARE(shownPrompt, QStringLiteral("甲\n乙"));
    QCOMPARE(preset, testing::kDefaultReply);
    QVERIFY(presetSelected);
    // Sorted so that the check depends on which buttons exist, not on the order in which
    // findChildren meets them.
    buttonTexts.sort();
    QCOMPARE(buttonTexts, (QStringList{QStringLiteral("取消"), QStringLiteral("確定")}));
}

void TestRuntime::inputBoxGivesNothingOnCancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the cancel button") << "cancel";
    QTest::newRow("the Esc key") << "escape";
    QTest::newRow("the close box") << "close";
}

void TestRuntime::inputBoxGivesNothingOnCancel()
{
    QFETCH(QString, how);
    whenDialogOpens([how](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("reply"));
        // Something is typed before the dialog is dismissed, so an empty result shows that both
        // the typed 2 and the default "d" are dropped.
        QTest::keyClicks(edit, QStringLiteral("2"));
        if (how == QLatin1String("cancel"))
            clickButton(dialog, QStringLiteral("取消"));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            dialog->close();
    });
    // QCOMPARE counts a null and an empty QString as equal, so this pins down that nothing comes
    // back, not which of the two kinds it is.
    QCOMPARE(
        rt::QtDialogs().inputBox(QStringLiteral("?"), QStringLiteral("t"), QStringLiteral("d")),
        QString());
}

void TestRuntime::msgBoxIsOkOnly()
{
    // Each way of closing the box must give the same answer, 1. The locals are declared inside the
    // loop, so no pass can succeed on what an earlier one saw.
    for (const QString &how : {QStringLiteral("ok"), QStringLiteral("escape"),
                               QStringLiteral("enter"), QStringLiteral("close")}) {
        QStringList buttonTexts;
        QString title, text;
        // Starts as true so that the later check fails if the callback never looked at a box.
        bool hasIcon = true;
        whenDialogOpens([&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            title = box->windowTitle();
            text = box->text();
            hasIcon = box->icon() != QMessageBox::NoIcon;
            for (QAbstractButton *button : box->buttons())
                buttonTexts << button->text();
            if (how == QLatin1String("ok"))
                clickButton(dialog, QStringLiteral("確定"));
            else if (how == QLatin1String("escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else if (how == QLatin1String("enter"))
                QTest::keyClick(dialog, Qt::Key_Return);
            else
                dialog->close();
        });
        QCOMPARE(rt::QtDialogs().msgBox(QStringLiteral("只要\v\r結束"), 0, testing::kLeaveCaption),
                 1);
        QCOMPARE(title, testing::kLeaveCaption);
        QCOMPARE(text, QStringLiteral("只要\n結束"));
        QCOMPARE(buttonTexts, QStringList{QStringLiteral("確定")});
        QVERIFY(!hasIcon);
    }
}

void TestRuntime::otherMessageStylesAreInvalidCalls_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("OK and Cancel") << 1;
    QTest::newRow("Yes and No") << 4;
    QTest::newRow("OK with a warning icon") << 48;
    QTest::newRow("a negative style") << -1;
}

void TestRuntime::otherMessageStylesAreInvalidCalls()
{
    // The message dialog is OK-only: a style asking for other buttons or an
    // icon is refused before any dialog opens, rather than shown wrongly.
    QFETCH(int, style);
    // Takes the place of the real dialogs for rt::msgBox and records each call, so an empty list
    // shows that the style was refused before a dialog was asked for.
    testing::ScriptedDialogs dialogs;
    try {
        rt::msgBox(QStringLiteral("?"), style, QStringLiteral("t"));
        QFAIL("the message dialog took a style it cannot show");
    } catch (const rt::RuntimeError &error) {
        QCOMPARE(error.number(), int(rt::InvalidCall));
    }
    QVERIFY(dialogs.calls.isEmpty());
    // Style 0 still gets through after a refusal, and it leaves exactly one recorded call, which
    // also shows that the recorder was really in use.
    QCOMPARE(rt::msgBox(QStringLiteral("?"), 0, QStringLiteral("t")), 1);
    QCOMPARE(dialogs.calls.size(), 1);
}

void TestRuntime::timerTellsTheSecondsSinceMidnight()
{
    // Read between two looks at the wall clock; a test run across midnight
    // tries again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const double before = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        const double timer = rt::timer();
        const double after = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        // A later reading that is smaller means midnight passed between the two, for example
        // 86399.9 and then 0.1, and no value could lie between them.
        if (after < before)
            continue;
        // Single precision holds the seconds of a day to within 8 ms.
        QVERIFY2(
            timer >= before - 0.01 && timer <= after + 0.01,
            qPrintable(QStringLiteral("%1 not within [%2, %3]").arg(timer).arg(before).arg(after)));
        return;
    }
    QFAIL("the clock went back twice");
}

void TestRuntime::lineBreakPairIsOneLineBreak_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two lines") << QStringLiteral("a\v\rb") << QStringLiteral("a\nb");
    QTest::newRow("three lines") << QStringLiteral("a\v\rb\v\rc") << QStringLiteral("a\nb\nc");
    QTest::newRow("one line") << QStringLiteral("abc") << QStringLiteral("abc");
    // The lone CR becomes one break, and the CR LF also becomes one rather than two, so three
    // letters give three lines with no empty line between them.
    QTest::newRow("a lone CR and a CR LF")
        << QStringLiteral("a\rb\r\nc") << QStringLiteral("a\nb\nc");
}

void TestRuntime::lineBreakPairIsOneLineBreak()
{
    QFETCH(QString, prompt);
    QFETCH(QString, shown);
    QCOMPARE(rt::displayText(prompt), shown);
}

void TestRuntime::errorGuardReportsAndGoesOn()
{
    testing::ScriptedDialogs dialogs;
    int stepsDone = 0;
    // The guard catches the throw, shows the error through the installed dialogs and returns
    // false. The caller sees a result, not an exception.
    const bool finished = rt::runHandler([&] {
        ++stepsDone;
        throw rt::RuntimeError::of(rt::Overflow);
    });
    QVERIFY(!finished);
    QCOMPARE(stepsDone, 1);
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls.first().prompt, QStringLiteral("執行階段錯誤 '6':\n\n溢位"));
    // A second handler runs to its end and returns true with no new dialog, so the earlier error
    // leaves nothing behind that would stop or taint later handlers.
    QVERIFY(rt::runHandler([&] { ++stepsDone; }));
    QCOMPARE(stepsDone, 2);
    QCOMPARE(dialogs.calls.size(), 1);
}

namespace {

// Which dialog a handler opens, and how.
enum HandlerDialog { Message, Input, Error, MessageAfterAnotherWindowsHandler };

// What a dialog looked like while it was open.
struct SeenDialog
{
    // Kept only to compare addresses with the test's own windows; it owns nothing.
    QWidget *owner = nullptr;
    QSize size;
    QSize minimum;
    QSize maximum;
    // Starts as true so that the check for a missing maximise box fails if no dialog was seen. The
    // three sizes cannot show that, since they start out equal to each other.
    bool maximiseBox = true;
};

// Must be called before the dialog opens, and the given object must outlive the dialog. The values
// are copied out while the dialog is open, and Esc then closes it so that the blocked call can
// return.
void seeAndClose(SeenDialog &seen)
{
    whenDialogOpens([&seen](QWidget *dialog) {
        seen.owner = dialog->parentWidget();
        seen.size = dialog->size();
        seen.minimum = dialog->minimumSize();
        seen.maximum = dialog->maximumSize();
        seen.maximiseBox = dialog->windowFlags() & Qt::WindowMaximizeButtonHint;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

} // namespace

void TestRuntime::dialogsBelongToTheHandlersWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ownerOnScreen");
    // The enum travels as an int, a type Qt's test data already knows, and is matched again in the
    // switch.
    QTest::newRow("a message box") << int(Message) << true;
    QTest::newRow("an input box") << int(Input) << true;
    QTest::newRow("the run-time error dialog") << int(Error) << true;
    QTest::newRow("a message box after a handler of another window ran inside")
        << int(MessageAfterAnotherWindowsHandler) << true;
    QTest::newRow("a message box of a window off screen") << int(Message) << false;
}

void TestRuntime::dialogsBelongToTheHandlersWindow()
{
    QFETCH(int, kind);
    QFETCH(bool, ownerOnScreen);
    // The handler's window is not the active one: the dialog still belongs
    // to it.
    QWidget handlers;
    QWidget other;
    handlers.resize(300, 200);
    other.resize(300, 200);
    if (ownerOnScreen)
        handlers.show();
    other.show();
    // Makes the wrong window the active one, so a dialog that took the active window as its parent
    // would be caught.
    QApplication::setActiveWindow(&other);

    SeenDialog seen;
    seeAndClose(seen);
    rt::runHandler(&handlers, [&] {
        switch (kind) {
        case Message:
            rt::QtDialogs().msgBox(QStringLiteral("只要"), 0, testing::kWinnerCaption);
            break;
        case Input:
            rt::QtDialogs().inputBox(QStringLiteral("問題"), testing::kQuestionCaption, QString());
            break;
        case Error:
            // The throw leaves the handler, so no break is needed. The dialog seen in this case is
            // opened by runHandler itself, which must still know the handler's window at that
            // moment.
            throw rt::RuntimeError::of(rt::Overflow);
        case MessageAfterAnotherWindowsHandler:
            // The inner handler makes the other window current and must put the outer one back
            // when it ends. If it cleared it or left its own, the message box that follows would
            // have the wrong owner.
            rt::runHandler(&other, [] {});
            rt::QtDialogs().msgBox(QStringLiteral("只要"), 0, testing::kWinnerCaption);
            break;
        }
    });
    // A window that is not on screen is not used as an owner, so that row expects a dialog with no
    // parent.
    QCOMPARE(seen.owner, ownerOnScreen ? &handlers : nullptr);
    // Minimum, maximum and actual size all agree, which is how Qt expresses a window that the user
    // cannot resize.
    QCOMPARE(seen.minimum, seen.size);
    QCOMPARE(seen.maximum, seen.size);
    QVERIFY(!seen.maximiseBox);
    // Once the outermost handler has ended, by return or by throw, no window remains current.
    QCOMPARE(rt::handlerWindow(), nullptr);
}

void TestRuntime::messageBoxHoldsItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("the winner's three characters") << testing::kWinnerCaption;
    QTest::newRow("the leave message's nine") << testing::kLeaveCaption;
    // Thirty copies of one wide character make the caption far wider than the one-character
    // message, so the text alone could not stretch the box enough.
    QTest::newRow("a caption of thirty") << QString(30, QChar(0x96E2));
}

void TestRuntime::messageBoxHoldsItsCaption()
{
    QFETCH(QString, caption);
    SeenDialog seen;
    seeAndClose(seen);
    rt::QtDialogs().msgBox(QStringLiteral("短"), 0, caption);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The least width, which matters for short captions; the check after it takes over for long
    // ones.
    QVERIFY2(seen.size.width() >= 200, qPrintable(QString::number(seen.size.width())));
    // The caption is measured in the bold application font, and the box must be wider than that by
    // more than 48 pixels.
    QVERIFY2(seen.size.width() > QFontMetrics(bold).horizontalAdvance(caption) + 48,
             qPrintable(QString::number(seen.size.width())));
    QCOMPARE(seen.maximum, seen.minimum);
}

void TestRuntime::rndStaysInRange()
{
    // Draws from many seedings spread over all 100 numbers without a hole or
    // a heavy favourite.
    rt::MixingChance chance;
    QList<int> seen(100, 0);
    for (int i = 0; i < 100000; ++i) {
        // One draw follows each seeding, so this tests how well nearby seeds (0, 0.01, 0.02 and so
        // on to about 1000) are spread, not how one long sequence behaves.
        chance.randomize(float(i) * 0.01f);
        const float value = chance.next();
        QVERIFY(value >= 0.0f && value < 1.0f);
        // The range check above comes first because it keeps the index within 0 to 99: 0.537
        // counts in slot 53, while 1.0 would fall outside the list.
        ++seen[int(std::floor(double(value) * 100.0))];
    }
    // 100000 draws over 100 slots make 1000 per slot on average, so the bounds allow a fifth
    // either way.
    for (int count : seen)
        QVERIFY2(count > 800 && count < 1200, qPrintable(QString::number(count)));
}

void TestRuntime::seedingTwiceWithOneTickDrawsAfresh()
{
    rt::MixingChance chance;
    QList<float> first, second;
    for (int i = 0; i < 8; ++i) {
        chance.randomize(1234.5f);
        first << chance.next();
    }
    // Each seeding with the same clock value still moves the draws on.
    QCOMPARE(QSet<float>(first.begin(), first.end()).size(), 8);
    // A new generator given the same seeds must repeat the sequence, so its starting state has to
    // be fixed and not taken from the clock or the system.
    rt::MixingChance other;
    for (int i = 0; i < 8; ++i) {
        other.randomize(1234.5f);
        second << other.next();
    }
    QCOMPARE(first, second); // yet it stays a deterministic generator
}

void TestRuntime::floorToInt16_data()
{
    QTest::addColumn<double>("value");
    // The marker lies far outside the 16-bit range, so it cannot be mistaken for a real result.
    QTest::addColumn<int>("expected"); // -1000000 for an overflow error
    QTest::newRow("a fraction rounds down") << 99.999 << 99;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("a negative fraction rounds down") << -0.5 << -1;
    // The range applies to the floored value: 32767.9 is above the largest 16-bit number but
    // floors to 32767 and is accepted, while -32768.5 floors to -32769 and is refused.
    QTest::newRow("the largest 16-bit value") << 32767.9 << 32767;
    QTest::newRow("the smallest 16-bit value") << -32768.0 << -32768;
    QTest::newRow("just beyond the top") << 32768.0 << -1000000;
    QTest::newRow("just beyond the bottom") << -32768.5 << -1000000;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << -1000000;
}

void TestRuntime::floorToInt16()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    try {
        const int result = rt::floorToInt16(value);
        // In an overflow row this is reached only if nothing was thrown, and it then fails because
        // no 16-bit result equals the marker.
        QCOMPARE(result, expected);
    } catch (const rt::RuntimeError &error) {
        QCOMPARE(expected, -1000000);
        QCOMPARE(error.number(), int(rt::Overflow));
    }
}

void TestRuntime::toInt16RejectsWhatDoesNotFit()
{
    QCOMPARE(rt::toInt16(1), std::int16_t(1));
    QCOMPARE(rt::toInt16(-32768), std::int16_t(-32768));
    QVERIFY_THROWS_EXCEPTION(rt::RuntimeError, rt::toInt16(32768));
    QVERIFY_THROWS_EXCEPTION(rt::RuntimeError, rt::toInt16(-40000));
    // NaN is refused as an error and does not pass through into later arithmetic.
    QVERIFY_THROWS_EXCEPTION(rt::RuntimeError,
                             rt::checkedFloat(std::numeric_limits<double>::quiet_NaN()));
    // Codes 11 and 13 are the two halves of the line-break pair that message texts use, so each
    // must come out as exactly one unchanged character.
    QCOMPARE(rt::charFromCode(11), QString(QChar(11)));
    QCOMPARE(rt::charFromCode(13).size(), 1);
}

void TestRuntime::imageTopReadsBackExactly_data()
{
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("pixelY");
    QTest::newRow("the start") << 4680.f << 312;
    QTest::newRow("the goal") << 360.f << 24;
    QTest::newRow("above the board") << -120.f << -8;
    QTest::newRow("out of sight") << -975.f << -65;
    QTest::newRow("not a whole pixel") << 0.1f << 0;
    // Positions are in twips, 15 to a pixel, so 4680 gives 312. Here 3.0e30 / 15 is far beyond an
    // int, and the pixel position is held at 1000000 instead.
    QTest::newRow("far away") << 3.0e30f << 1000000;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestRuntime::imageTopReadsBackExactly()
{
    QFETCH(float, top);
    QFETCH(int, pixelY);
    QWidget window;
    QPixmap picture(57, 65);
    rt::Image image(&window, QStringLiteral("token"), 1680, 4680.f, picture);
    // The left edge is 1680 / 15 = 112 and the top 4680 / 15 = 312, while width and height come
    // straight from the picture, already in pixels.
    QCOMPARE(image.geometry(), QRect(112, 312, 57, 65));
    // The image has to keep the given top apart from the widget's whole-pixel position: 0.1 puts
    // it at pixel 0, yet top() must still answer 0.1 and not a value worked back from the pixel.
    image.setTop(top);
    if (std::isnan(top))
        QVERIFY(std::isnan(image.top()));
    else
        QCOMPARE(image.top(), top);
    QCOMPARE(image.y(), pixelY);
    QCOMPARE(image.x(), 112);
}

void TestRuntime::armedFailureHitsOnlyTheNthCall()
{
    QWidget window;
    rt::CommandButton button(&window, QStringLiteral("b"), QStringLiteral("回答"),
                             {0, 0, 735, 495});
    // Only the second write from here on fails. The first disables the button, the second throws
    // before it changes anything, and the third works again without the failure being cleared.
    testing::failNthCall(rt::Operation::EnabledWrite, 2);
    button.setEnabledChecked(false);
    QVERIFY(!button.isEnabled());
    QVERIFY_THROWS_EXCEPTION(rt::RuntimeError, button.setEnabledChecked(true));
    QVERIFY(!button.isEnabled());
    button.setEnabledChecked(true);
    QVERIFY(button.isEnabled());
    testing::clearFailures();
}

namespace {

// Counts how often the base class calls its two hooks, so a test can tell building and loading
// apart from merely constructing or showing the form.
class CountingForm : public rt::Form
{
public:
    CountingForm() : rt::Form(QStringLiteral("f"), QStringLiteral("f"), 4665, 2985, QPixmap()) {}
    int built = 0;
    int loaded = 0;

protected:
    void buildControls() override { ++built; }
    void loadHandler() override { ++loaded; }
};

} // namespace

void TestRuntime::formLoadsOnceOnFirstShow()
{
    rt::FormSlot<CountingForm> slot;
    QVERIFY(!testing::windowNamed(QStringLiteral("f")));
    // The slot creates the form on the first get() and returns the same object afterwards.
    // Creating it makes it findable by name but neither builds its controls nor shows it.
    CountingForm &form = slot.get();
    QCOMPARE(testing::windowNamed(QStringLiteral("f")), &form);
    QCOMPARE(&slot.get(), &form);
    QCOMPARE(form.built, 0);
    QVERIFY(!form.isVisible());
    form.showModeless();
    QVERIFY(form.isVisible());
    // 4665 and 2985 twips at 15 to a pixel make 311 by 199.
    QCOMPARE(form.size(), QSize(311, 199));
    form.setVisibleChecked(false);
    QVERIFY(!form.isVisible());
    // Showing the form again after hiding it must not build or load it a second time, or its
    // controls would be doubled and its state reset.
    form.showModeless();
    QCOMPARE(form.built, 1);
    QCOMPARE(form.loaded, 1);
    // The count begins at the arming, so the earlier hide does not matter and the very next
    // visibility change fails. The form must then stay as it was, on screen.
    testing::failNthCall(rt::Operation::Visible, 1);
    QVERIFY_THROWS_EXCEPTION(rt::RuntimeError, form.setVisibleChecked(false));
    QVERIFY(form.isVisible());
    testing::clearFailures();
    slot.destroy();
    QVERIFY(!testing::windowNamed(QStringLiteral("f")));
}

// What is told of a form that the program takes off screen and puts back:
// that it leaves while it is still where the player left it, that it is back
// once it is on screen, and nothing for a form already off screen.
void TestRuntime::formTellsItsLeavingAndReturn()
{
    CountingForm form;
    QStringList told;
    // Both connections are made before the first show so that its signal is recorded too. Each
    // entry notes whether the form was visible at the moment of the signal, which fixes the order
    // of signal and change.
    connect(&form, &rt::Form::leavingScreen, this, [&] {
        told << (form.isVisible() ? QStringLiteral("leaving, on screen")
                                  : QStringLiteral("leaving, gone"));
    });
    connect(&form, &rt::Form::cameOnScreen, this, [&] {
        told << (form.isVisible() ? QStringLiteral("back, on screen")
                                  : QStringLiteral("back, not shown"));
    });
    form.showModeless();
    form.setVisibleChecked(false);
    form.setVisibleChecked(false);
    form.showModeless();
    // Four calls give three entries, because the second hide finds the form already off screen and
    // tells nothing.
    QCOMPARE(told,
             (QStringList{QStringLiteral("back, on screen"), QStringLiteral("leaving, on screen"),
                          QStringLiteral("back, on screen")}));
}

void TestRuntime::facesStandInBestFirst_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("standIns");
#ifdef Q_OS_WIN
    // The order of the list is the order of preference, so a face placed too early would win over
    // a better match that is also installed.
    QTest::newRow("the Ming face: the older Ming, the Vista face, then the free one")
        << QStringLiteral("新細明體")
        << QStringList{QStringLiteral("PMingLiU"), QStringLiteral("MingLiU"),
                       QStringLiteral("Microsoft JhengHei"), QStringLiteral("AR PL UMing TW")};
    // The tests give the offscreen platform the fonts of fonts-arphic-ukai,
    // which holds a Kai face for Hong Kong and one for the mainland besides.
    QTest::newRow("the Kai face: its English name, the free one, then the machine's")
        << QStringLiteral("標楷體")
        << QStringList{QStringLiteral("DFKai-SB"), QStringLiteral("AR PL UKai TW"),
                       QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai HK")};
#else
    QTest::newRow("the Ming face: its English name, then the free one")
        << QStringLiteral("新細明體")
        << QStringList{QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW")};
    QTest::newRow("the Kai face: its English name, then the free one")
        << QStringLiteral("標楷體")
        << QStringList{QStringLiteral("DFKai-SB"), QStringLiteral("AR PL UKai TW")};
#endif
}

void TestRuntime::facesStandInBestFirst()
{
    QFETCH(QString, face);
    QFETCH(QStringList, standIns);
    // Qt keeps the names of stand-ins in lower case.
    for (QString &name : standIns)
        name = name.toLower();
    QCOMPARE(QFont::substitutes(face).mid(0, standIns.size()), standIns);
}

// Supplies main() with a QApplication, which the widgets and fonts used here need. The moc output
// is included after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
