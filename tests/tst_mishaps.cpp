// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable where its surroundings let it down: an exit at an awkward
// moment, no desktop to show on, no face with the game's characters, a window
// taken away by another program. Each case runs as a child process with a
// deadline and is judged by how it ends and what it says.
#include "tests/game_facts.h"
#include "tests/x_proxy.h"
#include "tests/x_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace testing;

namespace {

const QString kNoDesktop = QStringLiteral("no desktop could be reached");
const QString kNoDesktopChinese = QStringLiteral("連不上桌面");
const QString kNoFace = QStringLiteral("no font with Traditional Chinese characters");
const QString kNoFaceChinese = QStringLiteral("找不到有繁體中文字的字型");
const QString kFacePackages = QStringLiteral("fonts-arphic-uming and fonts-arphic-ukai");
const QString kSilent = QStringLiteral("the desktop stopped answering");
const QString kSilentChinese = QStringLiteral("桌面不再回應");
const QString kNoMemory = QStringLiteral("not enough memory for the game to start");
const QString kNoMemoryChinese = QStringLiteral("記憶體不足");
const QString kNoFiles = QStringLiteral("too few files may be open at once");
const QString kNoFilesChinese = QStringLiteral("可開啟的檔案數太少");
const QString kFewColours = QStringLiteral("the display has too few colours");
const QString kFewColoursChinese = QStringLiteral("顯示器的色彩不足");
const QString kScaleIgnored = QStringLiteral("is no positive number and is ignored");

// The longest a stalled game may wait before it ends by itself: the game's
// bound, which a sanitizer build makes longer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStallBoundMs = 40000;
#else
constexpr int kStallBoundMs = 20000;
#endif

enum Program { Game, FixedDraws };

QString executable(int program)
{
    switch (Program(program)) {
    case Game:
        break;
    case FixedDraws:
        return QStringLiteral(FIXED_DRAWS_EXECUTABLE);
    }
    return QStringLiteral(PELMORA_EXECUTABLE);
}

// What the child's surroundings lack.
enum Surroundings {
    AsUsual,
    NoDisplayVariable,
    DisplayWithNoServer,
    NoChineseFace,
    EightBitDisplay, // a display of 256 colours from a colour map
    ScaleFactorZero, // QT_SCALE_FACTOR set to what no window can be scaled by
    ScaleFactorNaN,
    ScaleFactorNegative,
    LocaleC, // no locale of the environment knows Chinese characters
    LangC,
    LocalePosix,
    UnwritableFontCache, // the system's fonts with a cache folder that cannot be made
};

// What happens once the child runs.
enum Mishap {
    NoMishap,       // nothing: the child ends by itself
    LeaveLabel,     // the title comes up and the player leaves through its label
    TitleDestroyed, // another program destroys the title's window
    TitleUnmapped,  // another program unmaps the title's window
    BoardDestroyed, // the same with the board's window, once it is on screen
    BoardUnmapped,
    BoardUnmappedAsked,   // the board is unmapped while a question is open
    HiddenTitleDestroyed, // the board is shown and the title's hidden window destroyed
    ReadTitleName,        // the title's WM_NAME is read, then the player leaves
};

// How another program takes a dialog away.
enum Removal { Destroy, Unmap };
// Which dialog it takes away.
enum Dialog { Question, Verdict, Winner };

// A limit a child process starts with, as setrlimit sets it.
struct Limit
{
    int resource = -1;
    rlim_t soft = RLIM_INFINITY;
    rlim_t hard = RLIM_INFINITY;
};
Limit g_childLimit;

// A display number that no X server on this machine serves.
QString displayWithNoServer()
{
    for (int number = 871; number < 1000; ++number)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    return QString();
}

} // namespace

class TestMishaps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void endsOrGoesOnAsItShould_data();
    void endsOrGoesOnAsItShould();
    void silentOrCutDisplayEnds_data();
    void silentOrCutDisplayEnds();
    void dialogTakenAwayIsClosed_data();
    void dialogTakenAwayIsClosed();
    void limitsOfTheMachine_data();
    void limitsOfTheMachine();

private:
    // Waits for the child's end and checks its status and what it said
    // (each text once); returns the time it took from the call.
    qint64 expectEnd(int timeoutMs, int status, const QStringList &said);

    bool writeFontConfigurationWithoutChinese(const QString &directory);

    XServer m_server;
    XServer m_eightBitServer;
    QProcess m_child;
    QTemporaryDir m_fonts;
};

