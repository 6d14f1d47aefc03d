// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "assets/pictures.h"
#include "runtime/application.h"
#include "runtime/errors.h"
#include "screens/board.h"
#include "screens/ladders.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/colour_facts.h"
#include "tests/screen_support.h"
#include "tests/seams.h"
#include "tests/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using screens::Form1;
using testing::ScriptedChance;
using testing::ScriptedDialogs;

namespace {

const QColor kTokenGround = QColor::fromRgb(assets::kTokenGround);

// JPEG's blocks shade a flat ground by a few steps.
bool near(const QColor &seen, const QColor &colour)
{
    // The qualified name calls the shared helper rather than this function again; 24 is the
    // tolerance it is given.
    return testing::near(seen, colour, 24);
}

QImage boardPicture()
{
    // The expected colour wherever nothing is drawn over the board. The tests read it at the same
    // coordinates as the window, so the picture has to be painted unscaled from the top left
    // corner.
    return QImage(QStringLiteral(":/pictures/board_background.jpg"));
}

// What the players can tell of the game: both windows, which one is active
// and where the keyboard is, the tokens, the buttons, and the turn's numbers.
struct GameState
{
    // Tops are in twips, 15 to a pixel: 4680 is pixel row 312.
    float top1, top2;
    bool enabled1, enabled2, enabled3, boardVisible, titleVisible;
    QWidget *activeWindow;
    QWidget *focus;
    std::int16_t drawNumber, questionNumber;
    // Compares member by member: the floats exactly and the two widgets by address, so another
    // widget of the same name counts as a change.
    bool operator==(const GameState &) const = default;
};

// The state in words, so that a failure names what changed.
QString describe(const GameState &state)
{
    // No window may be active and no widget may hold the focus, so a null pointer gets a word of
    // its own.
    const auto name = [](QWidget *widget) {
        return widget ? widget->objectName() : QStringLiteral("none");
    };
    // Each arg() fills the lowest marker still left, so the calls below must keep the order of the
    // numbers. The call with two strings fills %8 and %9 together.
    return QStringLiteral("tokens at %1 and %2, buttons enabled %3%4%5, board %6, title %7, "
                          "active window %8, focus on %9, draw %10, question %11")
        .arg(state.top1)
        .arg(state.top2)
        .arg(int(state.enabled1))
        .arg(int(state.enabled2))
        .arg(int(state.enabled3))
        .arg(state.boardVisible ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(state.titleVisible ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(name(state.activeWindow), name(state.focus))
        .arg(state.drawNumber)
        .arg(state.questionNumber);
}

GameState stateOf(Form1 &board)
{
    // The values are matched to the fields by position. Five of them are bools in a row, so two
    // swapped entries would still compile and only make the comparisons misleading.
    return {
        board.Image1->top(),          board.Image2->top(),           board.Command1->isEnabled(),
        board.Command2->isEnabled(),  board.Command3->isEnabled(),   board.isVisible(),
        screens::form2().isVisible(), QApplication::activeWindow(),  QApplication::focusWidget(),
        board.raceState.drawNumber,   board.raceState.questionNumber};
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row. Tests that need the window ask enterTheBoard() for it at their start, in every row,
// and set up their own tokens, draws and replies from there.
class TestBoard : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void answerButtonsLookBold_data();
    void answerButtonsLookBold();
    void windowAndControls_data();
    void windowAndControls();
    void fontsAreChineseFacesSizedInPixels_data();
    void fontsAreChineseFacesSizedInPixels();
    void tabSkipsTheDisabledAnswerButton();
    void ladderSegments_data();
    void ladderSegments();
    void ladderPixels_data();
    void ladderPixels();
    void tokenHidesTheLinesBehindIt();
    void leaveButtonStaysAboveAClimbingToken();
    void tokenAboveTheBoardIsCutOff();
    void leaveMessageChangesNothing_data();
    void leaveMessageChangesNothing();
    void answerButtonsRunTheirPlayersTurns();
    void aVanishedControlIsARuntimeErrorNotACrash_data();
    void aVanishedControlIsARuntimeErrorNotACrash();
    void noClickReachesTheBoardWhileADialogIsOpen_data();
    void noClickReachesTheBoardWhileADialogIsOpen();
};

// Geometry is in pixels relative to the board. The empty text of the two token rows is not read,
// since the test compares text for buttons only.
void TestBoard::windowAndControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("player one's answer button")
        << "Command1" << QRect(32, 336, 49, 33) << "回答" << true;
    QTest::newRow("player two's answer button")
        << "Command2" << QRect(336, 336, 49, 33) << "回答" << false;
    QTest::newRow("the leave button") << "Command3" << QRect(168, 0, 89, 25) << "點此離開" << true;
    QTest::newRow("player one's token") << "Image1" << QRect(112, 312, 57, 65) << "" << true;
    QTest::newRow("player two's token") << "Image2" << QRect(256, 312, 57, 65) << "" << true;
}

void TestBoard::windowAndControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    Form1 &board = testing::enterTheBoard();
    QCOMPARE(board.windowTitle(), testing::kBoardCaption);
    QCOMPARE(board.size(), QSize(423, 394));
    // Equal minimum and maximum sizes mean that the player cannot resize the window, on which the
    // fixed pixel positions in this test class depend.
    QCOMPARE(board.minimumSize(), board.maximumSize());

    // The lookup goes by object name, so the names in the table must match those set on the
    // controls.
    auto *control = board.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isEnabled(), enabled);
    // The cast tells buttons from tokens: it gives null for a token, which then has to refuse the
    // keyboard focus and report its top in twips, 312 pixels times 15 being 4680.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    } else {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        QCOMPARE(board.findChild<rt::Image *>(name)->top(), 4680.f);
    }
}

