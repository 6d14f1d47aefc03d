// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The real program's command line: what it prints, with which status, and
// that a command opens no window, so that it runs with no desktop at all.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The macro has to be a string literal giving the folder of the fixtures; the rows also use the
// folder itself as an argument that is no file.
const QString kFixtures = QStringLiteral(PELMORA_SET_FIXTURES);

// What one run of the program gave.
struct Run
{
    // The defaults stand for a run that did not start or did not end in time. No row expects
    // status -1, so such a run cannot pass for an ordinary result.
    bool finished = false;
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with no desktop to reach: no X display, no Wayland
// display, no platform chosen. A command that tried to open a window would
// end with the word that no desktop can be reached, and status 1.
Run runProgram(const QStringList &arguments, const QString &folder = QString())
{
    // Starts from the test's own environment and takes out only the three names, so that the
    // program still finds its libraries and settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Without a folder the program starts in the test's working directory; with one, relative file
    // names in the arguments are resolved there.
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PELMORA_EXECUTABLE), arguments);
    Run run;
    // Also false when the program could not be started. After a timeout it is killed and waited
    // for, so that no process outlives the test, and the defaults are returned.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash ends the process too, but not as a normal exit; the exit code means something only
    // after a normal one.
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    // Lines end as the platform ends them in text (CR LF on Windows); the
    // words are the same.
    run.out = QString::fromUtf8(process.readAllStandardOutput())
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    run.err = QString::fromUtf8(process.readAllStandardError())
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return run;
}

QString fixture(const char *name)
{
    return kFixtures + u'/' + QString::fromLatin1(name);
}

QString described(const Run &run)
{
    // The two texts go in with one call, which fills both markers at once. In separate calls, a
    // "%3" inside the program's own output would be taken for a marker.
    return QStringLiteral("status %1\nstdout:\n%2\nstderr:\n%3")
        .arg(run.status)
        .arg(run.out, run.err);
}

} // namespace

// Every test starts the built program through runProgram() and judges it from outside, by exit
// status, output and files. Tests that write files do so in a temporary folder of their own, so
// they do not depend on each other.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandsSayAndEnd_data();
    void commandsSayAndEnd();
    void aSetNamedInChineseIsChecked();
    void theTemplateIsASetThatChecks();
    void theTemplateNeverWritesOver();
    void aTemplateThatCannotBeWritten();
};

void TestCommandLine::commandsSayAndEnd_data()
{
    // The statuses follow one scheme: 0 when the command did its work, 1 when it could not or the
    // set has problems, 2 when the command line itself is wrong. The words are fragments, each
    // looked for on its own, in Chinese and mostly in English too.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // Words that standard output and standard error must hold, each.
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("err");

    const QStringList none;
    QTest::newRow("--help")
        << QStringList{"--help"} << 0
        << QStringList{"用法：pelmora [題庫.csv]", "--check 檔案", "--write-template 檔案",
                       "Usage: pelmora [SET.csv]", "--check FILE", "--version"}
        << none;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << QStringList{"用法：", "Usage:"} << none;
    // Qt's own option and its value must be taken neither for an unknown option nor for a set to
    // play. As no display can be reached, status 0 also shows that the help comes before any
    // window system is opened.
    QTest::newRow("--help after a Qt option")
        << QStringList{"-platform", "xcb", "--help"} << 0 << QStringList{"Usage:"} << none;
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringList{"pelmora " PELMORA_VERSION "\n"} << none;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{"pelmora " PELMORA_VERSION}
                        << none;

    QTest::newRow("--check of a good set")
        << QStringList{"--check", fixture("good.csv")} << 0
        << QStringList{"題庫「good.csv」沒有問題：玩家一 3 題、玩家二 4 題。",
                       "\u201cgood.csv\u201d has no problem: 3 riddles for player one, 4 for "
                       "player two."}
        << none;
    QTest::newRow("--check=FILE of a good set")
        << QStringList{"--check=" + fixture("good.csv")} << 0
        << QStringList{"玩家一 3 題、玩家二 4 題"} << none;
    // Problems are named by row, and all of them in one run: both row 3 and row 4 have to appear.
    QTest::newRow("--check of a set with problems")
        << QStringList{"--check", fixture("bad.csv")} << 1 << none
        << QStringList{"題庫「bad.csv」有",       "第 3 列", "答案", "第 4 列", "玩家",
                       "\u201cbad.csv\u201d has", "row 3",   "row 4"};
    QTest::newRow("--check of a file that is not there")
        << QStringList{"--check", fixture("none.csv")} << 1 << none
        << QStringList{"找不到檔案", "There is no file"};
    QTest::newRow("--check of a folder")
        << QStringList{"--check", kFixtures} << 1 << none
        << QStringList{"是資料夾，不是檔案", "is a folder, not a file"};

    // A valid file stands beside the mistyped option, so the option alone must be enough to refuse
    // the command.
    QTest::newRow("a mistyped option")
        << QStringList{"--chek", fixture("good.csv")} << 2 << none
        << QStringList{"沒有「--chek」這個選項。", "There is no option \u201c--chek\u201d.",
                       "pelmora --help"};
    QTest::newRow("a mistyped option of one dash")
        << QStringList{"-x"} << 2 << none << QStringList{"沒有「-x」這個選項。"};
    QTest::newRow("two sets to play")
        << QStringList{fixture("good.csv"), fixture("bad.csv")} << 2 << none
        << QStringList{"一次只能給一個題庫檔案（給了 2 個）", "Give one question set at a time"};
    QTest::newRow("--check with no file")
        << QStringList{"--check"} << 2 << none
        << QStringList{"--check 後面少了檔名。", "--check needs a file name."};
    QTest::newRow("--check with two files")
        << QStringList{"--check", fixture("good.csv"), fixture("bad.csv")} << 2 << none
        << QStringList{"--check 只接一個檔案。", "--check takes one file only."};
    QTest::newRow("--check and --write-template together")
        << QStringList{"--check", fixture("good.csv"), "--write-template", "x.csv"} << 2 << none
        << QStringList{"一次只能用一個", "cannot be used together"};
    QTest::newRow("--write-template with no file")
        << QStringList{"--write-template"} << 2 << none
        << QStringList{"--write-template 後面少了檔名。"};
}