void TestMishaps::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY(m_fonts.isValid());
    QVERIFY(writeFontConfigurationWithoutChinese(m_fonts.path()));
}

void TestMishaps::cleanup()
{
    m_server.endGame(m_child);
    m_child.setChildProcessModifier({});
}

qint64 TestMishaps::expectEnd(int timeoutMs, int status, const QStringList &said)
{
    QElapsedTimer clock;
    clock.start();
    const bool ended = m_child.waitForFinished(timeoutMs);
    const qint64 took = clock.elapsed();
    const QString error = QString::fromUtf8(m_child.readAllStandardError());
    if (!ended)
        endProcess(m_child);
    [&] {
        QVERIFY2(ended,
                 qPrintable(
                     QStringLiteral("still running after %1 ms; standard error:\n").arg(timeoutMs) +
                     error));
        QVERIFY2(m_child.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("crashed; standard error:\n") + error));
        QCOMPARE(m_child.exitCode(), status);
        for (const QString &text : said)
            QVERIFY2(error.count(text) == 1,
                     qPrintable(text + QStringLiteral(" not said once in:\n") + error));
    }();
    return took;
}

// A font configuration of its own: one directory holding a Latin face only
// (where the system has one to copy), and a cache directory of its own; and
// beside it one of the system's fonts that can keep no cache.
bool TestMishaps::writeFontConfigurationWithoutChinese(const QString &directory)
{
    const QDir root(directory);
    if (!root.mkpath(QStringLiteral("fonts")) || !root.mkpath(QStringLiteral("cache")))
        return false;
    const QString latin = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (QFile::exists(latin))
        QFile::copy(latin, root.filePath(QStringLiteral("fonts/DejaVuSans.ttf")));
    // The system's fonts, with a cache folder that not even root can make.
    QFile uncached(root.filePath(QStringLiteral("uncached.conf")));
    if (!uncached.open(QIODevice::WriteOnly))
        return false;
    uncached.write("<?xml version=\"1.0\"?>\n"
                   "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                   "<fontconfig>\n  <dir>/usr/share/fonts</dir>\n"
                   "  <cachedir>/proc/pelmora-no-cache</cachedir>\n</fontconfig>\n");
    QFile file(root.filePath(QStringLiteral("fonts.conf")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n"
                       "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                       "</fontconfig>\n")
            .arg(root.filePath(QStringLiteral("fonts")), root.filePath(QStringLiteral("cache")))
            .toUtf8());
    return true;
}

void TestMishaps::endsOrGoesOnAsItShould_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("surroundings");
    QTest::addColumn<int>("mishap");
    QTest::addColumn<int>("status");         // the exit status expected
    QTest::addColumn<QStringList>("said");   // what standard error must hold, each once
    QTest::addColumn<QStringList>("unsaid"); // what it must not hold

    const QStringList noDesktop{kNoDesktopChinese, kNoDesktop};
    const QStringList noFace{kNoFaceChinese, kNoFace, kFacePackages};

    QTest::newRow("no display variable: a plain word and status 1")
        << int(Game) << int(NoDisplayVariable) << int(NoMishap) << 1 << noDesktop
        << QStringList{QStringLiteral("Reinstalling")};
    QTest::newRow("a display that no server answers: a plain word and status 1")
        << int(Game) << int(DisplayWithNoServer) << int(NoMishap) << 1 << noDesktop
        << QStringList{QStringLiteral("Reinstalling")};
    QTest::newRow("a usual start says nothing of fonts")
        << int(Game) << int(AsUsual) << int(LeaveLabel) << 0 << QStringList() << noFace;
    QTest::newRow("no Chinese face: one warning naming the packages, and the game starts")
        << int(Game) << int(NoChineseFace) << int(LeaveLabel) << 0 << noFace << QStringList();
    QTest::newRow("no font cache can be written: one line says so, and the game starts")
        << int(Game) << int(UnwritableFontCache) << int(LeaveLabel) << 0
        << QStringList{QStringLiteral("No writable cache directories")} << QStringList();
    QTest::newRow("the title's window destroyed from outside ends the game")
        << int(Game) << int(AsUsual) << int(TitleDestroyed) << 0 << QStringList() << QStringList();
    QTest::newRow("the title's window unmapped from outside ends the game")
        << int(Game) << int(AsUsual) << int(TitleUnmapped) << 0 << QStringList() << QStringList();
    QTest::newRow("the board's window destroyed from outside ends the game")
        << int(Game) << int(AsUsual) << int(BoardDestroyed) << 0 << QStringList() << QStringList();
    QTest::newRow("the board's window unmapped from outside ends the game")
        << int(Game) << int(AsUsual) << int(BoardUnmapped) << 0 << QStringList() << QStringList();
    QTest::newRow("the board unmapped during a question: the end waits for the answer")
        << int(Game) << int(AsUsual) << int(BoardUnmappedAsked) << 0 << QStringList()
        << QStringList();
    QTest::newRow("the hidden title destroyed from outside ends the game")
        << int(Game) << int(AsUsual) << int(HiddenTitleDestroyed) << 0 << QStringList()
        << QStringList();
    QTest::newRow("a display of 256 colours: a plain word and status 1, no window")
        << int(Game) << int(EightBitDisplay) << int(NoMishap) << 1
        << QStringList{kFewColoursChinese, kFewColours} << QStringList();
    for (const auto &[surroundings, factor] :
         {std::pair{ScaleFactorZero, "0"}, {ScaleFactorNaN, "nan"}, {ScaleFactorNegative, "-1.5"}})
        QTest::addRow("scale factor %s: one warning, and the game shows at its own size", factor)
            << int(Game) << int(surroundings) << int(LeaveLabel) << 0
            << QStringList{QStringLiteral("QT_SCALE_FACTOR=%1 is").arg(QLatin1String(factor)),
                           kScaleIgnored}
            << QStringList();
    for (const auto &[surroundings, locale] :
         {std::pair{LocaleC, "LC_ALL=C"}, {LangC, "LANG=C"}, {LocalePosix, "LC_ALL=POSIX"}})
        QTest::addRow("under %s the title's name reaches the window manager whole", locale)
            << int(Game) << int(surroundings) << int(ReadTitleName) << 0 << QStringList()
            << QStringList();
}