void TestBoard::fontsAreChineseFacesSizedInPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    // The size also selects the face the test expects: 16 means UKai, any other size UMing. A row
    // with a new size has to fit that choice.
    QTest::newRow("player one's answer button") << "Command1" << 15 << true;
    QTest::newRow("player two's answer button") << "Command2" << 15 << true;
    QTest::newRow("the leave button") << "Command3" << 16 << false;
}

void TestBoard::fontsAreChineseFacesSizedInPixels()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    Form1 &board = testing::enterTheBoard();
    auto *button = board.findChild<QPushButton *>(name);
    // QFontInfo describes the font that was really found, while the button's QFont only holds what
    // was asked for. A missing font replaced by another one shows up here.
    const QFontInfo resolved(button->font());
    QCOMPARE(resolved.pixelSize(), pixelSize);
    QCOMPARE(resolved.bold(), bold);
    QVERIFY2(QFontDatabase::writingSystems(resolved.family())
                 .contains(QFontDatabase::TraditionalChinese),
             qPrintable(resolved.family()));
    // The leave button's face stands in for 標楷體, the answer buttons' for 新細明體.
    const QString expected = pixelSize == 16 ? QStringLiteral("UKai") : QStringLiteral("UMing");
    QVERIFY2(resolved.family().contains(expected), qPrintable(resolved.family()));
}

void TestBoard::tabSkipsTheDisabledAnswerButton()
{
    Form1 &board = testing::enterTheBoard();
    // Qt reports a focus widget only for an active window, so the checks below would see none if
    // they ran before activation.
    QVERIFY(QTest::qWaitForWindowActive(&board, 5000));
    board.Command1->setFocus();
    QCOMPARE(QApplication::focusWidget(), board.Command1.data());
    // The tab order is Command1, Command2, Command3. With Command2 disabled, Tab passes over it to
    // Command3; once it is enabled, the same key stops there.
    QTest::keyClick(board.Command1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), board.Command3.data());
    board.Command2->setEnabled(true);
    board.Command1->setFocus();
    QTest::keyClick(board.Command1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), board.Command2.data());
}

