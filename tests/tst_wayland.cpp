// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable in a Wayland session (weston with XWayland), started as
// from the session's menu, with no platform chosen: whatever the player
// clicks on a title bar leaves the game running unless it is the close box,
// the dialogs open over the board, the windows come back where they were,
// and a whole race is played to its winner. And the same game on Qt's own
// Wayland platform, as a player who chooses it runs it: no box of the title
// bar that Qt draws there ends the game but the close box, which ends it at
// once, also on a busy machine.
#include "tests/game_facts.h"
#include "tests/weston_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sched.h>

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

namespace {

// The title bar Qt draws for itself on its own Wayland platform: a frame
// of 3 pixels round the client area, under a bar 30 pixels high, all in the
// colour of a window's face; its boxes' middles stand 15 pixels below the
// frame's top edge and 17 (close), 40 (maximise) and 63 (minimise) pixels in
// from its right edge.
constexpr QRgb kQtFrameColour = 0xffefefef;
constexpr int kQtFrameBorder = 3;
constexpr int kQtTitleBarHeight = 30;
constexpr int kQtBoxMiddle = 15;
enum class QtBox { Close = 17, Maximise = 40, Minimise = 63 };
// No window of the game is narrower.
constexpr int kNarrowest = 150;

enum class NativeWindow { Title, Board, Question };

QPoint boxOf(const QRect &frame, QtBox box)
{
    return {frame.left() + frame.width() - int(box), frame.top() + kQtBoxMiddle};
}

// Whether the close box's cross is drawn where a frame's close box is: ink
// in the middle, dark on an active window and grey on another, and the face's
// colour round it.
bool hasCloseBox(const QImage &shot, const QRect &frame)
{
    constexpr int kRound = 7;
    const QPoint middle = boxOf(frame, QtBox::Close);
    const auto face = [&](QPoint at) {
        return shot.rect().contains(at) && shot.pixel(at) == kQtFrameColour;
    };
    for (const QPoint side :
         {QPoint(kRound, 0), QPoint(-kRound, 0), QPoint(0, kRound), QPoint(0, -kRound)})
        if (!face(middle + side))
            return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (shot.rect().contains(middle + QPoint(dx, dy)) && !face(middle + QPoint(dx, dy)))
                return true;
    return false;
}

// Whether the maximise box's square is drawn where a frame's is: its left
// side in ink, its inside in the face's colour.
bool hasMaximiseBox(const QImage &shot, const QRect &frame)
{
    constexpr int kToLeftSide = 5;
    const QPoint middle = boxOf(frame, QtBox::Maximise);
    const QPoint side = middle - QPoint(kToLeftSide, 0);
    return shot.rect().contains(side) && shot.pixel(side) != kQtFrameColour &&
           shot.pixel(middle) == kQtFrameColour;
}

// The frame whose top edge runs from first to last in the face's colour.
// Its rounded corners leave that run short by as many pixels as the frame
// is thick at either end; where a window beside it shows the same colour,
// the run goes on, and the frame's right edge is where its boxes are, the
// first from the right at this frame's height.
QRect frameAlong(const QImage &shot, int first, int last, int top)
{
    const int left = first - kQtFrameBorder;
    for (int right = last + 1 + kQtFrameBorder; right >= left + kNarrowest; --right) {
        const QRect frame(left, top, right - left, 0);
        if (hasCloseBox(shot, frame) && hasMaximiseBox(shot, frame))
            return frame;
    }
    return {};
}

// The frames in the shot, top to bottom: wherever a row runs wide in the
// face's colour under a row that does not, with a close box and a maximise
// box along it.
QList<QRect> qtFrames(const QImage &shot)
{
    QList<QRect> frames;
    for (int row = 0; row + kQtTitleBarHeight < shot.height(); ++row) {
        for (int x = 0; x < shot.width();) {
            if (shot.pixel(x, row) != kQtFrameColour) {
                ++x;
                continue;
            }
            int end = x;
            while (end < shot.width() && shot.pixel(end, row) == kQtFrameColour)
                ++end;
            const int middle = (x + end) / 2;
            const bool topEdge = end - x >= kNarrowest - 2 * kQtFrameBorder &&
                                 (row == 0 || shot.pixel(middle, row - 1) != kQtFrameColour);
            if (topEdge && row + kQtTitleBarHeight < shot.height()) {
                const QRect frame = frameAlong(shot, x, end - 1, row);
                if (!frame.isNull())
                    frames << frame;
            }
            x = end;
        }
    }
    return frames;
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
    void nativeBoxesLeaveTheGameRunning_data();
    void nativeBoxesLeaveTheGameRunning();
    void nativeCloseBoxEndsTheGame_data();
    void nativeCloseBoxEndsTheGame();

private:
    void startGame();
    QString windowOf(bool board);
    void expectInFrontOfTheBoard(const QString &board, const QString &caption);
    void expectEndedWithStatusZero();
    // The game on Qt's own Wayland platform, as a player who chose it runs it.
    void startNativeGame();
    // Puts the window on screen: the title screen as it comes, the board
    // through 進入遊戲, the question through player one's 回答; its frame, or
    // a null rectangle when it never came.
    QRect openNative(NativeWindow window);
    // Clicks the point of the frame's client area until the next window
    // shows, as a player clicks again when the first click meets a window
    // that the compositor is still handing the pointer to.
    QRect clickUntilShown(const QRect &frame, QPoint point, NativeWindow next);
    // The frame of the window, found on weston's output; a null rectangle
    // once the time is up.
    QRect nativeFrame(NativeWindow window, int timeoutMs = 10000);
    // The frame of the maximised window, which fills weston's output with
    // its boxes at its right; a null rectangle once the time is up.
    QRect maximisedFrame();
    QString gameEnded();
    // Puts every thread of the game on one processor, the first this test
    // may run on, and lets its threads that read the compositor's messages
    // run only when nothing else there wants to, as on a machine that is kept
    // busy; whether there were such threads.
    bool starveReaders();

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

void TestWayland::startNativeGame()
{
    QProcessEnvironment environment = m_session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    m_game.setProcessEnvironment(environment);
    m_game.start(QStringLiteral(FIXED_DRAWS_EXECUTABLE), {});
    QVERIFY(m_game.waitForStarted(5000));
    QVERIFY2(!nativeFrame(NativeWindow::Title).isNull(), "the title screen never came");
}

QRect TestWayland::nativeFrame(NativeWindow window, int timeoutMs)
{
    // The client areas' sizes and the frame round them.
    const int titleWidth = kTitleSize.width() + 2 * kQtFrameBorder;
    const int boardWidth = kBoardSize.width() + 2 * kQtFrameBorder;
    QRect seen;
    QElapsedTimer waited;
    waited.start();
    do {
        QRect found;
        for (const QRect &frame : qtFrames(m_session.outputShot())) {
            const bool which = window == NativeWindow::Title ? frame.width() == titleWidth
                               : window == NativeWindow::Board
                                   ? frame.width() == boardWidth
                                   : frame.width() != titleWidth && frame.width() != boardWidth;
            if (which) {
                found = frame;
                break;
            }
        }
        // Found in the same place twice running: the compositor has put the
        // window there, not just begun to.
        if (!found.isNull() && found == seen)
            return found;
        seen = found;
        QTest::qWait(200);
    } while (waited.elapsed() < timeoutMs);
    return {};
}

QRect TestWayland::maximisedFrame()
{
    QElapsedTimer waited;
    waited.start();
    do {
        for (const QRect &frame : qtFrames(m_session.outputShot()))
            if (frame.width() == WestonSession::screenArea().width())
                return frame;
        QTest::qWait(200);
    } while (waited.elapsed() < 10000);
    return {};
}

QString TestWayland::gameEnded()
{
    if (m_game.state() == QProcess::Running)
        return QString();
    return QStringLiteral("the game ended with status %1: %2")
        .arg(m_game.exitCode())
        .arg(QString::fromLocal8Bit(m_game.readAllStandardError().right(500)));
}

bool TestWayland::starveReaders()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // Qt names the reading threads after their object, cut to the kernel's
    // 15 characters.
    const QString tasks = QStringLiteral("/proc/%1/task").arg(m_game.processId());
    int starved = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A thread that has ended meanwhile needs neither.
        if (sched_setaffinity(task.toInt(), sizeof one, &one) != 0)
            continue;
        QFile name(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "WaylandEventThr")
            continue;
        const sched_param none{};
        if (sched_setscheduler(task.toInt(), SCHED_IDLE, &none) == 0)
            ++starved;
    }
    return starved > 0;
}

