// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/colour_facts.h"
#include "tests/screen_support.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QTest>

using screens::Form2;

// Drives the title screen as a player would and checks what comes out: widget geometry, list
// texts, grabbed pixels, keyboard focus and mouse clicks. Each test gets its Form2 from
// testing::startTheGame(), sends events straight to the labels or the list, and reads the result
// back from the widgets or from a grab. Whether the enter label was pressed is told by two windows
// together: screens::form1() must be visible and the title hidden, or the reverse. The slots
// ending in _data fill tables whose columns the slot of the same name fetches, with enum values
// carried as int.
class TestTitle : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the tests among the private slots and runs them in the order declared here. A
    // slot named like another with _data added is no test of its own: it fills the table, and its
    // partner then runs once for each row.
    void windowAndControls_data();
    void windowAndControls();
    void labelsAreYellowOnBlack();
    void listHoldsTheRulesAndCredits_data();
    void listHoldsTheRulesAndCredits();
    void listScrollsToTheCredits();
    void tabReachesTheLabels();
    void keysOnAFocusedLabel_data();
    void keysOnAFocusedLabel();
    void focusMarkOnlyWhileFocused();
    void whatCountsAsAClick_data();
    void whatCountsAsAClick();
    void listClicksOnlyHighlight();
    void listKeepsOneLineSelected_data();
    void listKeepsOneLineSelected();
    void labelInkIsPureYellow();
    void labelsLieOnTheDarkHills();
};

void TestTitle::windowAndControls_data()
{
    // QFETCH finds a column by this string and its type, so a column renamed here has to be
    // renamed in the test as well.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("the list") << "List1" << QRect(32, 16, 241, 100);
    QTest::newRow("the enter label") << "Label1" << QRect(24, 144, 65, 17);
    QTest::newRow("the leave label") << "Label2" << QRect(216, 144, 65, 17);
}

void TestTitle::windowAndControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Form2 &title = testing::startTheGame();
    QCOMPARE(title.windowTitle(), testing::kTitleCaption);
    QCOMPARE(title.size(), QSize(311, 199));
    // Equal minimum and maximum sizes are what make the window fixed: the player has no range to
    // resize it in.
    QCOMPARE(title.minimumSize(), title.maximumSize());
    // The lookup goes by object name, not by member, so the names in the table must be the
    // widgets' objectName. An unknown name gives null, and the QVERIFY returns before the pointer
    // is used.
    auto *control = title.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
}

void TestTitle::labelsAreYellowOnBlack()
{
    Form2 &title = testing::startTheGame();
    const QStringList captions{QStringLiteral("進入遊戲"), QStringLiteral("離開遊戲")};
    const QList<rt::Label *> labels{title.Label1, title.Label2};
    for (int i = 0; i < 2; ++i) {
        rt::Label *label = labels[i];
        QCOMPARE(label->text(), captions[i]);
        // QFontInfo describes the font that was really matched, not the one asked for, so a
        // fallback to another family or size shows up here.
        const QFontInfo font(label->font());
        QCOMPARE(font.pixelSize(), 15);
        QCOMPARE(font.weight(), int(QFont::Normal));
        QVERIFY(!font.italic());
        QVERIFY2(font.family().contains(QStringLiteral("UMing")), qPrintable(font.family()));

        // Opaque black with yellow glyphs: every pixel is black or a shade of
        // yellow, and the glyphs have bright strokes.
        const QImage shot = label->grab().toImage();
        // A grab is measured in device pixels, so this size holds at one device pixel to a logical
        // one. The loops and the corner pixel (64, 16) below rely on it.
        QCOMPARE(shot.size(), QSize(65, 17));
        int yellow = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                QCOMPARE(c.blue(), testing::kLabelInk.blue());
                // Mixing yellow with black lowers red and green by the same amount and leaves blue
                // alone. Smoothing that treats the colour channels separately would part red from
                // green and fail here.
                QCOMPARE(c.red(), c.green());
                // Bright strokes: the ink itself or, where the text is
                // smoothed, its strongest shades.
                if (c.red() >= 200 && c.green() >= 200)
                    ++yellow;
            }
        }
        // A label that drew no text could still get through the loops above, so a minimum of
        // bright pixels has to be asked for separately.
        QVERIFY(yellow > 20);
        QCOMPARE(shot.pixelColor(64, 16), testing::kLabelGround);

        // Pixel for pixel a plain label of that text, font and colours, set
        // at the top left without a frame: a mouse player sees no button.
        QWidget stand;
        // The plain label is a child of stand but lives on the stack: declared after its parent,
        // it is destroyed first and takes itself off the parent's list, so it is not deleted
        // twice. Neither widget needs to be shown, as grab() renders a hidden widget too.
        QLabel plain(captions[i], &stand);
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A child widget does not fill its own background unless told to. Without this the black
        // ground set in the palette would be missing from the comparison shot.
        plain.setAutoFillBackground(true);
        QPalette colours = plain.palette();
        colours.setColor(QPalette::WindowText, testing::kLabelInk);
        colours.setColor(QPalette::Window, testing::kLabelGround);
        plain.setPalette(colours);
        plain.setFont(label->font());
        // The same geometry gives both grabs the same size, without which the images could not be
        // equal.
        plain.setGeometry(label->geometry());
        QCOMPARE(shot, plain.grab().toImage());
    }
}

