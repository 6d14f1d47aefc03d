// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/x_server.h"

#include "tests/game_facts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace testing {

// Starts a private Xvfb and drives programs on it from outside: windows are found, measured,
// clicked and typed into by running xdotool, xwininfo and xprop as short child processes. start()
// or attach() must come first, since they set the display and the environment that run() hands to
// those tools. On top of run() sit polling waits, whose pauses keep the test's event loop going,
// and on top of those whole turns of a game, which report failures through QtTest. A window
// manager can be put on such a server; its start() waits until it has announced itself on the root
// window.
XServer::~XServer()
{
    // SIGTERM lets Xvfb remove its lock file and socket; the kill is for a server that has not
    // ended after five seconds.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            endProcess(m_server);
    }
}

int scaleOf(const QProcessEnvironment &environment)
{
    // toInt() gives 0 for an unset or fractional value, so 1.5 counts as 1 while 2 gives 2.
    const int factor = environment.value(QStringLiteral("QT_SCALE_FACTOR")).toInt();
    return factor > 1 ? factor : 1;
}

bool XServer::start(const QString &screenAsked)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        m_error = QStringLiteral("Xvfb and xdotool are needed (packages xvfb, xdotool)");
        return false;
    }
    // By default a screen of 1024 by 768 logical pixels, on the scale the
    // game runs with.
    const int ratio = scaleOf(QProcessEnvironment::systemEnvironment());
    const QString screen = screenAsked.isEmpty()
                               ? QStringLiteral("%1x%2x24").arg(1024 * ratio).arg(768 * ratio)
                               : screenAsked;
    // With -displayfd 1, Xvfb picks a free number itself and writes it to its standard output.
    // -noreset keeps the server from resetting when its last client leaves, which a short-lived
    // xdotool call could otherwise cause.
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-noreset")});
    if (!m_server.waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Waits for a whole line, so that a number such as 99 is not read as 9.
    while (!m_server.canReadLine() && waited.elapsed() < 10000)
        m_server.waitForReadyRead(100);
    const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb told no display number");
        return false;
    }
    m_display = QLatin1Char(':') + number;
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus: the game's accessibility bridge gives up at once.
    // Without this, D-Bus launches a bus for this display on demand, and a
    // game was seen to wait for ever there in its first second.
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                         QStringLiteral("unix:path=/nonexistent/pelmora-test-bus"));
    return true;
}

void XServer::attach(const QString &display, const QProcessEnvironment &environment)
{
    m_display = display;
    m_environment = environment;
}

// Each round is one xdotool search against the whole caption; escaping keeps a question mark or a
// bracket in it literal. The time is checked only between looks, so there is at least one look,
// and a slow xdotool can run past timeoutMs.
QString XServer::findWindow(const QString &caption, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    do {
        // xdotool fails when it finds nothing.
        const QString found =
            run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"),
                 QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$')},
                5000)
                .value_or(QString())
                .trimmed();
        // xdotool prints one window id to a line, in decimal.
        if (!found.isEmpty())
            return found.split(QLatin1Char('\n')).first();
        // The test's own events go on meanwhile: a child process that ends
        // is seen to have ended.
        QTest::qWait(50);
    } while (waited.elapsed() < timeoutMs);
    return QString();
}

// Each check is a single findWindow() look. The time counts only while the window is still there,
// so one that is gone by the last look is still a success.
bool XServer::waitGone(const QString &caption, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    while (!findWindow(caption, 0).isEmpty()) {
        if (waited.elapsed() >= timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The X server removes the windows only after the killed program's connection drops, so the end of
// the process alone is not enough. A window that stays gives a warning and does not fail the test.
void XServer::endGame(QProcess &game) const
{
    endProcess(game);
    for (const QString &caption : {kTitleCaption, kBoardCaption}) {
        if (!waitGone(caption))
            qWarning("%s stayed on screen after its game ended", qPrintable(caption));
    }
}

bool XServer::waitSettled(const QString &window, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    std::optional<QString> last;
    do {
        const std::optional<QString> place =
            run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}, 5000);
        // Compares the whole printed geometry, position and size. Both looks need a result, so
        // that two failed ones do not pass for a window at rest: places A, B, B succeed on the
        // third look.
        if (place && last && *place == *last)
            return true;
        last = place;
        QTest::qWait(100);
    } while (waited.elapsed() < timeoutMs);
    return false;
}

QRect XServer::clientArea(const QString &window) const
{
    const QString info =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).value_or(QString());
    // The match is case-sensitive, so Width does not pick up xwininfo's "Border width" line. The
    // sign is allowed for windows partly off the left or top of the screen; a field that is
    // missing reads as -1.
    auto field = [&info](const char *name) {
        const QRegularExpression pattern(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        const QRegularExpressionMatch match = pattern.match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    if (info.isEmpty())
        return {};
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

qulonglong XServer::transientFor(const QString &window) const
{
    const QString property = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                           QStringLiteral("WM_TRANSIENT_FOR")})
                                 .value_or(QString());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(property);
    // Base 16 accepts the 0x prefix: 0x1400007 gives 20971527, which can be compared with the
    // decimal ids from findWindow() once those are converted.
    return match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
}

bool XServer::clickAt(const QString &window, int x, int y) const
{
    // The game's logical pixels, on the screen's scale.
    const int ratio = scaleOf(m_environment);
    // On a scale of 2, the point (40, 25) is clicked at (80, 50) from the window's corner. The
    // click goes to whatever lies under the pointer there, so the window must not be covered.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                    QString::number(x * ratio), QString::number(y * ratio), QStringLiteral("click"),
                    QStringLiteral("1")});
}

