// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The Debian package as a new user gets it and as a packager checks it: made
// by the package preset twice, from a clone and from a forge's source download
// of the same commit (`git archive`: no git, no RELEASE) in two folders under
// two umasks, which must give the same bytes; checked by lintian and by the desktop's own
// validators, its contents and manual page looked at, and the program unpacked from it started on a
// private X server and ended through its leave label.
#include "tests/game_facts.h"
#include "tests/x_server.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// These paths are relative, as they stand inside the package: unpacked() puts the folder of the
// unpacked tree in front of them, and the file list test puts "./" there, as dpkg-deb prints them.
// kAppId has to stay first, because the two paths below are built from it when the program starts,
// in the order of declaration.
const QString kAppId = QStringLiteral(PELMORA_APP_ID);
const QString kDesktopEntry = QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId);
const QString kMetainfo = QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId);
const QString kProgram = QStringLiteral("usr/games/pelmora");
const QString kManualPage = QStringLiteral("usr/share/man/man6/pelmora.6.gz");
const QString kChangelog = QStringLiteral("usr/share/doc/pelmora/changelog.gz");
const QString kCopyright = QStringLiteral("usr/share/doc/pelmora/copyright");

// The outcome of a program that was waited for. exitCode stays at -1 unless the process ended by
// itself, so a comparison with 0 also catches a crash, a timeout and a program that could not be
// started.
struct Run
{
    int exitCode = -1;
    QString output;   // standard output and standard error together
    // Kept beside the text because decoding as UTF-8 replaces bytes that are not valid UTF-8. A
    // patch has to reach git byte for byte, so initTestCase() takes it from here. Empty when the
    // process did not finish.
    QByteArray bytes; // the same, as written
};

// Waits for a process the caller has already started; the timeout counts from this call, not from
// the start. The caller must have merged the channels beforehand, or readAll() gives standard
// output alone and the error messages are missing from the result.
Run finish(QProcess &process, int timeoutMs)
{
    Run result;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        testing::endProcess(process);
        // The exit code stays -1 on this path. What the program had written until then goes into
        // the message, so that the failure of a test shows how far it came.
        result.output = process.program() + QStringLiteral(" did not finish: ") +
                        QString::fromUtf8(process.readAll());
        return result;
    }
    result.exitCode = process.exitCode();
    result.bytes = process.readAll();
    result.output = QString::fromUtf8(result.bytes);
    return result;
}

// Starts the program without a shell, so the arguments need no quoting, and a pipe has to be asked
// for through bash. An empty folder leaves the process in the test's own working directory. The
// default timeout is two minutes.
Run run(const QString &program, const QStringList &arguments, int timeoutMs = 120000,
        const QString &folder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    return finish(process, timeoutMs);
}

// Runs git as if started in the folder given. The environment can be replaced because
// cloneSource() has to dictate the author, the committer and the dates of a commit.
Run git(const QString &folder, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("git"), QStringList{QStringLiteral("-C"), folder} + arguments);
    return finish(process, 120000);
}

// A clone of the source tree's last commit in a new folder; when the tree has
// changes not yet committed, they are committed on top in the clone, with the
// date and the author of the last commit, so that every clone holds the same
// commit. An empty string when all went well, else what failed.
QString cloneSource(const QString &source, const QString &folder, const QByteArray &changes)
{
    // For "one/pelmora" this makes "one"; the last folder is left to git clone, which refuses one
    // that exists and has something in it. The patch file below is written to the same parent.
    QDir().mkpath(QFileInfo(folder).path());
    // The order matters: the clone leaves its work tree empty, the fetch records the source's HEAD
    // as FETCH_HEAD, and the checkout then reads that name. The first step that fails ends the
    // loop, and its command line is put before git's output.
    for (const QStringList &step :
         {QStringList{QStringLiteral("clone"), QStringLiteral("--quiet"),
                      QStringLiteral("--no-checkout"), source, folder},
          // HEAD itself: it may be a detached one that no branch holds.
          QStringList{QStringLiteral("-C"), folder, QStringLiteral("fetch"),
                      QStringLiteral("--quiet"), source, QStringLiteral("HEAD")},
          QStringList{QStringLiteral("-C"), folder, QStringLiteral("checkout"),
                      QStringLiteral("--quiet"), QStringLiteral("--detach"),
                      QStringLiteral("FETCH_HEAD")}}) {
        const Run done = run(QStringLiteral("git"), step);
        if (done.exitCode != 0)
            return step.join(QLatin1Char(' ')) + QLatin1Char('\n') + done.output;
    }
    // With nothing uncommitted, the clone stays on the source's own commit and no further one is
    // made.
    if (changes.isEmpty())
        return QString();

    // The patch lies beside the clone, as "one/pelmora.patch" does for "one/pelmora", so it cannot
    // become part of the tree that is packed.
    QFile patch(folder + QStringLiteral(".patch"));
    if (!patch.open(QIODevice::WriteOnly) || patch.write(changes) != changes.size())
        return patch.errorString();
    // Writes out what QFile still holds in its buffer. Git opens the file by name in the next step
    // and could otherwise read a patch cut short.
    patch.close();
    // The patch was made against the commit that is now checked out, so it fits without merging.
    // With --index the result is staged too, new and deleted files included, and the plain commit
    // below needs no list of files.
    const Run applied = git(folder, {QStringLiteral("apply"), QStringLiteral("--index"),
                                     QStringLiteral("--binary"), patch.fileName()});
    if (applied.exitCode != 0)
        return QStringLiteral("git apply: ") + applied.output;
    // Prints three lines: the author's name, the author's address and the committer's date in ISO
    // form. Fewer than three parts means that git printed something else, and the indices used
    // below would be out of range.
    const Run last = git(folder, {QStringLiteral("log"), QStringLiteral("-1"),
                                  QStringLiteral("--format=%an%n%ae%n%cI")});
    const QStringList who = last.output.split(QLatin1Char('\n'));
    if (last.exitCode != 0 || who.size() < 3)
        return QStringLiteral("git log: ") + last.output;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Gives git GIT_AUTHOR_NAME, GIT_COMMITTER_DATE and the four others like them. A commit's hash
    // covers both people and both dates, so with the clock's time the same tree would get a new
    // hash in every run. It also lets the commit succeed on a machine where no git user is
    // configured.
    for (const char *role : {"AUTHOR", "COMMITTER"}) {
        const QString prefix = QStringLiteral("GIT_%1_").arg(QLatin1String(role));
        environment.insert(prefix + QStringLiteral("NAME"), who.at(0));
        environment.insert(prefix + QStringLiteral("EMAIL"), who.at(1));
        environment.insert(prefix + QStringLiteral("DATE"), who.at(2));
    }
    // With --no-verify the pre-commit and commit-msg hooks are passed over, so a hook set up on
    // this machine can neither stop the commit nor change it.
    const Run committed =
        git(folder,
            {QStringLiteral("commit"), QStringLiteral("--quiet"), QStringLiteral("--no-verify"),
             QStringLiteral("--message"), QStringLiteral("The work tree's changes")},
            environment);
    return committed.exitCode == 0 ? QString() : QStringLiteral("git commit: ") + committed.output;
}

