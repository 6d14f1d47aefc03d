// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable on a desktop: a private X server with a real window
// manager (openbox). Every dialog belongs to the board and opens over it with
// its caption in view, every window has a fixed size, and a window that the
// game hides comes back where it was.
#include "tests/game_facts.h"
#include "tests/x_server.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QRegularExpression>
#include <QTest>

using namespace testing;

namespace {

// What a title bar needs besides its caption: the window menu's icon and
// three boxes, each about as wide as the bar is high.
constexpr int kTitleBarButtons = 4 * 18;

enum Dialog { RightVerdict, WrongVerdict, Winner, LeaveMessage, Question };

// Where the player clicks while a dialog of the board is open.
enum StrayClick { OnTheBoardUnderTheQuestion, TwiceOnTheAnswerButton, OnTheBoardUnderTheVerdict };

// The least and greatest size a window asks the window manager for.
struct SizeHints
{
    QSize minimum;
    QSize maximum;
};

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void dialogsOpenOverTheBoard_data();
    void dialogsOpenOverTheBoard();
    void windowsComeBackWhereTheyWere_data();
    void windowsComeBackWhereTheyWere();
    void wholeRaceFromTheKeyboard();
    void keysAfterAClickWhileADialogIsOpen_data();
    void keysAfterAClickWhileADialogIsOpen();

private:
    QString run(const QString &program, const QStringList &arguments);
    void startGame();
    void waitGone(const QString &caption);

    QRect clientArea(const QString &window);
    qulonglong transientFor(const QString &window);
    SizeHints sizeHints(const QString &window);
    QStringList allowedActions(const QString &window);

    XServer m_server;
    WindowManager m_manager;
    QProcess m_game;
};

void TestDesktop::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY2(m_manager.start(m_server), qPrintable(m_manager.error()));
}

void TestDesktop::cleanup()
{
    m_server.endGame(m_game);
}

QString TestDesktop::run(const QString &program, const QStringList &arguments)
{
    return m_server.run(program, arguments).value_or(QString());
}

void TestDesktop::waitGone(const QString &caption)
{
    QVERIFY2(m_server.waitGone(caption), qPrintable(caption + QStringLiteral(" stayed on screen")));
}

// The game with every draw fixed: each question is the first riddle of the
// player's bank, answered right with "1".
void TestDesktop::startGame()
{
    m_game.setProcessEnvironment(m_server.environment());
    m_game.start(QStringLiteral(FIXED_DRAWS_EXECUTABLE), {});
    QVERIFY(m_game.waitForStarted(5000));
}

QRect TestDesktop::clientArea(const QString &window)
{
    return m_server.clientArea(window);
}

qulonglong TestDesktop::transientFor(const QString &window)
{
    return m_server.transientFor(window);
}

SizeHints TestDesktop::sizeHints(const QString &window)
{
    const QString property = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                           QStringLiteral("WM_NORMAL_HINTS")});
    auto size = [&property](const char *which) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("program specified %1 size: (\\d+) by (\\d+)")
                                   .arg(QLatin1String(which)))
                .match(property);
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt())
                                : QSize();
    };
    return {size("minimum"), size("maximum")};
}

QStringList TestDesktop::allowedActions(const QString &window)
{
    const QString property =
        run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    const qsizetype equals = property.indexOf(QLatin1Char('='));
    QStringList actions;
    for (const QString &action : property.mid(equals + 1).split(QLatin1Char(',')))
        actions << action.trimmed();
    return actions;
}

void TestDesktop::dialogsOpenOverTheBoard_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::newRow("the right verdict") << int(RightVerdict) << kRightCaption;
    QTest::newRow("the wrong verdict") << int(WrongVerdict) << kWrongCaption;
    QTest::newRow("the winner") << int(Winner) << kWinnerCaption;
    QTest::newRow("the leave message") << int(LeaveMessage) << kLeaveCaption;
    QTest::newRow("the question") << int(Question) << kQuestionCaption;
}