void TestTitle::listHoldsTheRulesAndCredits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    const char16_t *rows[] = {
        u"遊戲說明：",
        u"◎進入遊戲之後請玩家一先行答題，\u3000\u3000",
        u"\u3000答對就能夠向上爬升一格，",
        u"\u3000答錯則停留原地。",
        u"◎玩家二隨後答題，",
        u"\u3000答對即可向上爬升一格， ",
        u"\u3000答錯也將停留在原地，",
        u"◎最快到達頂端之玩家則為勝利者。",
        u"\u3000",
        u"職務分配：",
    };
    // The bound must match the number of strings above. Items 10 to 12, the credits, are left out
    // here and checked by their form in the test itself.
    for (int i = 0; i < 10; ++i)
        QTest::newRow(qPrintable(QStringLiteral("item %1").arg(i)))
            << i << QString::fromUtf16(rows[i]);
}

void TestTitle::listHoldsTheRulesAndCredits()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    Form2 &title = testing::startTheGame();
    // Ten fixed rows and three credits make 13. The credits are looked at again on each row of the
    // table, since they do not depend on it.
    QCOMPARE(title.List1->count(), 13);
    QCOMPARE(title.List1->item(row)->text(), text);
    // The credits name the authors in the fixed forms.
    const QString program = title.List1->item(10)->text();
    const QString questions = title.List1->item(11)->text();
    const QString report = title.List1->item(12)->text();
    // Each of the three headings is five characters long with its full-width colon, so a size
    // above 5 means that something follows it.
    QVERIFY(program.startsWith(QStringLiteral("程式製作：")) && program.size() > 5);
    QVERIFY(report.startsWith(QStringLiteral("報告製作：")) && report.size() > 5);
    QVERIFY(questions.startsWith(QStringLiteral("題目收尋：")));
    // mid(5) drops the heading, and the rest is split at the enumeration comma: a heading followed
    // by A、B gives A and B. The size check returns before names[1] could be read out of range.
    const QStringList names = questions.mid(5).split(QStringLiteral("、"));
    QCOMPARE(names.size(), 2);
    QVERIFY(!names[0].isEmpty() && !names[1].isEmpty());
}