QRect TestWayland::openNative(NativeWindow window)
{
    QRect frame = nativeFrame(NativeWindow::Title);
    if (window != NativeWindow::Title)
        frame = clickUntilShown(frame, kEnterLabel, NativeWindow::Board);
    if (window == NativeWindow::Question && !frame.isNull())
        frame = clickUntilShown(frame, kAnswerOne, NativeWindow::Question);
    return frame;
}

QRect TestWayland::clickUntilShown(const QRect &frame, QPoint point, NativeWindow next)
{
    constexpr int kTries = 3;
    for (int tries = 0; tries < kTries; ++tries) {
        if (!m_session.clickOnOutput(frame.topLeft() + QPoint(kQtFrameBorder, kQtTitleBarHeight) +
                                     point))
            return {};
        if (const QRect shown = nativeFrame(next); !shown.isNull())
            return shown;
    }
    return {};
}

void TestWayland::nativeBoxesLeaveTheGameRunning_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("times");
    // Weston maximises whatever asks for it, a window of fixed size too; the
    // second click gives the window back its own size.
    QTest::newRow("the title screen's maximise box, and again")
        << int(NativeWindow::Title) << int(QtBox::Maximise) << 2;
    QTest::newRow("the board's maximise box, and again")
        << int(NativeWindow::Board) << int(QtBox::Maximise) << 2;
    QTest::newRow("the question's maximise box, and again")
        << int(NativeWindow::Question) << int(QtBox::Maximise) << 2;
    QTest::newRow("the title screen's minimise box")
        << int(NativeWindow::Title) << int(QtBox::Minimise) << 1;
    QTest::newRow("the board's minimise box")
        << int(NativeWindow::Board) << int(QtBox::Minimise) << 1;
    QTest::newRow("the question's minimise box")
        << int(NativeWindow::Question) << int(QtBox::Minimise) << 1;
    QTest::newRow("the question's close box")
        << int(NativeWindow::Question) << int(QtBox::Close) << 1;
}