void TestDesktop::dialogsOpenOverTheBoard()
{
    QFETCH(int, dialog);
    QFETCH(QString, caption);
    startGame();
    const QString board = m_server.enterTheBoard();
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");
    switch (dialog) {
    case RightVerdict:
        m_server.answer(board, 1, QStringLiteral("1"), caption);
        break;
    case WrongVerdict:
        m_server.answer(board, 1, QStringLiteral("2"), caption);
        break;
    case Winner:
        m_server.playToAWin(board);
        break;
    case LeaveMessage:
        QVERIFY(m_server.clickAt(board, kLeaveButton));
        break;
    case Question:
        QVERIFY(m_server.clickAt(board, kAnswerOne));
        break;
    }
    if (QTest::currentTestFailed())
        return;
    const QString opened = m_server.findWindow(caption);
    QVERIFY2(!opened.isEmpty(), qPrintable(caption + QStringLiteral(" never came")));

    // It belongs to the board, and opens over it.
    QCOMPARE(transientFor(opened), board.toULongLong());
    // A window manager frames and places a dialog a moment after it is
    // mapped, on a busy machine some while after: the dialog counts as over
    // the board once it has been put there, within a deadline.
    const QRect boardArea = clientArea(board);
    QRect dialogArea;
    const bool placed = QTest::qWaitFor(
        [&] {
            dialogArea = clientArea(opened);
            return boardArea.contains(dialogArea.center());
        },
        5000);
    QVERIFY2(placed, qPrintable(QStringLiteral("dialog at (%1, %2) %3×%4, board at (%5, %6) %7×%8")
                                    .arg(dialogArea.x())
                                    .arg(dialogArea.y())
                                    .arg(dialogArea.width())
                                    .arg(dialogArea.height())
                                    .arg(boardArea.x())
                                    .arg(boardArea.y())
                                    .arg(boardArea.width())
                                    .arg(boardArea.height())));

    // Its caption fits in the title bar beside the bar's boxes.
    QFont titleFont(WindowManager::titleFont());
    titleFont.setPixelSize(WindowManager::titleFontPixels());
    titleFont.setBold(true);
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(caption);
    QVERIFY2(dialogArea.width() >= 200, qPrintable(QString::number(dialogArea.width())));
    QVERIFY2(dialogArea.width() >= captionWidth + kTitleBarButtons,
             qPrintable(QStringLiteral("%1 pixels for a caption of %2")
                            .arg(dialogArea.width())
                            .arg(captionWidth)));

    // The dialog and the board have a fixed size: nothing to resize or maximise.
    for (const QString &fixed : {opened, board}) {
        const SizeHints hints = sizeHints(fixed);
        QVERIFY(hints.minimum.isValid());
        QCOMPARE(hints.maximum, hints.minimum);
        QCOMPARE(clientArea(fixed).size(), hints.minimum);
        const QStringList actions = allowedActions(fixed);
        QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")),
                 qPrintable(actions.join(QLatin1Char(' '))));
        QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));
        QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
        QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")));
    }
}

namespace {

// A window shown again stands where it stood when it was hidden, to the
// device pixel.
void cameBack(const QString &window, QPoint left, QPoint back)
{
    QVERIFY2(back == left, qPrintable(QStringLiteral("%1 left (%2, %3) and came back at (%4, %5)")
                                          .arg(window)
                                          .arg(left.x())
                                          .arg(left.y())
                                          .arg(back.x())
                                          .arg(back.y())));
}

} // namespace

void TestDesktop::windowsComeBackWhereTheyWere_data()
{
    QTest::addColumn<bool>("movedByThePlayer");
    QTest::newRow("where the window manager placed them") << false;
    QTest::newRow("where the player moved them") << true;
}

void TestDesktop::windowsComeBackWhereTheyWere()
{
    QFETCH(bool, movedByThePlayer);
    startGame();
    const QString title = m_server.findWindow(kTitleCaption);
    QVERIFY(!title.isEmpty());
    const int ratio = scaleOf(m_server.environment());
    auto moveTo = [&](const QString &moved, QPoint logical) {
        const QPoint place = logical * ratio;
        QVERIFY(m_server.xdotool({QStringLiteral("windowmove"), moved, QString::number(place.x()),
                                  QString::number(place.y())}));
        QTRY_VERIFY_WITH_TIMEOUT((clientArea(moved).topLeft() - place).manhattanLength() < 40,
                                 5000);
    };
    if (movedByThePlayer)
        moveTo(title, QPoint(60, 480));
    QVERIFY(m_server.waitSettled(title));
    const QPoint titlePlace = clientArea(title).topLeft();

    QVERIFY(m_server.clickAt(title, kEnterLabel));
    const QString board = m_server.findWindow(kBoardCaption);
    QVERIFY(!board.isEmpty());
    if (movedByThePlayer)
        moveTo(board, QPoint(500, 300));
    QVERIFY(m_server.waitSettled(board));
    const QPoint boardPlace = clientArea(board).topLeft();

    m_server.playToAWin(board);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_server.pressReturn());
    waitGone(kWinnerCaption);
    QCOMPARE(m_server.findWindow(kTitleCaption), title);
    waitGone(kBoardCaption);
    QVERIFY(m_server.waitSettled(title));
    cameBack(QStringLiteral("the title screen"), titlePlace, clientArea(title).topLeft());
    if (QTest::currentTestFailed())
        return;

    QVERIFY(m_server.clickAt(title, kEnterLabel));
    QCOMPARE(m_server.findWindow(kBoardCaption), board);
    QVERIFY(m_server.waitSettled(board));
    cameBack(QStringLiteral("the board"), boardPlace, clientArea(board).topLeft());
}