void TestTitle::listScrollsToTheCredits()
{
    Form2 &title = testing::startTheGame();
    QCOMPARE(title.List1->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!title.List1->isSortingEnabled());
    QVERIFY(title.List1->verticalScrollBar()->isVisible());
    // A maximum above 0 means that there is something to scroll to; a visible bar alone would not
    // prove it.
    QVERIFY(title.List1->verticalScrollBar()->maximum() > 0);
    // The list keeps the platform's colours: its text in the window-text
    // colour on the window colour, black on white in the standard scheme.
    const QImage list = title.List1->viewport()->grab().toImage();
    QCOMPARE(list.pixelColor(list.width() - 2, list.height() - 2), testing::kWindowGround);
    int textPixels = 0;
    for (int y = 0; y < list.height(); ++y)
        for (int x = 0; x < list.width(); ++x)
            textPixels += testing::near(list.pixelColor(x, y), testing::kWindowText, 64);
    QVERIFY(textPixels > 100);
    // The family asked about is again the matched one, so this checks that the font in use covers
    // Traditional Chinese, whatever name the list requested.
    QVERIFY(QFontDatabase::writingSystems(QFontInfo(title.List1->font()).family())
                .contains(QFontDatabase::TraditionalChinese));
    QVERIFY(!title.List1->horizontalScrollBar()->isVisible());
    // The second line is wider than the box only by its two trailing
    // ideographic spaces: it is cut there, with nothing drawn in their place.
    const QString shown = title.List1->item(1)->text().chopped(2);
    // visualItemRect answers in the viewport's coordinates, which is why the picture below is
    // grabbed from the viewport and not from the list with its frame.
    const QRect row = title.List1->visualItemRect(title.List1->item(1));
    const int textEnd = row.left() + QFontMetrics(title.List1->font()).horizontalAdvance(shown);
    const QImage rows = title.List1->viewport()->grab().toImage();
    const QColor blank = testing::kWindowGround;
    // The scan starts six pixels past the measured end, because the measured width leaves out any
    // margin before the text. From there to the right edge each pixel must be plain ground, so an
    // ellipsis drawn there would fail.
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = textEnd + 6; x < rows.width(); ++x)
            QCOMPARE(rows.pixelColor(x, y), blank);
    // The rectangle is worked out anew at each call, as it moves when the list scrolls and the
    // wait below calls this repeatedly. The row must show whole: its top not above the viewport
    // and its bottom not below it.
    auto lastRowShows = [&] {
        const QRect row = title.List1->visualItemRect(title.List1->item(12));
        return row.top() >= 0 && row.bottom() <= title.List1->viewport()->rect().bottom();
    };
    // The last row has to be out of view first, or finding it after the scroll would prove
    // nothing.
    QVERIFY(!lastRowShows());
    title.List1->scrollToBottom();
    QTRY_VERIFY_WITH_TIMEOUT(lastRowShows(), 5000);
}

void TestTitle::tabReachesTheLabels()
{
    Form2 &title = testing::startTheGame();
    // Qt reports no focus widget until the window is active, so the checks and key clicks that go
    // through focusWidget() have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&title, 5000));
    QCOMPARE(QApplication::focusWidget(), title.List1.data());
    // Tab goes round the list, 進入遊戲 and 離開遊戲; Shift+Tab goes back.
    const QList<QWidget *> round{title.Label1, title.Label2, title.List1};
    // Starting from the list, three Tabs give Label1, Label2 and the list again, the last one
    // proving that the order wraps. Each key goes to whichever widget holds the focus, so a wrong
    // hop fails at that hop.
    for (QWidget *next : round) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so both are given here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), title.Label2.data());
    // A click takes no focus: the mouse player's title keeps it on the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), title.List1.data());
    // The right button is used because a full left click on Label1 would enter the board and hide
    // the title.
    QTest::mouseClick(title.Label1, Qt::RightButton);
    // Qt gives click focus at the press, so the press alone is enough to show that the label takes
    // none. Leaving out the release keeps this from being a click on the leave label.
    QTest::mousePress(title.Label2, Qt::LeftButton, {}, QPoint(32, 8));
    QCOMPARE(QApplication::focusWidget(), title.List1.data());
}

// What a key does to a focused label: 進入遊戲 enters the board on Enter, the
// keypad's Enter and Space; nothing else presses it.
enum LabelKeys { Click, PressOnly, SpaceLeftBeforeRelease, HeldEnter };

void TestTitle::keysOnAFocusedLabel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("entered");
    const int none = int(Qt::NoModifier);
    QTest::newRow("Enter enters") << int(Qt::Key_Return) << none << int(Click) << true;
    // Enter acts on its press and Space on its release. The two PressOnly rows tell them apart:
    // the same half of a keystroke enters with Enter and does not with Space.
    QTest::newRow("Enter enters on its press")
        << int(Qt::Key_Return) << none << int(PressOnly) << true;
    QTest::newRow("the keypad's Enter enters")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(Click) << true;
    QTest::newRow("Space enters") << int(Qt::Key_Space) << none << int(Click) << true;
    QTest::newRow("Space pressed and not yet released does not")
        << int(Qt::Key_Space) << none << int(PressOnly) << false;
    QTest::newRow("Space released after the focus moved on does not")
        << int(Qt::Key_Space) << none << int(SpaceLeftBeforeRelease) << false;
    QTest::newRow("a held Enter's repeat alone does not")
        << int(Qt::Key_Return) << none << int(HeldEnter) << false;
    QTest::newRow("Shift+Enter does not")
        << int(Qt::Key_Return) << int(Qt::ShiftModifier) << int(Click) << false;
    QTest::newRow("Ctrl+Space does not")
        << int(Qt::Key_Space) << int(Qt::ControlModifier) << int(Click) << false;
    QTest::newRow("a digit does not") << int(Qt::Key_1) << none << int(Click) << false;
    QTest::newRow("Esc does not") << int(Qt::Key_Escape) << none << int(Click) << false;
}

