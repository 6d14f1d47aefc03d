// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable on a desktop: a private X server with a real window
// manager (openbox). Every dialog belongs to the board and opens over it with
// its caption in view, every window has a fixed size, and a window that the
// game hides comes back where it was.
#include "tests/x_server.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kTitleCaption = QStringLiteral("『Pelmora』歡迎~請先看完遊戲說明");
const QString kBoardCaption = QStringLiteral("『Pelmora』開始囉~");
const QString kQuestionCaption = QStringLiteral("問答中…");
const QString kRightCaption = QStringLiteral("答對了");
const QString kWrongCaption = QStringLiteral("答錯了");
const QString kWinnerCaption = QStringLiteral("勝利者");
const QString kLeaveCaption = QStringLiteral("別想那麼輕易就離開");

// Where the player clicks, in pixels from the top-left corner of the client
// area: the middle of each control.
const QPoint kEnterLabel(24 + 32, 144 + 8);
const QPoint kAnswerOne(32 + 24, 336 + 16);
const QPoint kAnswerTwo(336 + 24, 336 + 16);
const QPoint kLeaveButton(168 + 44, 0 + 12);

// What a title bar needs besides its caption: the window menu's icon and
// three boxes, each about as wide as the bar is high.
constexpr int kTitleBarButtons = 4 * 18;

enum Dialog { RightVerdict, WrongVerdict, Winner, LeaveMessage, Question };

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

private slots:
    void initTestCase();
    void cleanup();

    void dialogsOpenOverTheBoard_data();
    void dialogsOpenOverTheBoard();
    void windowsComeBackWhereTheyWere_data();
    void windowsComeBackWhereTheyWere();

private:
    QString run(const QString &program, const QStringList &arguments);
    void xdotool(const QStringList &arguments);
    QString window(const QString &caption);
    void waitGone(const QString &caption);
    QString startOnTheBoard();
    void answer(const QString &board, int player, const QString &reply, const QString &verdict);
    void playToAWin(const QString &board);

    QRect clientArea(const QString &window);
    qulonglong transientFor(const QString &window);
    SizeHints sizeHints(const QString &window);
    QStringList allowedActions(const QString &window);

    testing::XServer m_server;
    testing::WindowManager m_manager;
    QProcess m_game;
};

void TestDesktop::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY2(m_manager.start(m_server), qPrintable(m_manager.error()));
}

void TestDesktop::cleanup()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(5000);
    }
}

QString TestDesktop::run(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_server.environment());
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void TestDesktop::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_server.environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
}

QString TestDesktop::window(const QString &caption)
{
    return m_server.findWindow(caption);
}

void TestDesktop::waitGone(const QString &caption)
{
    QElapsedTimer waited;
    waited.start();
    while (!m_server.findWindow(caption, 0).isEmpty() && waited.elapsed() < 5000)
        QTest::qWait(20);
    QVERIFY2(m_server.findWindow(caption, 0).isEmpty(),
             qPrintable(caption + QStringLiteral(" stayed on screen")));
}

// The game with every draw fixed, on its board: each question is the first
// riddle of the player's bank, answered right with "1".
QString TestDesktop::startOnTheBoard()
{
    m_game.setProcessEnvironment(m_server.environment());
    m_game.start(QStringLiteral(FIXED_DRAWS_EXECUTABLE), {});
    if (!m_game.waitForStarted())
        return QString();
    const QString title = window(kTitleCaption);
    if (title.isEmpty() || !m_server.clickAt(title, kEnterLabel.x(), kEnterLabel.y()))
        return QString();
    return window(kBoardCaption);
}

// One answer turn up to its verdict, which stays open.
void TestDesktop::answer(const QString &board, int player, const QString &reply,
                         const QString &verdict)
{
    const QPoint button = player == 1 ? kAnswerOne : kAnswerTwo;
    QVERIFY(m_server.clickAt(board, button.x(), button.y()));
    QVERIFY2(!window(kQuestionCaption).isEmpty(), "no question dialog opened");
    xdotool({QStringLiteral("type"), reply});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    waitGone(kQuestionCaption);
    QVERIFY2(!window(verdict).isEmpty(), qPrintable(verdict + QStringLiteral(" never came")));
}