// From the title screen to the title screen again, and out, with the keys
// alone: Tab and Enter on 進入遊戲, the race to its end, Enter on the winner,
// then Tab, Tab and Enter on 離開遊戲. The focus is always where the next key
// goes.
void TestDesktop::wholeRaceFromTheKeyboard()
{
    startGame();
    const QString title = m_server.findWindow(kTitleCaption);
    QVERIFY2(!title.isEmpty(), "the title screen never came");
    QVERIFY(m_server.waitSettled(title));
    QVERIFY(m_server.waitFocused(title));
    QVERIFY(m_server.xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(m_server.pressReturn());
    const QString board = m_server.findWindow(kBoardCaption);
    QVERIFY2(!board.isEmpty(), "Tab and Enter on the title did not enter the board");
    QVERIFY(m_server.waitSettled(board));
    m_server.playToAWinWithKeys(board);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_server.pressReturn());
    waitGone(kWinnerCaption);
    const QString titleAgain = m_server.findWindow(kTitleCaption);
    QVERIFY2(!titleAgain.isEmpty(), "the title screen never came back");
    QVERIFY(m_server.waitGone(kBoardCaption));
    QVERIFY(m_server.waitFocused(titleAgain));
    QVERIFY(m_server.xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                              QStringLiteral("Return")}));
    QVERIFY2(m_game.waitForFinished(10000), "Tab, Tab and Enter on the title did not leave");
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestDesktop::keysAfterAClickWhileADialogIsOpen_data()
{
    QTest::addColumn<int>("click");
    QTest::newRow("a click on the board while the question is open")
        << int(OnTheBoardUnderTheQuestion);
    QTest::newRow("a double click on 回答") << int(TwiceOnTheAnswerButton);
    QTest::newRow("a click on the board while the verdict is open")
        << int(OnTheBoardUnderTheVerdict);
}

// A click that lands on the board while one of its dialogs is open takes
// nothing from the keys: the dialog keeps the keyboard, and once it is
// closed the board has it back.
void TestDesktop::keysAfterAClickWhileADialogIsOpen()
{
    QFETCH(int, click);
    startGame();
    const QString board = m_server.enterTheBoard();
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");
    QVERIFY(m_server.waitSettled(board));
    QVERIFY2(m_server.waitFocused(board), "the board never took the keyboard");
    if (click == TwiceOnTheAnswerButton) {
        const int ratio = scaleOf(m_server.environment());
        QVERIFY(m_server.xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("--window"), board,
             QString::number(kAnswerOne.x() * ratio), QString::number(kAnswerOne.y() * ratio),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("1")}));
    } else {
        QVERIFY(m_server.pressReturn());
    }
    const QString question = m_server.findWindow(kQuestionCaption);
    QVERIFY2(!question.isEmpty(), "no question dialog opened");
    QVERIFY2(m_server.waitFocused(question), "the question never took the keyboard");
    if (click == OnTheBoardUnderTheQuestion)
        QVERIFY(m_server.clickAt(board, kAnswerTwo));
    QVERIFY2(m_server.waitFocused(question), "the click took the keyboard from the question");
    QVERIFY(m_server.type(QStringLiteral("1")));
    QVERIFY(m_server.pressReturn());
    const QString verdict = m_server.findWindow(kRightCaption);
    QVERIFY2(!verdict.isEmpty(), "the typed 1 was not taken as the right reply");
    QVERIFY2(m_server.waitFocused(verdict), "the verdict never took the keyboard");
    if (click == OnTheBoardUnderTheVerdict)
        QVERIFY(m_server.clickAt(board, kAnswerTwo));
    QVERIFY2(m_server.waitFocused(verdict), "the click took the keyboard from the verdict");
    QVERIFY(m_server.pressReturn());
    QVERIFY2(m_server.waitGone(kRightCaption), "Enter did not close the verdict");
    QVERIFY2(m_server.waitFocused(board), "the board did not take the keyboard back");
    // The next Enter answers for player two.
    QVERIFY(m_server.pressReturn());
    QVERIFY2(!m_server.findWindow(kQuestionCaption).isEmpty(), "Enter on the board asked nothing");
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