// Coordinates are twips. The index is the place in the list of all segments: 0 to 62 for ladder
// one, 63 to 125 for ladder two.
void TestBoard::ladderSegments_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QLine>("segment");
    // Ladder one, in the order of its families.
    QTest::newRow("left rail, outer edge") << 0 << QLine(1560, 960, 1560, 5640);
    QTest::newRow("left rail, foot") << 3 << QLine(1560, 5640, 1680, 5640);
    QTest::newRow("left rail, top face slant") << 4 << QLine(1560, 960, 1680, 840);
    QTest::newRow("left rail, first back edge") << 7 << QLine(1800, 840, 1800, 1200);
    // The back edge is drawn in pieces, broken where a rung covers it. The first piece ends at
    // 1200 and this one starts at 1440, so rung 1 hides the 240 twips between, which are pixel
    // rows 80 to 96.
    QTest::newRow("left rail, back edge below rung 1") << 8 << QLine(1800, 1440, 1800, 1680);
    QTest::newRow("left rail, last back edge") << 16 << QLine(1800, 5280, 1800, 5520);
    QTest::newRow("left rail, bottom of the side face") << 17 << QLine(1680, 5640, 1800, 5520);
    QTest::newRow("right rail, outer side face") << 25 << QLine(2640, 840, 2640, 5520);
    QTest::newRow("rung 1, front top edge") << 27 << QLine(1680, 1320, 2400, 1320);
    QTest::newRow("rung 9, top face back edge") << 62 << QLine(1800, 5040, 2400, 5040);
    // Ladder two is ladder one moved 2160 twips right.
    QTest::newRow("ladder two, left rail outer edge") << 63 << QLine(3720, 960, 3720, 5640);
    // Index 125 is 62 + 63, so this is the row for index 62 moved right: 1800 + 2160 = 3960 and
    // 2400 + 2160 = 4560.
    QTest::newRow("ladder two, rung 9 back edge") << 125 << QLine(3960, 5040, 4560, 5040);
}

void TestBoard::ladderSegments()
{
    QFETCH(int, index);
    QFETCH(QLine, segment);
    const auto &all = screens::boardSegments();
    // The size is checked before the list is indexed; the loop below reads up to element 125.
    QCOMPARE(all.size(), std::size_t(126));
    QCOMPARE(screens::ladderSegments(screens::kLadderOneOrigin).size(), std::size_t(63));
    QCOMPARE(all.at(std::size_t(index)), segment);
    for (std::size_t i = 0; i < 63; ++i)
        QCOMPARE(all[i + 63], all[i].translated(2160, 0));
    // Every edge lies inside its ladder's box.
    for (const QLine &line : all) {
        // Ladder one ends at 1560 + 1080 = 2640 and ladder two starts at 3720. A segment starting
        // in the gap between them is measured against ladder two's box and fails there.
        const bool one = line.x1() <= 2640;
        const int left = one ? 1560 : 3720;
        for (const QPoint &p : {line.p1(), line.p2()}) {
            QVERIFY(p.x() >= left && p.x() <= left + 1080);
            // 840 is the highest point of the slanted top faces, 5640 the foot of the rails.
            QVERIFY(p.y() >= 840 && p.y() <= 5640);
        }
    }
}

// Pixels are twips divided by 15: the outer edge at 1560 is column 104, and rung 1's front top
// edge at 1320 is row 88. Ladder two lies 2160 / 15 = 144 pixels to the right, so column 140 on a
// rung becomes 284.
void TestBoard::ladderPixels_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("line");
    QTest::newRow("left rail outer edge") << QPoint(104, 200) << true;
    QTest::newRow("left rail inner edge") << QPoint(112, 200) << true;
    QTest::newRow("right rail outer side") << QPoint(176, 200) << true;
    QTest::newRow("rung 1 front top edge") << QPoint(140, 88) << true;
    QTest::newRow("rung 1 front bottom edge") << QPoint(140, 96) << true;
    QTest::newRow("rung 1 top face back edge") << QPoint(140, 80) << true;
    QTest::newRow("ladder two, rung 2 front edge") << QPoint(284, 120) << true;
    // Column 120 is the back edge at 1800 twips, and row 90 is 1350, inside the gap from 1200 to
    // 1440 that the rung covers. A back edge drawn in one piece would put ink here.
    QTest::newRow("back edge hidden by rung 1") << QPoint(120, 90) << false;
    QTest::newRow("back edge hidden by rung 3") << QPoint(120, 150) << false;
    QTest::newRow("inside rung 1's front face") << QPoint(140, 92) << false;
    QTest::newRow("between the ladders") << QPoint(210, 200) << false;
    QTest::newRow("above the ladders") << QPoint(140, 50) << false;
}