// A copy of a release tarball's tree in a new folder, without the build
// folders in it. An empty string when all went well, else what failed.
QString copyTree(const QString &source, const QString &folder)
{
    QDir().mkpath(folder);
    // After "bash -c" and the script, the next argument becomes $0 and the one after it $1: here
    // the source and the new folder. They are quoted in the script, so a space in a path does no
    // harm. The pattern './build-*' is quoted so that tar gets it instead of bash expanding it,
    // and it begins with "./" because tar names the members of "." that way.
    const Run copied = run(QStringLiteral("bash"),
                           {QStringLiteral("-c"),
                            QStringLiteral("tar -C \"$0\" --exclude=./build --exclude='./build-*' "
                                           "-cf - . | tar -C \"$1\" -xf -"),
                            source, folder});
    return copied.exitCode == 0 ? QString() : QStringLiteral("tar: ") + copied.output;
}

// The tree of a clone's last commit as a forge's "download source" gives it:
// what `git archive` holds, unpacked in a new folder, with no git and no
// RELEASE file. An empty string when all went well, else what failed.
QString archiveTree(const QString &clone, const QString &folder)
{
    QDir().mkpath(folder);
    // Without pipefail the pipe would end with the status of the last tar, and a failed git
    // archive could go unnoticed. HEAD is the clone's, so the commit that cloneSource() may have
    // added is included; the clone has to be complete before this is called.
    const Run unpacked = run(QStringLiteral("bash"),
                             {QStringLiteral("-c"),
                              QStringLiteral("set -o pipefail; git -C \"$0\" archive --format=tar "
                                             "HEAD | tar -C \"$1\" -xf -"),
                              clone, folder});
    return unpacked.exitCode == 0 ? QString() : QStringLiteral("git archive: ") + unpacked.output;
}

// Makes the package as the package workflow does, in every folder: each step
// runs in all folders side by side, and the next starts when all are done;
// but the packages are made one after the other, in different seconds, so
// that a time of day that got into them would show. Every folder's steps run
// under a umask of their own, as two packagers' would. An empty string when
// all went well, else what failed.
QString makePackages(const QList<std::pair<QString, mode_t>> &folders)
{
    const QString cmake = QStringLiteral(CMAKE_COMMAND);
    struct Step
    {
        QString program;
        QStringList arguments;
        // False makes each folder wait for the one before it; see the loop below.
        bool sideBySide;
    };
    // Each step needs what the one before it left in the same folder: configure, build, pack. The
    // presets are looked up in the working directory, which is why every process is started in its
    // own folder and no path is given here.
    const QList<Step> steps = {
        {cmake, {QStringLiteral("--preset"), QStringLiteral("package")}, true},
        // Two builds side by side share the machine.
        {cmake,
         {QStringLiteral("--build"), QStringLiteral("--preset"), QStringLiteral("package"),
          QStringLiteral("-j"), QStringLiteral("3")},
         true},
        {QStringLiteral(CPACK_COMMAND),
         {QStringLiteral("--preset"), QStringLiteral("package")},
         false},
    };
    for (const Step &step : steps) {
        // A QProcess can be neither copied nor moved, so the vector holds pointers to them.
        std::vector<std::unique_ptr<QProcess>> processes;
        QString failures;
        // Waits in the order of starting and gathers the failures of all folders instead of
        // stopping at the first, so one run shows whether both fail or just one. Clearing the list
        // at the end is what lets the loop below tell by empty() whether a process is still to be
        // waited for.
        const auto finishAll = [&] {
            for (const auto &process : processes) {
                const Run done = finish(*process, 600000);
                if (done.exitCode != 0)
                    failures += process->workingDirectory() + QStringLiteral(": ") + step.program +
                                QLatin1Char(' ') + step.arguments.join(QLatin1Char(' ')) +
                                QLatin1Char('\n') + done.output;
            }
            processes.clear();
        };
        for (const auto &[folder, mask] : folders) {
            // For the packing step with two folders: the first pass finds the list empty and
            // starts at once; the second waits for the first package, pauses 1.1 seconds and then
            // starts; the call after the loop waits for the second. As the pause is longer than a
            // second, the two runs cannot fall into the same second of the clock.
            if (!step.sideBySide && !processes.empty()) {
                finishAll();
                QThread::msleep(1100);
            }
            processes.push_back(std::make_unique<QProcess>());
            // The modifier runs in the child between fork and exec, so the test's own umask stays
            // as it is; it has to be set before start(). With 0022 a new file gets at most the
            // mode 644, with 0002 it gets 664. The capture makes a copy of its own, as the loop's
            // names are structured bindings, which could not be captured plainly before C++20.
            processes.back()->setChildProcessModifier([mask = mask] { ::umask(mask); });
            processes.back()->setProcessChannelMode(QProcess::MergedChannels);
            processes.back()->setWorkingDirectory(folder);
            processes.back()->start(step.program, step.arguments);
        }
        finishAll();
        // Checked once per step, after all folders are done with it: a later step would only add
        // errors that follow from this one.
        if (!failures.isEmpty())
            return failures;
    }
    return QString();
}

// The keys of a desktop entry's main group, as written.
QMap<QString, QString> desktopKeys(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    // A file that cannot be read gives an empty map. menuEntry() tests for that, because a missing
    // key and an empty value look the same in the map.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Any group header switches the flag, so keys of further groups, such as an action's own
        // Name, cannot replace those of the main group. A localised key such as "Name[zh_TW]" does
        // not begin with the bracket and is not mistaken for a header.
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // The first equals sign divides the line, so a value may hold more of them. Blank lines
        // give -1 and are passed over, as is a line with nothing before the sign. When a key comes
        // twice, the later one stays.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inMainGroup && equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

} // namespace