void TestMishaps::silentOrCutDisplayEnds_data()
{
    QTest::addColumn<qlonglong>("cutAfter"); // bytes, both ways together; 0: never answers
    QTest::addColumn<int>("cut");
    // No shared memory between the game and the display, as over a network
    // or a forward: every pixel goes through the connection.
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("enterTheBoard"); // once the title is up
    QTest::addColumn<QStringList>("said");

    const QStringList noDesktop{kNoDesktopChinese, kNoDesktop};
    const QStringList silent{kSilentChinese, kSilent};
    QTest::newRow("a server that takes the connection and never answers")
        << 0LL << int(XProxy::FallSilent) << false << false << noDesktop;
    // A start-up without shared memory sends about 390 000 bytes to the
    // painted title, with it about 51 000.
    for (const qlonglong bytes : {60000LL, 65000LL, 200000LL})
        QTest::addRow("silent after %lld bytes of a remote start-up", bytes)
            << bytes << int(XProxy::FallSilent) << true << false << noDesktop;
    QTest::newRow("silent after 45000 bytes of a local start-up")
        << 45000LL << int(XProxy::FallSilent) << false << false << noDesktop;
    QTest::newRow("silent while the board comes up")
        << 500000LL << int(XProxy::FallSilent) << true << true << silent;
    for (const qlonglong bytes : {4000LL, 60000LL, 65000LL, 200000LL})
        QTest::addRow("closed after %lld bytes of a remote start-up", bytes)
            << bytes << int(XProxy::Close) << true << false << noDesktop;
    QTest::newRow("closed while the board comes up")
        << 500000LL << int(XProxy::Close) << true << true << silent;
}