void TestBoard::ladderPixels()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, line);
    Form1 &board = testing::enterTheBoard();
    // grab() paints the board with its children into a picture, so windows lying over it on the
    // desktop do not matter. The picture is read in device pixels, so the table's coordinates hold
    // at a pixel ratio of 1.
    const QImage shot = board.grab().toImage();
    const QColor ink = testing::kWindowText;
    const QColor seen = shot.pixelColor(pixel);
    if (line)
        QCOMPARE(seen, ink);
    else
        QCOMPARE(seen, boardPicture().pixelColor(pixel));
}

void TestBoard::tokenHidesTheLinesBehindIt()
{
    Form1 &board = testing::enterTheBoard();
    const QImage shot = board.grab().toImage();
    // The token is painted unscaled with its corner at (112, 312), so board pixel (160, 340) must
    // equal token pixel (48, 28). Taking the offset away below turns one into the other.
    const QImage token(QStringLiteral(":/pictures/token_one.jpg"));
    // The right rail's front face (x 160) and rung 8 (y 312) run behind
    // player one's token: the token's own pixels show there.
    for (const QPoint &p : {QPoint(160, 340), QPoint(130, 312), QPoint(113, 370)})
        QCOMPARE(shot.pixelColor(p), token.pixelColor(p - QPoint(112, 312)));
    // These points lie one pixel inside each token's top left corner. They are compared loosely,
    // because the constant is the plain colour and the pictures are JPEG.
    QVERIFY(near(shot.pixelColor(113, 313), kTokenGround));
    QVERIFY(near(shot.pixelColor(257, 313), kTokenGround));
}

void TestBoard::leaveButtonStaysAboveAClimbingToken()
{
    Form1 &board = testing::enterTheBoard();
    // 360 twips are row 24, the last row of the leave button, which covers rows 0 to 24 and
    // columns 168 to 256. Token one reaches column 168 and token two starts at column 256, so each
    // overlaps the button in a single pixel.
    board.Image1->setTop(360.f);
    board.Image2->setTop(360.f);
    QCOMPARE(board.Image1->geometry(), QRect(112, 24, 57, 65));
    const QImage shot = board.grab().toImage();
    const QImage button = board.Command3->grab().toImage();
    // The tokens' corners next to the leave button lie under its lower corners.
    QCOMPARE(shot.pixelColor(168, 24), button.pixelColor(0, 24));
    // Column 256 on the board is column 256 - 168 = 88 in the button, its last one.
    QCOMPARE(shot.pixelColor(256, 24), button.pixelColor(88, 24));
    // This gives the two comparisons above their meaning: the button's corner differs from the
    // token's ground, while the pixel just left of it shows that ground. The token is therefore
    // really there and lies underneath.
    QVERIFY(!near(shot.pixelColor(168, 24), kTokenGround));
    QVERIFY(near(shot.pixelColor(167, 24), kTokenGround));
    // A token climbing higher slips under the button, which stays on top.
    board.Image1->setTop(-120.f);
    // At -120 twips the token starts 8 pixels above the board and reaches down to row 56, so it
    // now runs along the whole left edge of the button.
    const QImage higher = board.grab().toImage();
    QCOMPARE(higher.pixelColor(168, 10), board.Command3->grab().toImage().pixelColor(0, 10));
}