// Qt Test calls initTestCase() before the tests, also when a single test is named on the command
// line, and runs none of them if it fails. The tests share what it leaves in the members and do
// not change these, so none depends on another having run. Those that write files do so in folders
// of their own under m_scratch. A slot whose name ends in _data supplies the rows for the test of
// the same name.
class TestPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void twoBuildsAreTheSameBytes();
    void everyTimeIsTheChangeLogsDate();
    void lintianFindsNothingWrong();
    void manualPageRendersWithoutWarnings_data();
    void manualPageRendersWithoutWarnings();
    void manualPageSays_data();
    void manualPageSays();
    void plainInstallKeepsTheProgramInBin();

    void validatorsPass_data();
    void validatorsPass();
    void composeFindsNothingButTheMissingIcon();
    void maintainerIsNamedThroughout_data();
    void maintainerIsNamedThroughout();
    void shipsTheFilesOfTheSourceTree_data();
    void shipsTheFilesOfTheSourceTree();
    void fileListHoldsTheProgramAndItsMenuEntry();
    void controlFields_data();
    void controlFields();
    void dependsOn_data();
    void dependsOn();
    void menuEntry_data();
    void menuEntry();
    void metainfo_data();
    void metainfo();
    void metainfoIsShortAndPointsNowhere();
    void programCarriesNoBuildTreePath();
    void programIsHardened_data();
    void programIsHardened();
    void unpackedProgramStartsNamesItsMenuEntryAndLeaves();

private:
    QString unpacked(const QString &path) const { return m_root.filePath(path); }

    // Holds the clones, both packages, the unpacked tree and the second maintainer's build folder.
    // It is removed with its contents when the test object goes, so the paths below are good just
    // as long as this is.
    QTemporaryDir m_scratch;
    // The package from the first folder, full path. Its contents are what m_root and m_fields
    // hold.
    QString m_package;
    QString m_otherPackage;    // the same commit's package, built in another folder
    QString m_otherMaintainer; // a build folder configured for another maintainer
    // The package's files unpacked but not installed: no maintainer script has run and no menu or
    // manual database was updated. Until initTestCase() sets it, it stands for the current
    // directory.
    QDir m_root;
    // The control file's fields by name. A field of several lines is joined with line breaks, each
    // line without its indentation.
    QMap<QString, QString> m_fields;
};

void TestPackage::initTestCase()
{
    // Comes before the builds, which take minutes, so that a missing tool is reported at once. The
    // message of the failure is the tool's name.
    for (const char *tool : {"dpkg-deb", "desktop-file-validate", "appstreamcli", "readelf", "git",
                             "lintian", "man", "cmp", "xprop"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    QVERIFY(m_scratch.isValid());

    // The package is made from what git holds, so that it is the package of
    // a commit and nothing else of this folder gets into it; in a tree with
    // no git (a release tarball's, a source download's), from the tree
    // without its build folders.
    const QString source = QStringLiteral(PELMORA_SOURCE_DIR);
    // Asks whether the name exists, not whether it is a folder: in a linked work tree of git, .git
    // is a file.
    const bool checkout = QFileInfo::exists(source + QStringLiteral("/.git"));
    QByteArray changes;
    if (checkout) {
        // Comparing with HEAD takes in staged and unstaged changes alike. With --binary the patch
        // holds the contents of changed binary files, which git apply needs. A clean tree gives no
        // bytes, and cloneSource() then adds no commit.
        const Run diff = git(
            source, {QStringLiteral("diff"), QStringLiteral("--binary"), QStringLiteral("HEAD")});
        QVERIFY2(diff.exitCode == 0, qPrintable(diff.output));
        changes = diff.bytes;
        // A diff does not show files git was never told of, so they are listed here. They bring a
        // warning and no failure; files that the ignore rules name are left out of the list.
        const Run untracked = git(source, {QStringLiteral("ls-files"), QStringLiteral("--others"),
                                           QStringLiteral("--exclude-standard")});
        if (!untracked.output.trimmed().isEmpty())
            qWarning("Files git does not track are not in the package:\n%s",
                     qPrintable(untracked.output));
    }

    // A clone and the source download of its commit (or two copies) in two
    // folders, at different depths and with different names.
    const QStringList clones = {m_scratch.filePath(QStringLiteral("one/pelmora")),
                                m_scratch.filePath(QStringLiteral("two/elsewhere/copy"))};
    // The order of the list counts: the second tree is archived from the first clone, which has to
    // be finished by then. As the two paths differ in name and in length, a build path that got
    // into the program would make the packages differ.
    for (const QString &clone : clones) {
        const QString failed = !checkout                 ? copyTree(source, clone)
                               : clone == clones.first() ? cloneSource(source, clone, changes)
                                                         : archiveTree(clones.first(), clone);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    // Makes sure that the second folder takes the way without git. If it held a repository, the
    // two builds would find the same information and their comparison would prove less.
    if (checkout)
        QVERIFY(!QFileInfo::exists(clones.at(1) + QStringLiteral("/.git")));
    // The usual umask of Debian's users, and the one of systems that give
    // every user a group of their own.
    const QString failed = makePackages({{clones.at(0), 0022}, {clones.at(1), 0002}});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    QStringList packages;
    for (const QString &clone : clones) {
        const QDir output(clone + QStringLiteral("/build-package"));
        const QStringList debs = output.entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Exactly one package in each folder: with none, first() below would have nothing to
        // return, and with two it would be chance which one is tested.
        QCOMPARE(debs.size(), 1);
        packages.append(output.filePath(debs.first()));
    }
    m_package = packages.at(0);
    m_otherPackage = packages.at(1);

    // Asked of dpkg, so that the test fits whatever machine it runs on. On an amd64 system the
    // name expected below is "pelmora_", the version, and then "_amd64.deb".
    const Run architecture = run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QCOMPARE(architecture.exitCode, 0);
    QCOMPARE(QFileInfo(m_package).fileName(),
             QStringLiteral("pelmora_%1_%2.deb")
                 .arg(QStringLiteral(PELMORA_VERSION), architecture.output.trimmed()));

    // Without field names after the package, dpkg-deb prints the whole control file.
    const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package});
    QCOMPARE(fields.exitCode, 0);
    QString last;
    for (const QString &line : fields.output.split(QLatin1Char('\n'))) {
        // Tested before the colon, because a continuation line may contain one. "Description: a
        // game" followed by " for two" is stored as "a game", a line break and "for two". The
        // empty string after the last line break has no colon and is passed over.
        if (line.startsWith(QLatin1Char(' ')) && !last.isEmpty()) {
            m_fields[last] += QLatin1Char('\n') + line.trimmed();
        } else if (const qsizetype colon = line.indexOf(QLatin1Char(':')); colon > 0) {
            // Cut at the first colon, so a value that has colons of its own is kept whole.
            last = line.left(colon);
            m_fields.insert(last, line.mid(colon + 1).trimmed());
        }
    }

    m_root = QDir(m_scratch.filePath(QStringLiteral("root")));
    // Unpacks the file tree alone, which needs neither root's rights nor the packages this one
    // depends on.
    const Run extract =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_root.path()});
    QVERIFY2(extract.exitCode == 0, qPrintable(extract.output));

    // The files that name the maintainer, made for a packager of another name.
    m_otherMaintainer = m_scratch.filePath(QStringLiteral("maintainer"));
    // Configures the source tree itself, not a clone, into a build folder in the scratch folder.
    // The options switch off the tests, tools and benchmarks, which the documents do not need.
    const Run configured =
        run(QStringLiteral(CMAKE_COMMAND),
            {QStringLiteral("-S"), source, QStringLiteral("-B"), m_otherMaintainer,
             QStringLiteral("-DBUILD_TESTING=OFF"), QStringLiteral("-DPELMORA_BUILD_TOOLS=OFF"),
             QStringLiteral("-DPELMORA_BUILD_BENCHMARKS=OFF"),
             QStringLiteral("-DPELMORA_MAINTAINER=Lin Mei-hua <mei@example.net>")});
    QVERIFY2(configured.exitCode == 0, qPrintable(configured.output));
    // Builds this one target and not the default one, as just the files under packaging in that
    // build folder are looked at afterwards.
    const Run documents = run(QStringLiteral(CMAKE_COMMAND),
                              {QStringLiteral("--build"), m_otherMaintainer,
                               QStringLiteral("--target"), QStringLiteral("pelmora_documents")});
    QVERIFY2(documents.exitCode == 0, qPrintable(documents.output));
}