// Blocks without running the test's event loop, which is why the waits here pause with qWait(). A
// program that cannot be started fails waitForFinished() as well, and endProcess() then has
// nothing to do.
std::optional<QString> XServer::run(const QString &program, const QStringList &arguments,
                                    int timeoutMs) const
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(timeoutMs)) {
        endProcess(tool);
        return std::nullopt;
    }
    // A successful run that prints nothing still gives a value, an empty string; xdotool() tells
    // success from failure by that.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool XServer::xdotool(const QStringList &arguments) const
{
    return run(QStringLiteral("xdotool"), arguments).has_value();
}

bool XServer::type(const QString &text) const
{
    return xdotool({QStringLiteral("type"), text});
}

bool XServer::pressReturn() const
{
    return xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

// Compares text, so the window must be given as findWindow() returns it: a hexadecimal id would
// never match.
bool XServer::waitFocused(const QString &window, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    do {
        if (run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, 5000)
                .value_or(QString())
                .trimmed() == window)
            return true;
        QTest::qWait(20);
    } while (waited.elapsed() < timeoutMs);
    return false;
}

bool XServer::pressReturnIn(const QString &window) const
{
    return !window.isEmpty() && waitFocused(window) && pressReturn();
}

QString XServer::enterTheBoard() const
{
    const QString title = findWindow(kTitleCaption);
    if (title.isEmpty() || !clickAt(title, kEnterLabel))
        return QString();
    return findWindow(kBoardCaption);
}

QString XServer::openAQuestion(const QString &board) const
{
    QString question;
    // A click that opens no question is an ordinary outcome, hence the shorter wait: twenty tries
    // wait about half a minute at worst.
    for (int attempt = 0; attempt < 20 && question.isEmpty(); ++attempt) {
        if (!clickAt(board, kAnswerOne))
            return QString();
        question = findWindow(kQuestionCaption, 1500);
    }
    return question;
}

// A failed QVERIFY returns from this method only and gives the caller no result, so a caller must
// ask QTest::currentTestFailed() before it goes on. A player other than 1 counts as player two.
void XServer::answer(const QString &board, int player, const QString &reply,
                     const QString &verdict) const
{
    QVERIFY(clickAt(board, player == 1 ? kAnswerOne : kAnswerTwo));
    const QString question = findWindow(kQuestionCaption);
    QVERIFY2(!question.isEmpty(), "no question dialog opened");
    // Typed keys go to whichever window has the focus, so typing sooner could send the reply to
    // the board.
    QVERIFY2(waitFocused(question), "the question never took the keyboard");
    QVERIFY(type(reply));
    QVERIFY(pressReturn());
    QVERIFY2(waitGone(kQuestionCaption), "the question stayed on screen");
    QVERIFY2(!findWindow(verdict).isEmpty(), qPrintable(verdict + QStringLiteral(" never came")));
}

void XServer::playTurn(const QString &board, int player, const QString &reply,
                       const QString &verdict) const
{
    answer(board, player, reply, verdict);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pressReturnIn(findWindow(verdict)));
    QVERIFY2(waitGone(verdict), qPrintable(verdict + QStringLiteral(" stayed on screen")));
}