void TestTitle::keysOnAFocusedLabel()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, how);
    QFETCH(bool, entered);
    Form2 &title = testing::startTheGame();
    QVERIFY(QTest::qWaitForWindowActive(&title, 5000));
    // The keys under test go to Label1, so it must really hold the focus first; one Tab from the
    // list takes it there.
    QTest::keyClick(title.List1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), title.Label1.data());
    const auto mods = Qt::KeyboardModifiers(modifiers);
    switch (how) {
    case Click:
        QTest::keyClick(title.Label1, Qt::Key(key), mods);
        break;
    case PressOnly:
        QTest::keyPress(title.Label1, Qt::Key(key), mods);
        break;
    case SpaceLeftBeforeRelease:
        QTest::keyPress(title.Label1, Qt::Key(key), mods);
        QTest::keyClick(title.Label1, Qt::Key_Tab);
        // The release is sent to Label1 although the focus has gone to the next widget. The label
        // therefore has to have forgotten the press itself; it is not spared by the event going
        // elsewhere.
        QTest::keyRelease(title.Label1, Qt::Key(key), mods);
        break;
    case HeldEnter: {
        // The last argument marks the event as an auto-repeat, which keyPress and keyClick offer
        // no way to ask for. No first press comes before it, as when Enter was already held down
        // when the label got the focus.
        QKeyEvent repeated(QEvent::KeyPress, key, mods, QStringLiteral("\r"), true);
        QApplication::sendEvent(title.Label1, &repeated);
        break;
    }
    }
    // Entering swaps the windows, so both are checked: a board opened over a title that stayed
    // would fail on the second line.
    QCOMPARE(screens::form1().isVisible(), entered);
    QCOMPARE(title.isVisible(), !entered);
}

void TestTitle::focusMarkOnlyWhileFocused()
{
    Form2 &title = testing::startTheGame();
    QVERIFY(QTest::qWaitForWindowActive(&title, 5000));
    // This reference is taken while the list has the focus, and the shots below are measured
    // against it.
    const QImage plain = title.grab().toImage();
    // A mouse player's press and release off the label change no pixel.
    QTest::mousePress(title.Label1, Qt::LeftButton, {}, QPoint(32, 8));
    // The label is 17 pixels high, so y = 30 in its own coordinates lies below it. The release
    // does not count as a click and the title stays open for the rest of the test.
    QTest::mouseRelease(title.Label1, Qt::LeftButton, {}, QPoint(32, 30));
    QVERIFY(title.isVisible());
    QCOMPARE(title.grab().toImage(), plain);

    // One Tab moves from the list to Label1 and the next from there to Label2. Since both shots
    // are compared with the same reference, a mark left behind on Label1 would be caught in the
    // second round.
    for (rt::Label *label : {title.Label1.data(), title.Label2.data()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), label);
        const QImage marked = title.grab().toImage();
        // The mark is a dotted frame in the label's yellow at its edge; the
        // rest of the window is as it was, but for the list, which no longer
        // has the focus.
        const QRect place = label->geometry();
        // geometry() is relative to the parent but is used here on pixels of the whole window,
        // which fits as long as the labels and the list lie directly in the title.
        const QRect list = title.List1->geometry();
        int marks = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (list.contains(x, y) || marked.pixelColor(x, y) == plain.pixelColor(x, y))
                    continue;
                const bool onEdge =
                    place.contains(x, y) && (x == place.left() || x == place.right() ||
                                             y == place.top() || y == place.bottom());
                QVERIFY2(onEdge, qPrintable(QStringLiteral("(%1, %2) changed").arg(x).arg(y)));
                QCOMPARE(marked.pixelColor(x, y), testing::kLabelInk);
                ++marks;
            }
        }
        // The edge of a 65 × 17 label has 2 × 65 + 2 × 15 = 160 pixels. With every other one
        // dotted about 80 would change, so more than 40 shows a frame and not a few stray dots.
        QVERIFY2(marks > 40, qPrintable(QString::number(marks)));
    }
    // Gone with the focus: the title is pixel for pixel as a mouse player
    // sees it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), title.List1.data());
    QCOMPARE(title.grab().toImage(), plain);
}