void TestMishaps::silentOrCutDisplayEnds()
{
    QFETCH(qlonglong, cutAfter);
    QFETCH(int, cut);
    QFETCH(bool, remote);
    QFETCH(bool, enterTheBoard);
    QFETCH(QStringList, said);

    XProxy proxy;
    QVERIFY2(proxy.start(m_server.display(), long(cutAfter), XProxy::Cut(cut)),
             qPrintable(proxy.error()));
    QProcessEnvironment environment = m_server.environment();
    environment.insert(QStringLiteral("DISPLAY"), proxy.display());
    if (remote)
        environment.insert(QStringLiteral("QT_XCB_NO_MITSHM"), QStringLiteral("1"));
    m_child.setProcessEnvironment(environment);
    m_child.setProgram(executable(Game));
    QElapsedTimer clock;
    clock.start();
    m_child.start();
    QVERIFY(m_child.waitForStarted(5000));
    if (enterTheBoard) {
        const QString title = m_server.findWindow(kTitleCaption);
        QVERIFY2(!title.isEmpty(), "the title screen never came up");
        QVERIFY(m_server.clickAt(title, kEnterLabel));
        clock.restart();
    }
    // The game's bound, and some slack for a loaded machine.
    expectEnd(kStallBoundMs + 10000, 1, said);
    if (cut == XProxy::Close)
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    else
        QVERIFY2(clock.elapsed() >= kStallBoundMs - 2000,
                 qPrintable(QString::number(clock.elapsed())));
}

void TestMishaps::dialogTakenAwayIsClosed_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("removal");
    for (const auto &[removal, how] : {std::pair{Destroy, "destroyed"}, {Unmap, "unmapped"}}) {
        QTest::addRow("the question %s: a wrong reply, the turn passes", how)
            << int(Question) << int(removal);
        QTest::addRow("the verdict %s: read, the turn passes", how) << int(Verdict) << int(removal);
        QTest::addRow("the winner %s: the title comes back", how) << int(Winner) << int(removal);
    }
}

// The game with every draw fixed: player one's right reply is 1, player
// two's wrong one is 2.
void TestMishaps::dialogTakenAwayIsClosed()
{
    QFETCH(int, dialog);
    QFETCH(int, removal);
    m_child.setProcessEnvironment(m_server.environment());
    m_child.setProgram(executable(FixedDraws));
    m_child.start();
    QVERIFY(m_child.waitForStarted(5000));
    const QString board = m_server.enterTheBoard();
    QVERIFY2(!board.isEmpty(), "the board never came up");

    QString caption;
    switch (Dialog(dialog)) {
    case Question:
        QVERIFY(m_server.clickAt(board, kAnswerOne));
        caption = kQuestionCaption;
        break;
    case Verdict:
        m_server.answer(board, 1, QStringLiteral("2"), kWrongCaption);
        caption = kWrongCaption;
        break;
    case Winner:
        m_server.playToAWin(board);
        caption = kWinnerCaption;
        break;
    }
    if (QTest::currentTestFailed())
        return;
    const QString window = m_server.findWindow(caption);
    QVERIFY2(!window.isEmpty(), qPrintable(caption + QStringLiteral(" never came")));
    QVERIFY(m_server.xdotool(
        {removal == Destroy ? QStringLiteral("windowclose") : QStringLiteral("windowunmap"),
         window}));

    if (dialog == Winner) {
        // Read: the title screen comes back, and the game ends from its label.
        const QString title = m_server.findWindow(kTitleCaption);
        QVERIFY2(!title.isEmpty(), "the title screen did not come back");
        QVERIFY(m_server.clickAt(title, kLeaveLabel));
    } else {
        if (dialog == Question) {
            // No reply is a wrong one.
            QVERIFY2(m_server.pressReturnIn(m_server.findWindow(kWrongCaption)),
                     "no wrong verdict came to be dismissed");
        }
        QVERIFY(m_server.waitGone(kWrongCaption));
        // The game gives the desktop a quarter second to settle a window's
        // fate before it counts the window as taken away.
        QTest::qWait(1000);
        // Player two has the turn, and the board takes the click.
        m_server.playTurn(board, 2, QStringLiteral("2"), kWrongCaption);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_server.xdotool({QStringLiteral("windowclose"), board}));
    }
    expectEnd(5000, 0, {});
}

void TestMishaps::limitsOfTheMachine_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("resource");
    QTest::addColumn<qlonglong>("soft");
    QTest::addColumn<qlonglong>("hard");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("said");

    const QStringList noFiles{kNoFilesChinese, kNoFiles};