void TestPackage::twoBuildsAreTheSameBytes()
{
    // cmp ends with 0 when the files are equal and with 1 when they differ. It then names the
    // first place where they do, which the failure message passes on.
    const Run compared = run(QStringLiteral("cmp"), {m_package, m_otherPackage});
    QVERIFY2(compared.exitCode == 0, qPrintable(compared.output));
}

void TestPackage::everyTimeIsTheChangeLogsDate()
{
    // The release's time is the date on the trailer line of the change log's
    // newest entry, the first such line: " -- Name <address>  date".
    if (qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH"))
        QSKIP("the packager's SOURCE_DATE_EPOCH gives the package its time");
    QFile changelog(QStringLiteral(PELMORA_SOURCE_DIR "/packaging/changelog"));
    QVERIFY(changelog.open(QIODevice::ReadOnly | QIODevice::Text));
    // The two spaces after the closing bracket are the change log format's own and mark where the
    // date begins. The multiline option lets ^ and $ match at every line; without it the pattern
    // would have to span the whole file.
    static const QRegularExpression trailer(QStringLiteral("^ -- .+>  (.+)$"),
                                            QRegularExpression::MultilineOption);
    // match() returns the first hit from the top, which is the newest entry, as new entries are
    // put at the top of a Debian change log.
    const QRegularExpressionMatch newest = trailer.match(QString::fromUtf8(changelog.readAll()));
    QVERIFY(newest.hasMatch());
    const QDateTime date = QDateTime::fromString(newest.captured(1), Qt::RFC2822Date);
    QVERIFY2(date.isValid(), qPrintable(newest.captured(1)));
    // Turned into UTC because tar is told to print UTC below, and written in the form tar uses. A
    // trailer time of 10:00:00 +0800 is expected as 02:00:00 of the same day.
    const QString expected = date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // A .deb holds two archives, one with the files and one with the control data, and the times
    // in either would make two packages differ. The option becomes $0 in the script and the
    // package $1.
    for (const char *part : {"--fsys-tarfile", "--ctrl-tarfile"}) {
        const Run listed =
            run(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("set -o pipefail; dpkg-deb \"$0\" \"$1\" | tar -tv --full-time "
                                "--utc"),
                 QLatin1String(part), m_package});
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.output));
        const QStringList members = listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!members.isEmpty());
        // Every member is checked, folders included. The spaces on both sides make the time match
        // as columns of their own and not as part of something longer, such as a time with a
        // fraction of a second.
        for (const QString &member : members)
            QVERIFY2(member.contains(QLatin1Char(' ') + expected + QLatin1Char(' ')),
                     qPrintable(QStringLiteral("%1 in %2: not of %3")
                                    .arg(member, QLatin1String(part), expected)));
    }
}

void TestPackage::lintianFindsNothingWrong()
{
    // Overrides, each with its reason, would be shipped in the package itself.
    const Run lint = run(QStringLiteral("lintian"),
                         {QStringLiteral("--pedantic"), QStringLiteral("--fail-on"),
                          QStringLiteral("error,warning"), m_package},
                         300000);
    // The option --fail-on makes errors and warnings count in the exit status. Pedantic remarks
    // are printed too but do not fail the test.
    QVERIFY2(lint.exitCode == 0, qPrintable(lint.output));
    // Looks for the same two kinds a second time, in the text. Lines for informational and
    // pedantic remarks begin with other letters and pass.
    static const QRegularExpression complaint(QStringLiteral("^(E|W): "),
                                              QRegularExpression::MultilineOption);
    QVERIFY2(!complaint.match(lint.output).hasMatch(), qPrintable(lint.output));
}

void TestPackage::manualPageRendersWithoutWarnings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("in a UTF-8 locale") << "C.UTF-8";
    // Where the terminal knows ASCII only, a character outside it would be lost.
    QTest::newRow("in the C locale") << "C";
}

void TestPackage::manualPageRendersWithoutWarnings()
{
    QFETCH(QString, locale);
    // Started by hand and not through run(), which merges the channels: here the warnings on
    // standard error have to be told from the page on standard output.
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width, so that the lines break alike on every machine and a warning about them does
    // not depend on the terminal. LC_ALL outweighs LANG and the other LC_ variables, so the row's
    // locale is the one that counts.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    man.setProcessEnvironment(environment);
    man.start(QStringLiteral("man"),
              {QStringLiteral("--warnings"), QStringLiteral("-l"), unpacked(kManualPage)});
    QVERIFY(man.waitForFinished(60000));
    QCOMPARE(man.exitCode(), 0);
    // Warnings of the formatter do not change man's exit status, so any output on this channel is
    // taken as a failure.
    const QByteArray warnings = man.readAllStandardError();
    QVERIFY2(warnings.isEmpty(), warnings.constData());
    // Without this, a page that came out empty would pass as one without warnings. The text is the
    // heading made of the page's name and section.
    QVERIFY(man.readAllStandardOutput().contains("PELMORA(6)"));
}