void TestBoard::tokenAboveTheBoardIsCutOff()
{
    Form1 &board = testing::enterTheBoard();
    // -960 / 15 = -64, and the token is 65 pixels high, so its row 64 falls on the board's row 0.
    // Column 140 on the board is column 28 in the token.
    board.Image1->setTop(-960.f); // its last row of pixels shows at the top edge
    QImage shot = board.grab().toImage();
    const QImage token(QStringLiteral(":/pictures/token_one.jpg"));
    QCOMPARE(shot.pixelColor(140, 0), token.pixelColor(28, 64));
    QCOMPARE(shot.pixelColor(140, 1), boardPicture().pixelColor(140, 1));
    // One pixel further up, at -65, the token's last row is row -1.
    board.Image1->setTop(-975.f); // entirely out of sight
    shot = board.grab().toImage();
    // The loop stops before column 168, where the leave button begins and the board's picture is
    // covered.
    for (int x = 112; x < 168; ++x)
        QCOMPARE(shot.pixelColor(x, 0), boardPicture().pixelColor(x, 0));
}

// The moment picks the set-up in the test, the other columns what must hold both before and after
// the click. A right answer lifts a token by 480 twips: 4680 becomes 4200, and the win starts from
// 840 and ends at 360.
void TestBoard::leaveMessageChangesNothing_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<QString>("turn");
    QTest::addColumn<float>("top1");
    QTest::addColumn<int>("drawNumber");
    QTest::newRow("on player one's turn") << 0 << "Command1" << 4680.f << 0;
    QTest::newRow("on player two's turn") << 1 << "Command2" << 4200.f << 1;
    QTest::newRow("after a win") << 2 << "Command2" << 360.f << 1;
}

void TestBoard::leaveMessageChangesNothing()
{
    QFETCH(int, moment);
    Form1 &board = testing::enterTheBoard();
    // Both scripts have to exist before the first click: the dialogs answer from the queued
    // replies and note each call, and the chance deals the queued draws.
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    if (moment >= 1) {
        chance.queueDraw(1);
        dialogs.replies << QStringLiteral("1");
        if (moment == 2) {
            // One step below the winning height, so that a single right answer ends the race. The
            // win hides the board, which is checked before going on.
            board.Image1->setTop(840.f);
            QTest::mouseClick(board.Command1, Qt::LeftButton);
            QVERIFY(!board.isVisible());
            // The click on the title's label brings the board back and hides the title; the
            // expected state below relies on both.
            screens::form2().Label1_Click();
            // As a desktop activates the window that comes up.
            QApplication::setActiveWindow(&board);
        } else {
            QTest::mouseClick(board.Command1, Qt::LeftButton);
        }
        // Forgets the question and verdict of the set-up, so that the count of one below is the
        // leave message alone.
        dialogs.calls.clear();
    }
    QFETCH(QString, turn);
    QFETCH(float, top1);
    QFETCH(int, drawNumber);
    // The board alone is up, its turn's answer button active and holding the
    // keyboard; the tease leaves all of it so.
    auto *turnButton = board.findChild<QWidget *>(turn);
    QVERIFY(turnButton);
    // Filled by position in the order of GameState. The draw number serves for the question number
    // as well, because in these rows the two are equal: none yet, or draw 1 giving question 1.
    const GameState expected{top1,
                             4680.f,
                             turn == QLatin1String("Command1"),
                             turn == QLatin1String("Command2"),
                             true,
                             true,
                             false,
                             &board,
                             turnButton,
                             std::int16_t(drawNumber),
                             std::int16_t(drawNumber)};
    // Checked before the click too: if the set-up had not reached the expected state, finding it
    // unchanged afterwards would prove little.
    QCOMPARE(describe(stateOf(board)), describe(expected));
    QTest::mouseClick(board.Command3, Qt::LeftButton);
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls.first().prompt, QStringLiteral("只要有任何一方勝利就能夠結束~"));
    QCOMPARE(dialogs.calls.first().title, testing::kLeaveCaption);
    QCOMPARE(dialogs.calls.first().style, 0);
    QCOMPARE(describe(stateOf(board)), describe(expected));
    // The words can round a number and give a widget only by its name; this compares the exact
    // values and addresses.
    QVERIFY(stateOf(board) == expected);
}