#if !defined(__SANITIZE_ADDRESS__) // the sanitizers need the address space they reserve
    const QStringList noMemory{kNoMemoryChinese, kNoMemory};
    const qlonglong unlimited = qlonglong(RLIM_INFINITY);
    // A thread's stack is as big as the limit on the stack: one of a
    // terabyte fits in no address space, so no thread can be made.
    const qlonglong hugeStack = 1LL << 40;
    for (const qlonglong kib : {100000LL, 250000LL, 400000LL})
        QTest::addRow("%lld kB of address space: a plain word and status 1", kib)
            << int(Game) << int(RLIMIT_AS) << kib * 1024 << unlimited << 1 << noMemory;
    QTest::newRow("no thread can be made: a plain word and status 1")
        << int(Game) << int(RLIMIT_STACK) << hugeStack << unlimited << 1 << noMemory;
#endif
    for (const qlonglong files : {8LL, 12LL, 40LL})
        QTest::addRow("%lld files at most: a plain word and status 1", files)
            << int(Game) << int(RLIMIT_NOFILE) << files << files << 1 << noFiles;
    QTest::newRow("8 files, but more allowed: the limit is raised and the game plays")
        << int(Game) << int(RLIMIT_NOFILE) << 8LL << 4096LL << 0 << QStringList();
}

void TestMishaps::limitsOfTheMachine()
{
    QFETCH(int, program);
    QFETCH(int, resource);
    QFETCH(qlonglong, soft);
    QFETCH(qlonglong, hard);
    QFETCH(int, status);
    QFETCH(QStringList, said);

    g_childLimit = {resource, rlim_t(soft), rlim_t(hard)};
    m_child.setChildProcessModifier([] {
        const rlimit limit{g_childLimit.soft, g_childLimit.hard};
        setrlimit(g_childLimit.resource, &limit);
    });
    m_child.setProcessEnvironment(m_server.environment());
    m_child.setProgram(executable(program));
    m_child.start();
    QVERIFY(m_child.waitForStarted(5000));
    if (status == 0 && program == Game) {
        const QString title = m_server.findWindow(kTitleCaption);
        QVERIFY2(!title.isEmpty(), "the title screen never came up");
        QVERIFY(m_server.clickAt(title, kLeaveLabel));
    }
    const qint64 took = expectEnd(10000, status, said);
    if (status != 0)
        QVERIFY2(took < 3000, qPrintable(QString::number(took)));
}