void TestPackage::manualPageSays_data()
{
    // The heading as it stands on the printed page, compared as a whole line.
    QTest::addColumn<QString>("section");
    // Taken from the rendered page with its lines joined and each run of spaces reduced to one.
    // Write it that way here, not as the page's source has it; the place where a line breaks does
    // not matter.
    QTest::addColumn<QString>("words");
    QTest::newRow("what the game is") << "NAME"
                                      << "pelmora - quiz race up two ladders for two players";
    QTest::newRow("the set's check") << "OPTIONS"
                                     << "--check FILE Only check the set in FILE, without a window";
    QTest::newRow("the template") << "OPTIONS"
                                  << "--write-template FILE Write the built-in riddles";
    QTest::newRow("a mistake in the command line")
        << "OPTIONS"
        << "is a mistake: standard error says so and the program ends with status 2";
    QTest::newRow("the set's columns") << "QUESTION SETS"
                                       << "prompt The riddle (required)";
    QTest::newRow("that the plain game reads no files")
        << "FILES"
        << "Without a FILE, pelmora reads no files and writes none";
    QTest::newRow("the status of a mistake") << "EXIT STATUS"
                                             << "2 A mistake in the command line";
    QTest::newRow("that either window's close box ends the program")
        << "NOTES"
        << "The close box in the title bar of either window ends the program.";
    QTest::newRow("that a close box does nothing while a dialog is open")
        << "NOTES"
        << "While a question or message dialog is open, the close box of the window behind it "
           "does nothing";
    QTest::newRow("the status of a game left") << "EXIT STATUS"
                                               << "0 The game was left";
    QTest::newRow("the status where no desktop answers") << "EXIT STATUS"
                                                         << "1 No desktop could be reached";
    QTest::newRow("the display") << "ENVIRONMENT"
                                 << "DISPLAY The X display";
    QTest::newRow("a Wayland session, on X11 where it can")
        << "ENVIRONMENT"
        << "WAYLAND_DISPLAY, XDG_SESSION_TYPE Tell that the desktop is a Wayland session. In "
           "one that has an X display too (XWayland), the game shows its windows there, on X11";
    QTest::newRow("the player's choice of window system")
        << "ENVIRONMENT"
        << "QT_QPA_PLATFORM The window system the player chooses";
    QTest::newRow("the scale Qt reads") << "ENVIRONMENT"
                                        << "QT_SCALE_FACTOR How many device pixels";
    QTest::newRow("that the locale changes no text")
        << "ENVIRONMENT"
        << "LANG, LC_ALL, LC_MESSAGES These do not change the game's language";
    QTest::newRow("the pages to read next") << "SEE ALSO"
                                            << "X(7), locale(7)";
}

void TestPackage::manualPageSays()
{
    QFETCH(QString, section);
    QFETCH(QString, words);
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    man.setProcessEnvironment(environment);
    man.start(QStringLiteral("man"), {QStringLiteral("-l"), unpacked(kManualPage)});
    QVERIFY(man.waitForFinished(60000));
    QCOMPARE(man.exitCode(), 0);
    // The section's text, its lines joined, without the formatter's extra spaces.
    QString text;
    bool inSection = false;
    for (const QString &line : QString::fromUtf8(man.readAllStandardOutput()).split(u'\n')) {
        // Headings begin in the first column and the text below them is indented. Any other line
        // at the margin, the next heading or the page's footer, ends the section; an empty line
        // does not.
        if (!line.isEmpty() && !line.front().isSpace()) {
            inSection = line == section;
            continue;
        }
        // The space in front keeps the last word of one line apart from the first of the next. The
        // surplus ones go in simplified() below.
        if (inSection)
            text += QLatin1Char(' ') + line;
    }
    QVERIFY2(text.simplified().contains(words), qPrintable(text.simplified()));
}

void TestPackage::plainInstallKeepsTheProgramInBin()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("plain"));
    // Installs from the build folder PELMORA_BINARY_DIR names, not from those of the package
    // preset, so that folder has to be built before the test runs. The prefix lies in the scratch
    // folder and nothing of the system is touched.
    const Run install = run(QStringLiteral(CMAKE_COMMAND),
                            {QStringLiteral("--install"), QStringLiteral(PELMORA_BINARY_DIR),
                             QStringLiteral("--prefix"), prefix});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    QVERIFY(QFileInfo(prefix + QStringLiteral("/bin/pelmora")).isExecutable());
    // The counterpart of kProgram: usr/games is for the package, and an install without the
    // package preset must not make a games folder.
    QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/games")));
    QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/share/man/man6/pelmora.6.gz")));
}

void TestPackage::validatorsPass_data()
{
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("file");
    QTest::newRow("the menu entry, desktop-file-validate")
        << "desktop-file-validate" << QStringList() << kDesktopEntry;
    // With --no-net the validator follows no address, so the result does not depend on a
    // connection.
    QTest::newRow("the AppStream description, appstreamcli validate")
        << "appstreamcli"
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                       QStringLiteral("--strict"), QStringLiteral("--pedantic"),
                       QStringLiteral("--no-color")}
        << kMetainfo;
}

void TestPackage::validatorsPass()
{
    QFETCH(QString, validator);
    QFETCH(QStringList, options);
    QFETCH(QString, file);
    // Checked first, so that a file missing from the package is reported as such and not as a
    // complaint of the validator.
    QVERIFY(QFile::exists(unpacked(file)));
    const Run check = run(validator, options << unpacked(file));
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    // Not even a hint or a pedantic remark.
    static const QRegularExpression remark(QStringLiteral("^(E|W|I|P): |: (error|warning|hint): "),
                                           QRegularExpression::MultilineOption);
    // The pattern knows two styles: a letter at the start of a line, as in "W: ", and a word
    // between colons after a file name, as in "x.desktop: hint: ". The exit status alone can be 0
    // while such remarks are printed.
    QVERIFY2(!remark.match(check.output).hasMatch(), qPrintable(check.output));
}