void TestBoard::answerButtonsRunTheirPlayersTurns()
{
    Form1 &board = testing::enterTheBoard();
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // Bank 1's 56th draw is its first riddle (answer 1); bank 2's 37th its
    // fourth, which takes any code.
    chance.queueDraws({56, 37});
    // Replies are used in the order of the turns: the first for player one's riddle, the second
    // for player two's.
    dialogs.replies << QStringLiteral("1") << QStringLiteral("3");
    QTest::mouseClick(board.Command1, Qt::LeftButton);
    // One step up is 480 twips: 4680 - 480 = 4200, which is pixel row 280.
    QCOMPARE(board.Image1->top(), 4200.f);
    QCOMPARE(board.Image1->y(), 280);
    QVERIFY(board.Command2->isEnabled());
    QTest::mouseClick(board.Command2, Qt::LeftButton);
    QCOMPARE(board.Image2->top(), 4200.f);
    // The draw and the question are separate numbers: draw 37 of bank 2 leads to question 4.
    QCOMPARE(board.raceState.questionNumber, std::int16_t(4));
    QCOMPARE(board.raceState.drawNumber, std::int16_t(37));
    QVERIFY(board.Command1->isEnabled());
    QVERIFY(!board.Command2->isEnabled());
    // A click on the disabled button runs nothing.
    QTest::mouseClick(board.Command2, Qt::LeftButton);
    // Two turns with a question and a verdict each make four dialogs, so the last click has added
    // none.
    QCOMPARE(dialogs.calls.size(), 4);
}

// The titles show how far the turn got before it met the missing control. ownEnabled is the state
// player one's button is left in; it is not read in the row that deletes that very button.
void TestBoard::aVanishedControlIsARuntimeErrorNotACrash_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("ownEnabled");

    // Player one answers bank 1's first riddle right: the turn meets the
    // token first, after the question, then the two buttons after the verdict.
    QTest::newRow("the player's token")
        << "Image1" << QStringList{testing::kQuestionCaption, testing::kErrorCaption} << true;
    QTest::newRow("the player's own button")
        << "Command1"
        << QStringList{testing::kQuestionCaption, testing::kRightCaption, testing::kErrorCaption}
        << true;
    // Player one's button is switched off before player two's is switched on, so the error leaves
    // the first one disabled.
    QTest::newRow("the other player's button")
        << "Command2"
        << QStringList{testing::kQuestionCaption, testing::kRightCaption, testing::kErrorCaption}
        << false;
}

void TestBoard::aVanishedControlIsARuntimeErrorNotACrash()
{
    QFETCH(QString, control);
    QFETCH(QStringList, titles);
    QFETCH(bool, ownEnabled);
    Form1 &board = testing::enterTheBoard();
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(1);
    dialogs.replies << QStringLiteral("1");
    // Deleting the control behind the board's back clears the board's guarded pointer to it, which
    // is why Command1 can be tested for null at the end.
    delete board.findChild<QWidget *>(control);
    // The click's handler, as the button would run it if it were still there.
    QVERIFY(!rt::runHandler(&board, [&board] { board.Command1_Click(); }));
    // The list is compared whole, so a dialog too many, one missing or a different order fails the
    // row.
    QCOMPARE(dialogs.titles(), titles);
    QCOMPARE(dialogs.calls.last().prompt, QStringLiteral("執行階段錯誤 '424':\n\n需要物件"));
    if (board.Command1)
        QCOMPARE(board.Command1->isEnabled(), ownEnabled);
}

namespace {

// Clicks every button of the board while a dialog is open, as an impatient
// player would. A click that got through would open a second dialog: that one
// is closed at once and counted.
int clickTheBoardBehind(QWidget *dialog, Form1 &board)
{
    int secondDialogs = 0;
    for (QPushButton *button : {static_cast<QPushButton *>(board.Command1.data()),
                                static_cast<QPushButton *>(board.Command2.data()),
                                static_cast<QPushButton *>(board.Command3.data())}) {
        // A second dialog would run its own event loop inside the click, and the click would not
        // return until it closed. Only a timer can act meanwhile. It lives for one button's click
        // and stops when it goes out of scope, before the variables its handler refers to.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget *open = QApplication::activeModalWidget();
            // The dialog under test is itself modal and has to stay open; only another one on top
            // of it is closed.
            if (open && open != dialog) {
                ++secondDialogs;
                open->close();
            }
        });
        closer.start(10);
        // Through the window system, as a real click comes: a click handed
        // straight to the widget would pass by the modal dialog.
        QTest::mouseClick(board.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(&board, button->rect().center()));
        QCoreApplication::processEvents();
    }
    return secondDialogs;
}

} // namespace