void TestTitle::whatCountsAsAClick_data()
{
    // A press and a release on the enter label, each with its button and
    // where it lands in the label's own pixels (the label is 65 × 17).
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<int>("releaseButton");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("entered");
    // The middle of a 65 × 17 label, whose pixels run from 0 to 64 across and from 0 to 16 down.
    const QPoint middle(32, 8);
    const int left = Qt::LeftButton;
    QTest::newRow("the left button pressed and released on it")
        << left << middle << left << middle << true;
    QTest::newRow("released on its last pixel") << left << middle << left << QPoint(64, 16) << true;
    // x = 65 is the first column outside the label, as y = 17 is the first row outside in the next
    // case. Together with the hit at (64, 16) they pin the border to the pixel.
    QTest::newRow("released just past its right edge")
        << left << middle << left << QPoint(65, 8) << false;
    QTest::newRow("released just below it") << left << middle << left << QPoint(32, 17) << false;
    QTest::newRow("released above it") << left << middle << left << QPoint(32, -1) << false;
    QTest::newRow("the right button")
        << int(Qt::RightButton) << middle << int(Qt::RightButton) << middle << false;
    QTest::newRow("the middle button")
        << int(Qt::MiddleButton) << middle << int(Qt::MiddleButton) << middle << false;
    // The buttons have a column each for this case: a left release must not complete a press made
    // with another button.
    QTest::newRow("pressed with the right, released with the left")
        << int(Qt::RightButton) << middle << left << middle << false;
}

void TestTitle::whatCountsAsAClick()
{
    QFETCH(int, pressButton);
    QFETCH(QPoint, pressAt);
    QFETCH(int, releaseButton);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, entered);
    Form2 &title = testing::startTheGame();
    QTest::mousePress(title.Label1, Qt::MouseButton(pressButton), {}, pressAt);
    // The release goes to Label1 even when its point lies outside. Qt does the same with a real
    // mouse: the widget that was pressed keeps the mouse until the button is up.
    QTest::mouseRelease(title.Label1, Qt::MouseButton(releaseButton), {}, releaseAt);
    QCOMPARE(screens::form1().isVisible(), entered);
    QCOMPARE(title.isVisible(), !entered);
}

void TestTitle::listClicksOnlyHighlight()
{
    Form2 &title = testing::startTheGame();
    // Set up before the first click, so that a dialog opened by any of the actions below would be
    // found in its calls.
    testing::ScriptedDialogs dialogs;
    const QRect row = title.List1->visualItemRect(title.List1->item(2));
    QTest::mouseClick(title.List1->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(title.List1->currentRow(), 2);
    QVERIFY(title.List1->item(2)->isSelected());
    QTest::mouseDClick(title.List1->viewport(), Qt::LeftButton, {}, row.center());
    // Down moves on from the line that the clicks made current, from 2 to 3, and must take the
    // selection along.
    QTest::keyClick(title.List1, Qt::Key_Down);
    QCOMPARE(title.List1->selectedItems().size(), 1);
    QCOMPARE(title.List1->currentRow(), 3);
    QVERIFY(dialogs.calls.isEmpty());
    QVERIFY(title.isVisible());
    QVERIFY(!screens::form1().isVisible());
    QCOMPARE(title.List1->count(), 13);
}

// What the player does to the list once line 2 is selected.
enum ListAction { CtrlClick, ShiftClick, CtrlSpace, CtrlArrow, Space };

// The row column is used by the click actions; the key actions work on whatever line is current,
// which is 2 after the first click.
void TestTitle::listKeepsOneLineSelected_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("selectedAfter");
    // Qt's ordinary single selection lets Ctrl+click take the selection off the selected line. In
    // this list the line has to stay selected.
    QTest::newRow("a Ctrl+click on the selected line") << int(CtrlClick) << 2 << 2;
    QTest::newRow("a Ctrl+click on another line") << int(CtrlClick) << 5 << 5;
    QTest::newRow("a Shift+click on another line") << int(ShiftClick) << 6 << 6;
    QTest::newRow("a Shift+click on the selected line") << int(ShiftClick) << 2 << 2;
    QTest::newRow("Ctrl+Space on the selected line") << int(CtrlSpace) << 2 << 2;
    QTest::newRow("Ctrl+Down moves to the next line") << int(CtrlArrow) << 3 << 3;
    QTest::newRow("Space on the selected line") << int(Space) << 2 << 2;
}