void XServer::playToAWin(const QString &board) const
{
    // The ninth right answer wins, so player two has no ninth turn: nine right and eight wrong
    // answers, 17 turns in all.
    for (int round = 1; round <= 9; ++round) {
        playTurn(board, 1, QStringLiteral("1"), kRightCaption);
        if (round < 9)
            playTurn(board, 2, QStringLiteral("2"), kWrongCaption);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(!findWindow(kWinnerCaption).isEmpty(), "the winner dialog never came");
}

void XServer::playToAWinWithKeys(const QString &board) const
{
    // Each key goes where the focus is, and the window that the player must
    // use next has it: the question once open, the verdict, then the board.
    const auto turn = [&](const char *key, const QString &reply, const QString &verdict) {
        // The caller has already waited for the board's focus. The QVERIFYs here leave only the
        // lambda, so the loop below checks for a failure after each turn.
        QVERIFY(xdotool({QStringLiteral("key"), QLatin1String(key)}));
        const QString question = findWindow(kQuestionCaption);
        QVERIFY2(!question.isEmpty(), "no question dialog opened");
        QVERIFY2(waitFocused(question), "the question never took the keyboard");
        QVERIFY(type(reply));
        QVERIFY(pressReturn());
        QVERIFY2(waitGone(kQuestionCaption), "the question stayed on screen");
        const QString opened = findWindow(verdict);
        QVERIFY2(!opened.isEmpty(), qPrintable(verdict + QStringLiteral(" never came")));
        QVERIFY2(waitFocused(opened),
                 qPrintable(verdict + QStringLiteral(" never took the keyboard")));
        QVERIFY(pressReturn());
        QVERIFY2(waitGone(verdict), qPrintable(verdict + QStringLiteral(" stayed on screen")));
    };
    for (int round = 1; round <= 9; ++round) {
        QVERIFY2(waitFocused(board), "the board did not have the keyboard for player one");
        turn("Return", QStringLiteral("1"), kRightCaption);
        if (QTest::currentTestFailed())
            return;
        if (round == 9)
            break;
        QVERIFY2(waitFocused(board), "the board did not have the keyboard for player two");
        turn("KP_Enter", QStringLiteral("2"), kWrongCaption);
        if (QTest::currentTestFailed())
            return;
    }
    const QString winner = findWindow(kWinnerCaption);
    QVERIFY2(!winner.isEmpty(), "the winner dialog never came");
    QVERIFY2(waitFocused(winner), "the winner dialog never took the keyboard");
}

// Uses SIGKILL, which a process cannot ignore, and then collects it. The caller gets no result,
// only a warning in the log when the wait runs out.
void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    if (!process.waitForFinished(5000))
        qWarning("%s outlived its kill by five seconds", qPrintable(process.program()));
}

namespace {

// The title bars: caption in bold at 9 points (12 pixels at the server's 96
// dots per inch), the window menu's icon on the left, the minimise, maximise
// and close boxes on the right.
constexpr char kOpenboxConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>AR PL UMing TW</name><size>9</size><weight>Bold</weight></font>
    <font place="InactiveWindow"><name>AR PL UMing TW</name><size>9</size><weight>Bold</weight></font>
  </theme>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
</openbox_config>
)";

} // namespace

// The scratch directory is a member and is removed only after this body, so the window manager has
// its files until it has ended.
WindowManager::~WindowManager()
{
    if (m_manager.state() != QProcess::NotRunning) {
        m_manager.terminate();
        if (!m_manager.waitForFinished(5000))
            endProcess(m_manager);
    }
}

QString WindowManager::chosen()
{
    const QString named = qEnvironmentVariable("PELMORA_TEST_WINDOW_MANAGER");
    return named.isEmpty() ? QStringLiteral("openbox") : named;
}

bool WindowManager::start(const XServer &server)
{
    const QString name = chosen();
    // A bare X server, where no window manager places, frames or focuses
    // the windows: the game's own requests are all there is.
    if (name == QLatin1String("none"))
        return true;
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        m_error = QStringLiteral("%1 and xprop are needed (packages %1, x11-utils)").arg(name);
        return false;
    }
    if (!m_home.isValid()) {
        m_error = QStringLiteral("no scratch directory for openbox");
        return false;
    }
    const QString config = m_home.filePath(QStringLiteral("rc.xml"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(kOpenboxConfig) < 0) {
        m_error = QStringLiteral("cannot write ") + config;
        return false;
    }
    // Writes out QFile's buffer; openbox could otherwise read an empty or partial configuration.
    file.close();
    QProcessEnvironment environment = server.environment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path());
    m_manager.setProcessEnvironment(environment);
    m_manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Only openbox is given the configuration; any other name gets metacity's switch for running
    // without a session manager.
    if (name == QLatin1String("openbox"))
        m_manager.start(program, {QStringLiteral("--config-file"), config});
    else
        m_manager.start(program, {QStringLiteral("--sm-disable")});
    if (!m_manager.waitForStarted(5000)) {
        m_error = name + QStringLiteral(" did not start");
        return false;
    }
    // Managing begins once the window manager names itself on the root window.
    QElapsedTimer waited;
    waited.start();
    // Stops early when the program has exited, which qWait() lets QProcess notice. Until the
    // property is set, xprop reports it as missing, in words that do not contain "window id".
    while (waited.elapsed() < 10000 && m_manager.state() == QProcess::Running) {
        if (server
                .run(QStringLiteral("xprop"),
                     {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, 5000)
                .value_or(QString())
                .contains(QStringLiteral("window id")))
            return true;
        QTest::qWait(50);
    }
    m_error = name + QStringLiteral(" never took the screen");
    return false;
}

} // namespace testing