// Player one answers right nine times, player two always wrong; the winner
// dialog stays open.
void TestDesktop::playToAWin(const QString &board)
{
    for (int round = 1; round <= 9; ++round) {
        answer(board, 1, QStringLiteral("1"), kRightCaption);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        waitGone(kRightCaption);
        if (round < 9) {
            answer(board, 2, QStringLiteral("2"), kWrongCaption);
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            waitGone(kWrongCaption);
        }
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(!window(kWinnerCaption).isEmpty(), "the winner dialog never came");
}

// The window's client area on the screen, as the X server has it.
QRect TestDesktop::clientArea(const QString &window)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    auto field = [&info](const char *name) {
        const QRegularExpression pattern(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        const QRegularExpressionMatch match = pattern.match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

qulonglong TestDesktop::transientFor(const QString &window)
{
    const QString property = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                           QStringLiteral("WM_TRANSIENT_FOR")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(property);
    return match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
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
    const QString board = startOnTheBoard();
    QVERIFY2(!board.isEmpty(), "the enter label did not bring the board");
    switch (dialog) {
    case RightVerdict:
        answer(board, 1, QStringLiteral("1"), caption);
        break;
    case WrongVerdict:
        answer(board, 1, QStringLiteral("2"), caption);
        break;
    case Winner:
        playToAWin(board);
        break;
    case LeaveMessage:
        QVERIFY(m_server.clickAt(board, kLeaveButton.x(), kLeaveButton.y()));
        break;
    case Question:
        QVERIFY(m_server.clickAt(board, kAnswerOne.x(), kAnswerOne.y()));
        break;
    }
    if (QTest::currentTestFailed())
        return;
    const QString opened = window(caption);
    QVERIFY2(!opened.isEmpty(), qPrintable(caption + QStringLiteral(" never came")));

    // It belongs to the board, and opens over it.
    QCOMPARE(transientFor(opened), board.toULongLong());
    const QRect boardArea = clientArea(board);
    const QRect dialogArea = clientArea(opened);
    QVERIFY2(boardArea.contains(dialogArea.center()),
             qPrintable(QStringLiteral("dialog at (%1, %2) %3×%4, board at (%5, %6) %7×%8")
                            .arg(dialogArea.x())
                            .arg(dialogArea.y())
                            .arg(dialogArea.width())
                            .arg(dialogArea.height())
                            .arg(boardArea.x())
                            .arg(boardArea.y())
                            .arg(boardArea.width())
                            .arg(boardArea.height())));

    // Its caption fits in the title bar beside the bar's boxes.
    QFont titleFont(testing::WindowManager::titleFont());
    titleFont.setPixelSize(testing::WindowManager::titleFontPixels());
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

void TestDesktop::windowsComeBackWhereTheyWere_data()
{
    QTest::addColumn<bool>("movedByThePlayer");
    QTest::newRow("where the window manager placed them") << false;
    QTest::newRow("where the player moved them") << true;
}

void TestDesktop::windowsComeBackWhereTheyWere()
{
    QFETCH(bool, movedByThePlayer);
    m_game.setProcessEnvironment(m_server.environment());
    m_game.start(QStringLiteral(FIXED_DRAWS_EXECUTABLE), {});
    QVERIFY(m_game.waitForStarted());
    const QString title = window(kTitleCaption);
    QVERIFY(!title.isEmpty());
    auto moveTo = [&](const QString &moved, QPoint place) {
        xdotool({QStringLiteral("windowmove"), moved, QString::number(place.x()),
                 QString::number(place.y())});
        QTRY_VERIFY((clientArea(moved).topLeft() - place).manhattanLength() < 40);
    };
    if (movedByThePlayer)
        moveTo(title, QPoint(60, 480));
    const QPoint titlePlace = clientArea(title).topLeft();

    QVERIFY(m_server.clickAt(title, kEnterLabel.x(), kEnterLabel.y()));
    const QString board = window(kBoardCaption);
    QVERIFY(!board.isEmpty());
    if (movedByThePlayer)
        moveTo(board, QPoint(500, 300));
    const QPoint boardPlace = clientArea(board).topLeft();

    playToAWin(board);
    if (QTest::currentTestFailed())
        return;
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    waitGone(kWinnerCaption);
    QCOMPARE(window(kTitleCaption), title);
    waitGone(kBoardCaption);
    const QPoint titleBack = clientArea(title).topLeft();
    QVERIFY2((titleBack - titlePlace).manhattanLength() <= 2,
             qPrintable(QStringLiteral("the title screen left (%1, %2) and came back at (%3, %4)")
                            .arg(titlePlace.x())
                            .arg(titlePlace.y())
                            .arg(titleBack.x())
                            .arg(titleBack.y())));

    QVERIFY(m_server.clickAt(title, kEnterLabel.x(), kEnterLabel.y()));
    QCOMPARE(window(kBoardCaption), board);
    const QPoint boardBack = clientArea(board).topLeft();
    QVERIFY2((boardBack - boardPlace).manhattanLength() <= 2,
             qPrintable(QStringLiteral("the board left (%1, %2) and came back at (%3, %4)")
                            .arg(boardPlace.x())
                            .arg(boardPlace.y())
                            .arg(boardBack.x())
                            .arg(boardBack.y())));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