void TestPackage::composeFindsNothingButTheMissingIcon()
{
    // What a distribution's catalogue makes of the package. The game has no
    // icon of its own by design, which compose reports; nothing else.
    const QString hints = m_scratch.filePath(QStringLiteral("compose-hints"));
    // The prefix is given because m_root holds the files under usr. The origin gives the report
    // its name, here pelmora.hints.yaml. The exit status is not tested; the output and the report
    // decide.
    const Run compose = run(
        QStringLiteral("appstreamcli"),
        {QStringLiteral("compose"), QStringLiteral("--no-color"),
         QStringLiteral("--origin=pelmora"), QStringLiteral("--prefix=/usr"),
         QStringLiteral("--result-root=") + m_scratch.filePath(QStringLiteral("compose-result")),
         QStringLiteral("--hints-dir=") + hints, m_root.path()});
    QVERIFY2(!compose.output.contains(QLatin1String("was not found")), qPrintable(compose.output));
    QFile report(hints + QStringLiteral("/pelmora.hints.yaml"));
    QVERIFY2(report.open(QIODevice::ReadOnly), qPrintable(compose.output));
    const QString text = QString::fromUtf8(report.readAll());
    // The report lists every tag it knows, then the hints of each unit.
    const qsizetype units = text.indexOf(QLatin1String("\n- Unit: "));
    // Tested before the text is cut: with -1, mid() would return the whole report, and the tags it
    // merely defines would count as findings.
    QVERIFY2(units >= 0, qPrintable(text.right(2000)));
    QStringList tags;
    static const QRegularExpression tag(QStringLiteral("^\\s*- tag: (\\S+)$"),
                                        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &found : tag.globalMatch(text.mid(units)))
        tags.append(found.captured(1));
    // Compared as a whole list, so no tag, a different one or the same one twice all fail.
    QCOMPARE(tags, QStringList{QStringLiteral("gui-app-without-icon")});
}

void TestPackage::maintainerIsNamedThroughout_data()
{
    QTest::addColumn<QString>("file");    // as installed under usr/share/doc/pelmora
    // Read with the multiline option, so ^ and $ stand for the ends of a line. The first hit
    // counts, which in the change log is the newest entry.
    QTest::addColumn<QString>("pattern"); // captures the maintainer
    QTest::newRow("the copyright file's contact") << "copyright"
                                                  << "^Upstream-Contact: (.+)$";
    QTest::newRow("the change log's entry") << "changelog.gz"
                                            << "^ -- (.+>)  \\w{3}, ";
}

void TestPackage::maintainerIsNamedThroughout()
{
    QFETCH(QString, file);
    QFETCH(QString, pattern);
    const QRegularExpression named(pattern, QRegularExpression::MultilineOption);
    // Reads a file, through gzip when its name ends in .gz, and returns what the pattern captures.
    // When the reading fails, the tool's error message is returned in its place, so the comparison
    // shows the cause; when nothing matches, the result is empty.
    const auto maintainerIn = [&](const QString &path) {
        const Run text = file.endsWith(QLatin1String(".gz"))
                             ? run(QStringLiteral("gzip"), {QStringLiteral("-dc"), path})
                             : run(QStringLiteral("cat"), {path});
        return text.exitCode == 0 ? named.match(text.output).captured(1) : text.output;
    };
    // The package: the same maintainer as its control file.
    QCOMPARE(maintainerIn(unpacked(QStringLiteral("usr/share/doc/pelmora/") + file)),
             m_fields.value(QStringLiteral("Maintainer")));
    // A packager's own name, given to the build.
    QCOMPARE(maintainerIn(m_otherMaintainer + QStringLiteral("/packaging/") + file),
             QStringLiteral("Lin Mei-hua <mei@example.net>"));
}

void TestPackage::shipsTheFilesOfTheSourceTree_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("source");
    QTest::newRow("the menu entry") << kDesktopEntry << kAppId + QStringLiteral(".desktop");
    QTest::newRow("the AppStream description")
        << kMetainfo << kAppId + QStringLiteral(".metainfo.xml");
}

void TestPackage::shipsTheFilesOfTheSourceTree()
{
    QFETCH(QString, installed);
    QFETCH(QString, source);
    // Both files are opened without text mode, so the comparison is byte for byte, line ends
    // included.
    QFile shipped(unpacked(installed));
    QFile original(QStringLiteral(PELMORA_SOURCE_DIR "/packaging/") + source);
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(shipped.readAll(), original.readAll());
}

void TestPackage::fileListHoldsTheProgramAndItsMenuEntry()
{
    const Run listing = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package});
    QCOMPARE(listing.exitCode, 0);
    QStringList files;
    for (const QString &line : listing.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line has the mode, the owner and group, the size, the date, the time and the name,
        // which makes six columns once runs of spaces are reduced to one. The name is taken from
        // the end, which holds as long as no file name has a space in it.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(columns.size() >= 6, qPrintable(line));
        // Tested before folders are passed over, so they too must belong to root and not to the
        // user who built the package.
        QCOMPARE(columns.at(1), QStringLiteral("root/root"));
        if (line.startsWith(QLatin1Char('d')))
            continue;
        files.append(columns.last());
        if (columns.last() == QLatin1String("./") + kProgram)
            QVERIFY2(line.startsWith(QLatin1String("-rwxr-xr-x")), qPrintable(line));
    }
    // Both lists are sorted because the order in the archive does not matter here. The comparison
    // is exact: a file too many fails just as a missing one does.
    files.sort();
    QStringList expected;
    for (const QString &file :
         {kProgram, kDesktopEntry, kChangelog, kCopyright, kManualPage, kMetainfo})
        expected.append(QStringLiteral("./") + file);
    expected.sort();
    QCOMPARE(files, expected);
}

void TestPackage::controlFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("the package name") << "Package"
                                      << "pelmora";
    QTest::newRow("the version") << "Version" << PELMORA_VERSION;
    QTest::newRow("the section") << "Section"
                                 << "games";
}

void TestPackage::controlFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    // A field the control file lacks reads as an empty string and so fails against the values
    // above. The two checks below do not depend on the row and are repeated for each.
    QCOMPARE(m_fields.value(field), value);
    QVERIFY(!m_fields.value(QStringLiteral("Description")).isEmpty());
    QVERIFY(!m_fields.value(QStringLiteral("Maintainer")).isEmpty());
}