void TestBoard::noClickReachesTheBoardWhileADialogIsOpen_data()
{
    QTest::addColumn<QString>("dialogTitle");
    QTest::newRow("the question dialog") << testing::kQuestionCaption;
    QTest::newRow("the verdict dialog") << testing::kRightCaption;
    QTest::newRow("the leave message") << testing::kLeaveCaption;
}

void TestBoard::noClickReachesTheBoardWhileADialogIsOpen()
{
    // The real dialogs: each is modal, so the board takes no click while one
    // is open and a turn never starts inside another.
    QFETCH(QString, dialogTitle);
    Form1 &board = testing::enterTheBoard();
    ScriptedChance chance;
    chance.queueDraw(1); // bank 1's first riddle, answer 1
    int secondDialogs = 0;
    QStringList seen;
    // A std::function, because the handler passes itself on for the next dialog. It captures by
    // reference, so it and the counters have to outlive the dialogs.
    std::function<void(QWidget *)> act = [&](QWidget *dialog) {
        seen << dialog->windowTitle();
        if (dialog->windowTitle() == dialogTitle)
            secondDialogs += clickTheBoardBehind(dialog, board);
        // An edit field marks the question dialog: it gets the right answer, and the handler is
        // armed again for the verdict that follows. A dialog without one is closed with Return and
        // ends the chain.
        if (auto *edit = dialog->findChild<QLineEdit *>()) {
            edit->setText(QStringLiteral("1"));
            QTest::keyClick(edit, Qt::Key_Return);
            testing::whenDialogOpens(act);
        } else {
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    };
    // Armed before the click below, which returns only once the modal dialogs it opens have been
    // closed.
    testing::whenDialogOpens(act);
    // A dialog that is not modal is never found as the modal one: close it
    // after a while, so that the test fails instead of waiting for ever.
    bool modalDialogMissing = false;
    QTimer stray;
    stray.start(3000);
    QObject::connect(&stray, &QTimer::timeout, [&] {
        // Any visible dialog still up when the timer fires is recorded before all are closed, so
        // the test fails with that as its reason.
        for (QWidget *window : QApplication::topLevelWidgets())
            modalDialogMissing |= window->isVisible() && qobject_cast<QDialog *>(window);
        testing::closeOpenDialogs();
    });
    // The question and the verdict both belong to player one's turn, so those two rows press the
    // same button.
    QTest::mouseClick(dialogTitle == testing::kLeaveCaption ? board.Command3.data()
                                                            : board.Command1.data(),
                      Qt::LeftButton);
    QVERIFY(!modalDialogMissing);
    QVERIFY(seen.contains(dialogTitle));
    QCOMPARE(secondDialogs, 0);
    // A turn uses up the queued draw; the leave message takes none, so there the draw may remain.
    QVERIFY(chance.values.isEmpty() || dialogTitle == testing::kLeaveCaption);
    const bool played = dialogTitle != testing::kLeaveCaption;
    // Answering 1 to the first riddle is right, so a played turn lifts the token one step of 480
    // twips and hands the turn to player two. The leave message keeps both as they were.
    QCOMPARE(board.Image1->top(), played ? 4200.f : 4680.f);
    QCOMPARE(board.Command1->isEnabled(), !played);
    QCOMPARE(board.Command2->isEnabled(), played);
}

void TestBoard::answerButtonsLookBold_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("player one's answer button") << "Command1";
    QTest::newRow("player two's answer button") << "Command2";
}

void TestBoard::answerButtonsLookBold()
{
    QFETCH(QString, name);
    testing::expectLooksBold(testing::enterTheBoard(), name);
}

// The tests show real widgets, so this main creates a QApplication.
QTEST_MAIN(TestBoard)
#include "tst_board.moc"
