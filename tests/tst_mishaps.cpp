// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real executable where its surroundings let it down: an exit at an awkward
// moment, no desktop to show on, no face with the game's characters, a window
// taken away by another program. Each case runs as a child process with a
// deadline and is judged by how it ends and what it says.
#include "tests/game_facts.h"
#include "tests/x_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

const QString kNoDesktop = QStringLiteral("no desktop could be reached");
const QString kNoDesktopChinese = QStringLiteral("連不上桌面");
const QString kNoFace = QStringLiteral("no font with Traditional Chinese characters");
const QString kNoFaceChinese = QStringLiteral("找不到有繁體中文字的字型");
const QString kFacePackages = QStringLiteral("fonts-arphic-uming and fonts-arphic-ukai");

// What the child's surroundings lack.
enum Surroundings { AsUsual, NoDisplayVariable, DisplayWithNoServer, NoChineseFace };

// What happens once the child runs.
enum Mishap {
    NoMishap,       // nothing: the child ends by itself
    LeaveLabel,     // the title comes up and the player leaves through its label
    TitleDestroyed, // another program destroys the title's window
    TitleUnmapped,  // another program unmaps the title's window
    BoardDestroyed, // the same with the board's window, once it is on screen
    BoardUnmapped,
    BoardUnmappedAsked, // the board is unmapped while a question is open
};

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

private:
    bool writeFontConfigurationWithoutChinese(const QString &directory);

    XServer m_server;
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
}

// A font configuration of its own: one directory holding a Latin face only
// (where the system has one to copy), and a cache directory of its own.
bool TestMishaps::writeFontConfigurationWithoutChinese(const QString &directory)
{
    const QDir root(directory);
    if (!root.mkpath(QStringLiteral("fonts")) || !root.mkpath(QStringLiteral("cache")))
        return false;
    const QString latin = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (QFile::exists(latin))
        QFile::copy(latin, root.filePath(QStringLiteral("fonts/DejaVuSans.ttf")));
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
    QTest::addColumn<int>("surroundings");
    QTest::addColumn<int>("mishap");
    QTest::addColumn<int>("status");         // the exit status expected
    QTest::addColumn<QStringList>("said");   // what standard error must hold, each once
    QTest::addColumn<QStringList>("unsaid"); // what it must not hold

    const QStringList noDesktop{kNoDesktopChinese, kNoDesktop};
    const QStringList noFace{kNoFaceChinese, kNoFace, kFacePackages};

    QTest::newRow("no display variable: a plain word and status 1")
        << int(NoDisplayVariable) << int(NoMishap) << 1 << noDesktop
        << QStringList{QStringLiteral("Reinstalling")};
    QTest::newRow("a display that no server answers: a plain word and status 1")
        << int(DisplayWithNoServer) << int(NoMishap) << 1 << noDesktop
        << QStringList{QStringLiteral("Reinstalling")};
    QTest::newRow("a usual start says nothing of fonts")
        << int(AsUsual) << int(LeaveLabel) << 0 << QStringList() << noFace;
    QTest::newRow("no Chinese face: one warning naming the packages, and the game starts")
        << int(NoChineseFace) << int(LeaveLabel) << 0 << noFace << QStringList();
    QTest::newRow("the title's window destroyed from outside ends the game")
        << int(AsUsual) << int(TitleDestroyed) << 0 << QStringList() << QStringList();
    QTest::newRow("the title's window unmapped from outside ends the game")
        << int(AsUsual) << int(TitleUnmapped) << 0 << QStringList() << QStringList();
    QTest::newRow("the board's window destroyed from outside ends the game")
        << int(AsUsual) << int(BoardDestroyed) << 0 << QStringList() << QStringList();
    QTest::newRow("the board's window unmapped from outside ends the game")
        << int(AsUsual) << int(BoardUnmapped) << 0 << QStringList() << QStringList();
    QTest::newRow("the board unmapped during a question: the end waits for the answer")
        << int(AsUsual) << int(BoardUnmappedAsked) << 0 << QStringList() << QStringList();
}

void TestMishaps::endsOrGoesOnAsItShould()
{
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
    }
    m_child.setProcessEnvironment(environment);
    m_child.setProgram(QStringLiteral(PELMORA_EXECUTABLE));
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
        QVERIFY(m_server.pressReturn());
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
    QCOMPARE(m_child.exitCode(), status);
    for (const QString &text : said)
        QVERIFY2(error.count(text) == 1,
                 qPrintable(text + QStringLiteral(" not said once in:\n") + error));
    for (const QString &text : unsaid)
        QVERIFY2(!error.contains(text), qPrintable(text + QStringLiteral(" said in:\n") + error));
}

QTEST_GUILESS_MAIN(TestMishaps)
#include "tst_mishaps.moc"