void TestPackage::dependsOn_data()
{
    QTest::addColumn<QString>("package");
    // Found by dpkg-shlibdeps in the program itself.
    QTest::newRow("Qt's core library") << "libqt6core6";
    QTest::newRow("Qt's GUI library, with the X11 platform and the JPEG reader") << "libqt6gui6";
    QTest::newRow("Qt's widgets") << "libqt6widgets6";
    // Named by us: Qt loads them by name at run time.
    QTest::newRow("the stand-in for 新細明體") << "fonts-arphic-uming";
    QTest::newRow("the stand-in for 標楷體") << "fonts-arphic-ukai";
    QTest::newRow("Qt's own Traditional Chinese texts") << "qt6-translations-l10n";
}

void TestPackage::dependsOn()
{
    QFETCH(QString, package);
    QStringList named;
    // An entry is cut at its first space, which takes the version off: "libqt6gui6 (>= N)" gives
    // "libqt6gui6". Of alternatives such as "a | b" just the first is kept. The name is then
    // compared as a whole, so a longer name beginning the same way does not count.
    for (const QString &dependency : m_fields.value(QStringLiteral("Depends")).split(u','))
        named.append(dependency.trimmed().section(QLatin1Char(' '), 0, 0));
    QVERIFY2(named.contains(package), qPrintable(named.join(QStringLiteral(", "))));
}

void TestPackage::menuEntry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("an application") << "Type"
                                    << "Application";
    QTest::newRow("its name") << "Name"
                              << "Pelmora";
    QTest::newRow("its Traditional Chinese name") << "Name[zh_TW]"
                                                  << "Pelmora 爬梯問答";
    QTest::newRow("started by its name on the path, with a file or none") << "Exec"
                                                                          << "pelmora %f";
    // Among the programs that open a CSV file, never made its default here.
    QTest::newRow("offered for CSV files") << "MimeType"
                                           << "text/csv;";
    QTest::newRow("no terminal") << "Terminal"
                                 << "false";
    // A desktop matches a window to its menu entry by this value. The last test compares it with
    // the class the running program gives its window.
    QTest::newRow("the class its windows carry") << "StartupWMClass" << kAppId;
    QTest::newRow("a game, a board game") << "Categories"
                                          << "Game;BoardGame;";
    // No icon of our own: the desktop's generic one.
    QTest::newRow("no icon") << "Icon"
                             << "";
}

void TestPackage::menuEntry()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QMap<QString, QString> keys = desktopKeys(unpacked(kDesktopEntry));
    // Needed for the row without an icon: with an empty map, the empty value expected there would
    // be found even if the file could not be read.
    QVERIFY(!keys.isEmpty());
    // value() returns an empty string for a key that is not there, so the row for the icon passes
    // when the entry has no Icon line.
    QCOMPARE(keys.value(key), value);
    QVERIFY(!keys.value(QStringLiteral("Comment")).isEmpty());
    QVERIFY(!keys.value(QStringLiteral("Comment[zh_TW]")).isEmpty());
}

void TestPackage::metainfo_data()
{
    QTest::addColumn<QString>("element");
    // The value of xml:lang; empty stands for an element that has no such attribute, which is the
    // untranslated text.
    QTest::addColumn<QString>("language");
    // Empty stands for the element's text, anything else for the attribute whose value is
    // compared.
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected"); // empty: any text that is not blank
    QTest::newRow("the id") << "id"
                            << ""
                            << "" << kAppId;
    QTest::newRow("started from the menu entry") << "launchable"
                                                 << ""
                                                 << "" << kAppId + QStringLiteral(".desktop");
    QTest::newRow("the name") << "name"
                              << ""
                              << ""
                              << "Pelmora";
    QTest::newRow("the summary in English") << "summary"
                                            << ""
                                            << ""
                                            << "";
    QTest::newRow("the summary in Traditional Chinese") << "summary"
                                                        << "zh_TW"
                                                        << ""
                                                        << "";
    QTest::newRow("the description in English") << "p"
                                                << ""
                                                << ""
                                                << "";
    QTest::newRow("the description in Traditional Chinese") << "p"
                                                            << "zh_TW"
                                                            << ""
                                                            << "";
    QTest::newRow("a content rating") << "content_rating"
                                      << ""
                                      << "type"
                                      << "oars-1.1";
    QTest::newRow("the licence of the program") << "project_license"
                                                << ""
                                                << ""
                                                << "GPL-3.0-or-later";
    QTest::newRow("the licence of this description") << "metadata_license"
                                                     << ""
                                                     << ""
                                                     << "CC0-1.0";
    // AppStream 0.16, Debian 12's, knows the developer by this element only.
    QTest::newRow("the developer's name") << "developer_name"
                                          << ""
                                          << ""
                                          << "Pelmora developers";
    // The parent is named so that a control listed under another element, such as one for what is
    // required, does not count. The two rows that follow this pattern each look for their own
    // value among all the controls found.
    QTest::newRow("a mouse, recommended") << "recommends/control"
                                          << ""
                                          << ""
                                          << "pointing";
    QTest::newRow("a keyboard, recommended") << "recommends/control"
                                             << ""
                                             << ""
                                             << "keyboard";
    QTest::newRow("the release of this version") << "release"
                                                 << ""
                                                 << "version" << PELMORA_VERSION;
    QTest::newRow("the program it provides") << "binary"
                                             << ""
                                             << ""
                                             << "pelmora";
}

void TestPackage::metainfo()
{
    QFETCH(QString, element); // the element's name, or "parent/name"
    QFETCH(QString, language);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    // Counted from the end: "recommends/control" gives the parent "recommends" and the name
    // "control", while "id" gives an empty parent, and then any place in the document will do.
    const QString parent = element.section(QLatin1Char('/'), -2, -2);
    const QString name = element.section(QLatin1Char('/'), -1);
    QFile file(unpacked(kMetainfo));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // The names of the elements open at the moment, the innermost last. It must grow and shrink
    // with the reader, or the parent read from it is wrong.
    QStringList open;
    QStringList found;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            open.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Taken before the element itself is added, when the last name is still its parent's. The
        // root element has none.
        const QString within = open.isEmpty() ? QString() : open.last();
        open.append(xml.name().toString());
        if (xml.name() != name || (!parent.isEmpty() && within != parent))
            continue;
        // A missing attribute reads as empty, so a row without a language picks the elements that
        // have no xml:lang and passes over the translations.
        if (xml.attributes().value(QStringLiteral("xml:lang")) != language)
            continue;
        if (attribute.isEmpty()) {
            // Reads on to the element's own end tag and takes in the text of elements nested in
            // it, which would otherwise be an error. Spaces and line breaks from the file's layout
            // are reduced.
            found.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
            // The end tag was consumed by the call above and will not come up in the loop, so the
            // name has to be taken off here. In the other branch the loop meets the end tag
            // itself.
            open.removeLast();
        } else {
            found.append(xml.attributes().value(attribute).toString());
        }
    }
    // atEnd() is also true after an error, so a malformed file ends the loop like a complete one
    // and has to be told apart here.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(!found.isEmpty(), qPrintable(element));
    // Without an expected value, the first hit must hold more than spaces. With one, any of the
    // hits may match, as there can be several releases or controls.
    if (expected.isEmpty())
        QVERIFY(!found.first().isEmpty());
    else
        QVERIFY2(found.contains(expected), qPrintable(found.join(QStringLiteral(" | "))));
}

