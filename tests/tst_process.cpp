// The real executable on a private X server: started, clicked and closed as a
// player would, and watched for how it ends.
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kTitleCaption = QStringLiteral("『Pelmora』歡迎~請先看完遊戲說明");
const QString kBoardCaption = QStringLiteral("『Pelmora』開始囉~");
const QString kQuestionCaption = QStringLiteral("問答中…");

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void leaveLabelEndsAtOnce();
    void closeBoxEndsTheGame_data();
    void closeBoxEndsTheGame();
    void closeBoxWaitsForAnOpenQuestion();

private:
    void startGame();
    QString findWindow(const QString &caption, int timeoutMs = 10000);
    bool windowShown(const QString &caption);
    void xdotool(const QStringList &arguments);
    void clickAt(const QString &window, int x, int y);
    void sendClose(const QString &window);

    QProcess m_server;
    QString m_display;
    QProcess m_game;
    QProcessEnvironment m_environment;
};

void TestProcess::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QVERIFY2(!xvfb.isEmpty(), "Xvfb is needed (package xvfb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed (package xdotool)");
    m_server.setProgram(xvfb);
    m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                           QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-noreset")});
    m_server.start();
    QVERIFY(m_server.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!m_server.canReadLine() && waited.elapsed() < 10000)
        m_server.waitForReadyRead(100);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
    QVERIFY2(m_display.size() > 1, "Xvfb told no display number");

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
}

void TestProcess::cleanupTestCase()
{
    m_server.terminate();
    m_server.waitForFinished(5000);
}

void TestProcess::cleanup()
{
    if (m_game.state() != QProcess::NotRunning) {
        m_game.kill();
        m_game.waitForFinished(5000);
    }
}

void TestProcess::startGame()
{
    m_game.setProcessEnvironment(m_environment);
    m_game.setProgram(QStringLiteral(PELMORA_EXECUTABLE));
    m_game.start();
    QVERIFY(m_game.waitForStarted());
}

void TestProcess::xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
}

QString TestProcess::findWindow(const QString &caption, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        QProcess tool;
        tool.setProcessEnvironment(m_environment);
        tool.start(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QRegularExpression::escape(caption)});
        tool.waitForFinished(5000);
        const QString found = QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
        if (!found.isEmpty())
            return found.split(QLatin1Char('\n')).first();
        QTest::qWait(50);
    }
    return QString();
}

bool TestProcess::windowShown(const QString &caption)
{
    return !findWindow(caption, 300).isEmpty();
}

void TestProcess::clickAt(const QString &window, int x, int y)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
             QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

void TestProcess::sendClose(const QString &window)
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(QStringLiteral(SEND_CLOSE_EXECUTABLE), {window});
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
}

void TestProcess::leaveLabelEndsAtOnce()
{
    startGame();
    const QString title = findWindow(kTitleCaption);
    QVERIFY2(!title.isEmpty(), "the title screen never came up");
    // Only the title screen is on screen; the board waits hidden.
    QVERIFY(!windowShown(kBoardCaption));
    QElapsedTimer clock;
    clock.start();
    clickAt(title, 216 + 30, 144 + 8);
    QVERIFY(m_game.waitForFinished(3000));
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestProcess::closeBoxEndsTheGame_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::newRow("the title screen's close box") << false;
    QTest::newRow("the board's close box") << true;
}

void TestProcess::closeBoxEndsTheGame()
{
    QFETCH(bool, onBoard);
    startGame();
    QString window = findWindow(kTitleCaption);
    QVERIFY(!window.isEmpty());
    if (onBoard) {
        clickAt(window, 24 + 30, 144 + 8);
        window = findWindow(kBoardCaption);
        QVERIFY2(!window.isEmpty(), "the enter label did not bring the board");
        QVERIFY(!windowShown(kTitleCaption));
    }
    sendClose(window);
    QVERIFY(m_game.waitForFinished(3000));
    QCOMPARE(m_game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_game.exitCode(), 0);
}

void TestProcess::closeBoxWaitsForAnOpenQuestion()
{
    startGame();
    const QString title = findWindow(kTitleCaption);
    QVERIFY(!title.isEmpty());
    clickAt(title, 24 + 30, 144 + 8);
    const QString board = findWindow(kBoardCaption);
    QVERIFY(!board.isEmpty());
    // A draw that asks nothing keeps the turn: click until a question opens.
    QString question;
    for (int attempt = 0; attempt < 20 && question.isEmpty(); ++attempt) {
        clickAt(board, 32 + 24, 336 + 16);
        question = findWindow(kQuestionCaption, 1500);
    }
    QVERIFY2(!question.isEmpty(), "no question dialog opened");
    sendClose(board);
    QTest::qWait(500);
    QCOMPARE(m_game.state(), QProcess::Running);
    QVERIFY(windowShown(kBoardCaption));
    QVERIFY(windowShown(kQuestionCaption));
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