void TestCommandLine::commandsSayAndEnd()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    const Run run = runProgram(arguments);
    // Checked first, because after a timeout or a crash the status and the texts say little.
    QVERIFY2(run.finished, "the program did not end by itself");
    QVERIFY2(run.status == status, qPrintable(described(run)));
    // as_const keeps the loop from detaching the shared list, which would copy it.
    for (const QString &words : std::as_const(out))
        QVERIFY2(run.out.contains(words), qPrintable(words + u'\n' + described(run)));
    for (const QString &words : std::as_const(err))
        QVERIFY2(run.err.contains(words), qPrintable(words + u'\n' + described(run)));
    // A command speaks on one stream only: its answer, or what went wrong.
    if (status == 0)
        QVERIFY2(run.err.isEmpty(), qPrintable(described(run)));
    else
        QVERIFY2(run.out.isEmpty(), qPrintable(described(run)));
}

void TestCommandLine::aSetNamedInChineseIsChecked()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A bare name, found through the working directory, so that the Chinese text reaches the
    // program as an argument and comes back in its output. The content is that of good.csv, so
    // only the name is new.
    const QString name = QStringLiteral("三年二班題庫.csv");
    QVERIFY(QFile::copy(fixture("good.csv"), folder.filePath(name)));
    const Run run = runProgram({QStringLiteral("--check"), name}, folder.path());
    QVERIFY2(run.status == 0, qPrintable(described(run)));
    QVERIFY2(run.out.contains(QStringLiteral("題庫「三年二班題庫.csv」沒有問題")),
             qPrintable(described(run)));
}

void TestCommandLine::theTemplateIsASetThatChecks()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("題庫範本.csv"));
    // The folder is fresh, so the path does not exist yet; the command refuses to write to one
    // that does.
    const Run written = runProgram({QStringLiteral("--write-template"), path});
    QVERIFY2(written.status == 0, qPrintable(described(written)));
    QVERIFY(written.out.contains(QStringLiteral("已寫入題庫範本")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read without the text flag, so that the bytes are compared exactly as they lie on the disk.
    const QByteArray bytes = file.readAll();
    // UTF-8 with its byte-order mark, so that a spreadsheet opens it right,
    // and the header row first after it.
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), bytes.left(16).toHex().constData());
    QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("題目")));
    // The built-in banks: 54 riddles for player one, 32 for player two.
    const Run checked = runProgram({QStringLiteral("--check"), path});
    // The written file goes back through the checker, so a template that the program's own rules
    // would refuse fails here.
    QVERIFY2(checked.status == 0, qPrintable(described(checked)));
    QVERIFY2(checked.out.contains(QStringLiteral("玩家一 54 題、玩家二 32 題")),
             qPrintable(described(checked)));
}

void TestCommandLine::theTemplateNeverWritesOver()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("mine.csv"));
    {
        // The block closes the file, and so flushes it, before the program looks at it.
        QFile mine(path);
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("a teacher's own set\n");
    }
    const Run run = runProgram({QStringLiteral("--write-template"), path});
    QVERIFY2(run.status == 1, qPrintable(described(run)));
    QVERIFY(run.err.contains(QStringLiteral("已經存在，沒有覆寫")));
    QVERIFY(run.err.contains(QStringLiteral("was not written over")));
    QFile mine(path);
    QVERIFY(mine.open(QIODevice::ReadOnly));
    // The message alone would not show that the file was left whole; comparing the bytes would
    // reveal one emptied or changed before the refusal.
    QCOMPARE(mine.readAll(), QByteArray("a teacher's own set\n"));
}

void TestCommandLine::aTemplateThatCannotBeWritten()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The folders on the way do not exist either, and the program is expected to report that
    // instead of creating them.
    const QString path = folder.filePath(QStringLiteral("no/such/folder/t.csv"));
    const Run run = runProgram({QStringLiteral("--write-template"), path});
    QVERIFY2(run.status == 1, qPrintable(described(run)));
    QVERIFY(run.err.contains(QStringLiteral("無法寫入")));
    QVERIFY(run.err.contains(QStringLiteral("could not be written")));
    QVERIFY(!QFile::exists(path));
}

// The test itself needs no window system, so it can run with no display, like the program it
// starts.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