void TestTitle::listKeepsOneLineSelected()
{
    QFETCH(int, action);
    QFETCH(int, row);
    QFETCH(int, selectedAfter);
    Form2 &title = testing::startTheGame();
    QListWidget *list = title.List1;
    auto clickRow = [list](int index, Qt::KeyboardModifiers modifiers) {
        const QPoint centre = list->visualItemRect(list->item(index)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, centre);
    };
    clickRow(2, {});
    // Comparing the whole list checks the count and the item at once: an empty selection fails as
    // much as a second selected line.
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(2)});

    switch (action) {
    case CtrlClick:
        clickRow(row, Qt::ControlModifier);
        break;
    case ShiftClick:
        clickRow(row, Qt::ShiftModifier);
        break;
    case CtrlSpace:
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        break;
    case CtrlArrow:
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        break;
    case Space:
        QTest::keyClick(list, Qt::Key_Space);
        break;
    }
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(selectedAfter)});
    // The current line is checked apart from the selection, because Qt keeps the two separately
    // and one can move without the other.
    QCOMPARE(list->currentRow(), selectedAfter);
}

void TestTitle::labelInkIsPureYellow()
{
    // At one device pixel to a logical pixel 新細明體's stand-in is drawn from
    // its bitmap strike: every pixel of a glyph is the label's yellow or its
    // black, with no blend of the two.
#ifdef Q_OS_WIN
    QSKIP("The stand-in's bitmap strike is chosen through fontconfig; on Windows the system's "
          "own rasterizer draws 新細明體, which the offscreen platform cannot show");
#endif
    Form2 &title = testing::startTheGame();
    for (rt::Label *label : {title.Label1.data(), title.Label2.data()}) {
        const QImage shot = label->grab().toImage();
        const QList<QColor> inked = testing::inkOf(shot);
        const qsizetype ink = inked.size();
        // Ink that is not exactly (255, 255, 0) counts as a blend: 150 ink pixels with 148 of them
        // pure yellow would leave 2 and fail.
        const qsizetype blends = ink - inked.count(QColor(255, 255, 0));
        // This comes first because a label without ink would also have no blends.
        QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
        QVERIFY2(blends == 0, qPrintable(QStringLiteral("%1 of %2 ink pixels are blends of "
                                                        "yellow and black")
                                             .arg(blends)
                                             .arg(ink)));
    }
}

void TestTitle::labelsLieOnTheDarkHills()
{
    // The picture is laid out for the window: the sun's glow between the
    // list and the labels, the labels on the dark hills.
    const QImage picture(QStringLiteral(":/pictures/title_background.jpg"));
    // Gives the mean HSL lightness of a rectangle, from 0 for black to 255 for white, rounded down
    // by the integer division. The rectangle must lie inside the picture and must not be empty.
    auto lightness = [&](int x0, int y0, int w, int h) {
        qint64 sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                sum += picture.pixelColor(x, y).lightness();
        return sum / (w * h);
    };
    // The list ends at y = 115 and the labels begin at y = 144, so the rows 118 to 137 lie in the
    // open band between them, as wide as the list.
    const qint64 glow = lightness(32, 118, 241, 20);
    QVERIFY(lightness(24, 144, 65, 17) < 70);
    QVERIFY(lightness(216, 144, 65, 17) < 70);
    // Darkness alone is not enough: the band must be more than 40 levels lighter than the ground
    // under the enter label, which a picture that is dark all over would fail.
    QVERIFY(glow > lightness(24, 144, 65, 17) + 40);

    // And the window shows that picture where nothing covers it: the glow
    // between the list and the labels, the strip beside the labels.
    Form2 &title = testing::startTheGame();
    const QImage shot = title.grab().toImage();
    // Both places are free of controls: in the second, x runs from 100 to 199, between Label1,
    // which ends at 88, and Label2, which starts at 216. Comparing at the same coordinates also
    // requires the picture to be drawn unscaled from the window's top left corner.
    for (const QRect &open : {QRect(32, 118, 241, 20), QRect(100, 144, 100, 17)})
        for (int y = open.top(); y <= open.bottom(); ++y)
            for (int x = open.left(); x <= open.right(); ++x)
                QCOMPARE(shot.pixelColor(x, y), picture.pixelColor(x, y));
}

// Supplies main() and runs the class's tests. As the class with Q_OBJECT is declared in a source
// file, its moc output has to be included after it.
QTEST_MAIN(TestTitle)
#include "tst_title.moc"