void TestWayland::nativeBoxesLeaveTheGameRunning()
{
    QFETCH(int, window);
    QFETCH(int, box);
    QFETCH(int, times);
    const auto which = NativeWindow(window);
    startNativeGame();
    if (QTest::currentTestFailed())
        return;
    const QRect before = openNative(which);
    QVERIFY2(!before.isNull(), "the window never came");
    QRect frame = before;
    for (int time = 0; time < times; ++time) {
        QVERIFY(m_session.clickOnOutput(boxOf(frame, QtBox(box))));
        QTest::qWait(1000);
        const QString ended = gameEnded();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
        if (QtBox(box) == QtBox::Maximise && time + 1 < times) {
            frame = maximisedFrame();
            QVERIFY2(!frame.isNull(), "the maximised window never showed");
        }
    }
    QTest::qWait(1000);
    const QString ended = gameEnded();
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    if (QtBox(box) != QtBox::Maximise)
        return;
    // Back at its own size, and still answering the player.
    const QRect after = nativeFrame(which);
    QCOMPARE(after.width(), before.width());
    const QPoint client = after.topLeft() + QPoint(kQtFrameBorder, kQtTitleBarHeight);
    if (which == NativeWindow::Title) {
        QVERIFY(m_session.clickOnOutput(client + kEnterLabel));
        QVERIFY2(!nativeFrame(NativeWindow::Board).isNull(), "the board never came");
    } else if (which == NativeWindow::Board) {
        QVERIFY(m_session.clickOnOutput(client + kAnswerOne));
        QVERIFY2(!nativeFrame(NativeWindow::Question).isNull(), "the question never came");
    }
}

void TestWayland::nativeCloseBoxEndsTheGame_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("oneProcessor");
    QTest::newRow("the title screen's") << int(NativeWindow::Title) << false;
    QTest::newRow("the board's") << int(NativeWindow::Board) << false;
    // Qt's threads that read the compositor's messages stop one after the
    // other as the game ends; on one processor the first is the most often
    // stopped before it has taken up the read the game opened for it, which
    // would leave the second waiting for ever.
    QTest::newRow("the title screen's, with the game on one processor")
        << int(NativeWindow::Title) << true;
    QTest::newRow("the board's, with the game on one processor")
        << int(NativeWindow::Board) << true;
}

void TestWayland::nativeCloseBoxEndsTheGame()
{
    QFETCH(int, window);
    QFETCH(bool, oneProcessor);
    startNativeGame();
    if (QTest::currentTestFailed())
        return;
    const QRect frame = openNative(NativeWindow(window));
    QVERIFY2(!frame.isNull(), "the window never came");
    if (oneProcessor)
        QVERIFY2(starveReaders(), "the game's reading threads were not found");
    QVERIFY(m_session.clickOnOutput(boxOf(frame, QtBox::Close)));
    expectEndedWithStatusZero();
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