void TestMishaps::endsOrGoesOnAsItShould()
{
    QFETCH(int, program);
    QFETCH(int, surroundings);
    QFETCH(int, mishap);
    QFETCH(int, status);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);

    QProcessEnvironment environment = m_server.environment();
    switch (Surroundings(surroundings)) {
    case AsUsual:
        break;
    case NoDisplayVariable:
        environment.remove(QStringLiteral("DISPLAY"));
        break;
    case DisplayWithNoServer: {
        const QString display = displayWithNoServer();
        QVERIFY2(!display.isEmpty(), "every display number is taken");
        environment.insert(QStringLiteral("DISPLAY"), display);
        break;
    }
    case NoChineseFace:
        environment.insert(QStringLiteral("FONTCONFIG_FILE"),
                           QDir(m_fonts.path()).filePath(QStringLiteral("fonts.conf")));
        break;
    case EightBitDisplay:
        if (m_eightBitServer.display().isEmpty())
            QVERIFY2(m_eightBitServer.start(QStringLiteral("640x480x8")),
                     qPrintable(m_eightBitServer.error()));
        environment.insert(QStringLiteral("DISPLAY"), m_eightBitServer.display());
        break;
    case ScaleFactorZero:
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("0"));
        break;
    case ScaleFactorNaN:
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("nan"));
        break;
    case ScaleFactorNegative:
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("-1.5"));
        break;
    case LocaleC:
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        break;
    case LangC:
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_CTYPE"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        break;
    case LocalePosix:
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("POSIX"));
        break;
    case UnwritableFontCache:
        environment.insert(QStringLiteral("FONTCONFIG_FILE"),
                           QDir(m_fonts.path()).filePath(QStringLiteral("uncached.conf")));
        break;
    }
    m_child.setProcessEnvironment(environment);
    m_child.setProgram(executable(program));
    m_child.start();
    QVERIFY(m_child.waitForStarted(5000));

    QString window;
    switch (Mishap(mishap)) {
    case NoMishap:
        break;
    case LeaveLabel:
        window = m_server.findWindow(kTitleCaption);
        QVERIFY2(!window.isEmpty(), "the title screen never came up");
        QVERIFY(m_server.clickAt(window, kLeaveLabel));
        break;
    case TitleDestroyed:
    case TitleUnmapped:
        window = m_server.findWindow(kTitleCaption);
        QVERIFY2(!window.isEmpty(), "the title screen never came up");
        QVERIFY(m_server.xdotool({mishap == TitleDestroyed ? QStringLiteral("windowclose")
                                                           : QStringLiteral("windowunmap"),
                                  window}));
        break;
    case BoardDestroyed:
    case BoardUnmapped:
        window = m_server.enterTheBoard();
        QVERIFY2(!window.isEmpty(), "the board never came up");
        QVERIFY(m_server.xdotool({mishap == BoardDestroyed ? QStringLiteral("windowclose")
                                                           : QStringLiteral("windowunmap"),
                                  window}));
        break;
    case BoardUnmappedAsked: {
        window = m_server.enterTheBoard();
        QVERIFY2(!window.isEmpty(), "the board never came up");
        QVERIFY2(!m_server.openAQuestion(window).isEmpty(), "no question dialog opened");
        QVERIFY(m_server.xdotool({QStringLiteral("windowunmap"), window}));
        // The question keeps the player's attention until it is answered.
        QVERIFY(!m_child.waitForFinished(1000));
        QVERIFY(!m_server.findWindow(kQuestionCaption, 0).isEmpty());
        QVERIFY(m_server.type(QStringLiteral("x")));
        QVERIFY(m_server.pressReturn());
        const QString verdict = m_server.findWindow(kWrongCaption);
        QVERIFY2(!verdict.isEmpty(), "the wrong reply was not told");
        QVERIFY(!m_child.waitForFinished(300));
        QVERIFY(m_server.pressReturnIn(verdict));
        break;
    }
    case HiddenTitleDestroyed: {
        window = m_server.enterTheBoard();
        QVERIFY2(!window.isEmpty(), "the board never came up");
        // The title's window is still there, unmapped.
        const QString title =
            m_server
                .run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--name"),
                      QLatin1Char('^') + QRegularExpression::escape(kTitleCaption) +
                          QLatin1Char('$')})
                .value_or(QString())
                .trimmed()
                .split(QLatin1Char('\n'))
                .first();
        QVERIFY2(!title.isEmpty(), "the title's hidden window was not found");
        QVERIFY(m_server.xdotool({QStringLiteral("windowclose"), title}));
        break;
    }
    case ReadTitleName: {
        window = m_server.findWindow(kTitleCaption);
        QVERIFY2(!window.isEmpty(), "the title screen never came up");
        // Read in a locale that can show any character: the name as any
        // window manager decodes it from the property's own encoding.
        QProcess xprop;
        QProcessEnvironment readerEnvironment = m_server.environment();
        readerEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        xprop.setProcessEnvironment(readerEnvironment);
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), window, QStringLiteral("WM_NAME")});
        QVERIFY(xprop.waitForFinished(5000));
        const QString name = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        QVERIFY2(name.endsWith(QStringLiteral(" = \"") + kTitleCaption + QLatin1Char('"')),
                 qPrintable(name));
        QVERIFY(m_server.clickAt(window, kLeaveLabel));
        break;
    }
    }

    QElapsedTimer clock;
    clock.start();
    const bool ended = m_child.waitForFinished(5000);
    const QString error = QString::fromUtf8(m_child.readAllStandardError());
    QVERIFY2(ended,
             qPrintable(QStringLiteral("still running after 5 s; standard error:\n") + error));
    QVERIFY2(m_child.exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("crashed; standard error:\n") + error));
    QVERIFY2(m_child.exitCode() == status,
             qPrintable(QStringLiteral("status %1, not %2; standard error:\n")
                            .arg(m_child.exitCode())
                            .arg(status) +
                        error));
    for (const QString &text : said)
        QVERIFY2(error.count(text) == 1,
                 qPrintable(text + QStringLiteral(" not said once in:\n") + error));
    for (const QString &text : unsaid)
        QVERIFY2(!error.contains(text), qPrintable(text + QStringLiteral(" said in:\n") + error));
}

QTEST_GUILESS_MAIN(TestMishaps)
#include "tst_mishaps.moc"