void TestPackage::metainfoIsShortAndPointsNowhere()
{
    QFile file(unpacked(kMetainfo));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Software centres cut a longer summary.
    static const QRegularExpression summary(QStringLiteral("<summary>([^<]*)</summary>"));
    // The pattern asks for the tag without attributes, so a summary with xml:lang is not matched
    // and the one tested is the English one.
    const QRegularExpressionMatch english = summary.match(text);
    QVERIFY(english.hasMatch());
    QVERIFY2(english.captured(1).size() <= 35, qPrintable(english.captured(1)));
    // No address the project does not own.
    QVERIFY2(!text.contains(QLatin1String("://")), qPrintable(text));
}

void TestPackage::programCarriesNoBuildTreePath()
{
    const Run dynamic =
        run(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), unpacked(kProgram)});
    QCOMPARE(dynamic.exitCode, 0);
    // Shows that readelf really listed the program's libraries. Otherwise the two checks for
    // absent words below would pass on an empty listing.
    QVERIFY2(dynamic.output.contains(QLatin1String("libQt6Widgets.so.6")),
             qPrintable(dynamic.output));
    QVERIFY2(!dynamic.output.contains(QLatin1String("RUNPATH")), qPrintable(dynamic.output));
    // Not covered by the check before it: "RPATH" does not occur in "RUNPATH", and the two are
    // separate entries that both add folders to the library search.
    QVERIFY2(!dynamic.output.contains(QLatin1String("RPATH")), qPrintable(dynamic.output));
    // Stripped: no debugging symbols that would lead back to the build.
    const Run sections =
        run(QStringLiteral("readelf"), {QStringLiteral("--sections"), unpacked(kProgram)});
    QCOMPARE(sections.exitCode, 0);
    // As above, proof that the sections were listed, without which the absence of .debug_info
    // would mean nothing.
    QVERIFY(sections.output.contains(QLatin1String(".text")));
    QVERIFY(!sections.output.contains(QLatin1String(".debug_info")));
}

void TestPackage::programIsHardened_data()
{
    // The part of the ELF file that readelf prints, and below it the text that must occur in that
    // part.
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("mark");
    QTest::newRow("relocations bound at start-up") << "--dynamic"
                                                   << "BIND_NOW";
    QTest::newRow("relocations read-only once bound") << "--program-headers"
                                                      << "GNU_RELRO";
    QTest::newRow("position-independent") << "--file-header"
                                          << "DYN (Position-Independent Executable file)";
    // A function the compiler's stack checks call. It comes from the C library, so it shows among
    // the dynamic symbols, which stripping leaves in place.
    QTest::newRow("a stack protector") << "--dyn-syms"
                                       << "__stack_chk_fail";
}

void TestPackage::programIsHardened()
{
    QFETCH(QString, option);
    QFETCH(QString, mark);
    // With --wide readelf does not shorten its lines to 80 columns, which could cut a symbol's
    // name before the mark is complete.
    const Run elf =
        run(QStringLiteral("readelf"), {QStringLiteral("--wide"), option, unpacked(kProgram)});
    QCOMPARE(elf.exitCode, 0);
    QVERIFY2(elf.output.contains(mark), qPrintable(elf.output));
}

void TestPackage::unpackedProgramStartsNamesItsMenuEntryAndLeaves()
{
    // Declared before the game and so destroyed after it. When a check below fails and returns
    // early, the destructor of QProcess kills a game still running while the server object still
    // exists.
    testing::XServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    QProcessEnvironment environment = server.environment();
    // The program has to find Qt the way an installed one does, through the system's own library
    // folders. A path inherited from the test's environment could supply other libraries and hide
    // a missing one.
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(m_scratch.path());
    game.start(unpacked(kProgram), {});
    QVERIFY(game.waitForStarted(5000));

    const QString title = server.findWindow(testing::kTitleCaption);
    // The game is ended before the check, because a failed QVERIFY2 returns from the function at
    // once.
    if (title.isEmpty())
        testing::endProcess(game);
    QVERIFY2(!title.isEmpty(), "the title screen never came up");

    // The window's class, by which a task bar finds the menu entry.
    const QString windowClass = server
                                    .run(QStringLiteral("xprop"),
                                         {QStringLiteral("-id"), title, QStringLiteral("WM_CLASS")})
                                    .value_or(QString())
                                    .trimmed();

    // The class was read just before this, since the click makes the window go away. It is
    // compared only after the game has ended, so a wrong class does not cut the check of the leave
    // label short.
    QVERIFY(server.clickAt(title, testing::kLeaveLabel));
    const bool ended = game.waitForFinished(5000);
    // As above: first the process is ended, then the failure is reported.
    if (!ended)
        testing::endProcess(game);
    QVERIFY(ended);
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);

    // WM_CLASS(STRING) = "instance", "class"
    static const QRegularExpression classes(
        QStringLiteral("^WM_CLASS\\(STRING\\) = \"([^\"]*)\", \"([^\"]*)\"$"));
    // When xprop failed, value_or() left an empty string, which does not match, and the failure is
    // reported here.
    const QRegularExpressionMatch named = classes.match(windowClass);
    QVERIFY2(named.hasMatch(), qPrintable(windowClass));
    // The second string, the class, is the one compared; the first, the instance, is not looked
    // at.
    QCOMPARE(named.captured(2),
             desktopKeys(unpacked(kDesktopEntry)).value(QStringLiteral("StartupWMClass")));
    // Desktops also look for a menu entry whose file is named after the window's class, so the two
    // must agree, not just the key inside the file.
    QCOMPARE(named.captured(2) + QStringLiteral(".desktop"), QFileInfo(kDesktopEntry).fileName());
}

// The test itself needs no display, as it opens no window: the game gets the private server's. The
// moc file is included because the class with Q_OBJECT is declared in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
