// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The Debian package as a new user gets it: built by CPack from this build,
// its menu entry and AppStream description checked by the desktop's own
// validators, its contents listed, and the program unpacked from it started
// on a private X server and ended through its leave label.
#include "tests/x_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kAppId = QStringLiteral(PELMORA_APP_ID);
const QString kDesktopEntry = QStringLiteral("usr/share/applications/%1.desktop").arg(kAppId);
const QString kMetainfo = QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(kAppId);
const QString kProgram = QStringLiteral("usr/bin/pelmora");

struct Run
{
    int exitCode = -1;
    QString output; // standard output and standard error together
};

Run run(const QString &program, const QStringList &arguments, int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The keys of a desktop entry's main group, as written.
QMap<QString, QString> desktopKeys(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inMainGroup && equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void validatorsPass_data();
    void validatorsPass();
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
    void programCarriesNoBuildTreePath();
    void unpackedProgramStartsAndLeaves();

private:
    QString unpacked(const QString &path) const { return m_root.filePath(path); }

    QTemporaryDir m_scratch;
    QString m_package;
    QDir m_root;
    QMap<QString, QString> m_fields;
};

void TestPackage::initTestCase()
{
    for (const char *tool : {"dpkg-deb", "desktop-file-validate", "appstreamcli", "readelf"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    QVERIFY(m_scratch.isValid());

    // The package of this very build, made apart from the build's own output.
    const QString output = m_scratch.filePath(QStringLiteral("out"));
    const Run cpack =
        run(QStringLiteral(CPACK_COMMAND),
            {QStringLiteral("--config"), QStringLiteral(PELMORA_BINARY_DIR "/CPackConfig.cmake"),
             QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), output});
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    const QStringList debs = QDir(output).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_package = QDir(output).filePath(debs.first());

    const Run architecture = run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QCOMPARE(architecture.exitCode, 0);
    QCOMPARE(debs.first(),
             QStringLiteral("pelmora_%1_%2.deb")
                 .arg(QStringLiteral(PELMORA_VERSION), architecture.output.trimmed()));

    const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package});
    QCOMPARE(fields.exitCode, 0);
    QString last;
    for (const QString &line : fields.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char(' ')) && !last.isEmpty()) {
            m_fields[last] += QLatin1Char('\n') + line.trimmed();
        } else if (const qsizetype colon = line.indexOf(QLatin1Char(':')); colon > 0) {
            last = line.left(colon);
            m_fields.insert(last, line.mid(colon + 1).trimmed());
        }
    }

    m_root = QDir(m_scratch.filePath(QStringLiteral("root")));
    const Run extract =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_root.path()});
    QVERIFY2(extract.exitCode == 0, qPrintable(extract.output));
}

void TestPackage::validatorsPass_data()
{
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("file");
    QTest::newRow("the menu entry, desktop-file-validate")
        << "desktop-file-validate" << QStringList() << kDesktopEntry;
    QTest::newRow("the AppStream description, appstreamcli validate")
        << "appstreamcli"
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                       QStringLiteral("--pedantic"), QStringLiteral("--no-color")}
        << kMetainfo;
}

void TestPackage::validatorsPass()
{
    QFETCH(QString, validator);
    QFETCH(QStringList, options);
    QFETCH(QString, file);
    QVERIFY(QFile::exists(unpacked(file)));
    const Run check = run(validator, options << unpacked(file));
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    // Not even a hint or a pedantic remark.
    static const QRegularExpression remark(QStringLiteral("^(E|W|I|P): |: (error|warning|hint): "),
                                           QRegularExpression::MultilineOption);
    QVERIFY2(!remark.match(check.output).hasMatch(), qPrintable(check.output));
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
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(columns.size() >= 6, qPrintable(line));
        QCOMPARE(columns.at(1), QStringLiteral("root/root"));
        if (line.startsWith(QLatin1Char('d')))
            continue;
        files.append(columns.last());
        if (columns.last() == QLatin1String("./") + kProgram)
            QVERIFY2(line.startsWith(QLatin1String("-rwxr-xr-x")), qPrintable(line));
    }
    files.sort();
    QCOMPARE(files,
             QStringList({QStringLiteral("./") + kProgram, QStringLiteral("./") + kDesktopEntry,
                          QStringLiteral("./") + kMetainfo}));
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
    QTest::newRow("started by its name on the path") << "Exec"
                                                     << "pelmora";
    QTest::newRow("no terminal") << "Terminal"
                                 << "false";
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
    QVERIFY(!keys.isEmpty());
    QCOMPARE(keys.value(key), value);
    QVERIFY(!keys.value(QStringLiteral("Comment")).isEmpty());
    QVERIFY(!keys.value(QStringLiteral("Comment[zh_TW]")).isEmpty());
}

void TestPackage::metainfo_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("language");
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
    QTest::newRow("a screenshot on the web") << "image"
                                             << ""
                                             << ""
                                             << "https://";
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
    QFETCH(QString, element);
    QFETCH(QString, language);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    QFile file(unpacked(kMetainfo));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList found;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != element)
            continue;
        if (xml.attributes().value(QStringLiteral("xml:lang")) != language)
            continue;
        found.append(attribute.isEmpty()
                         ? xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified()
                         : xml.attributes().value(attribute).toString());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(!found.isEmpty(), qPrintable(element));
    if (expected.isEmpty())
        QVERIFY(!found.first().isEmpty());
    else if (expected.endsWith(QLatin1String("://")))
        QVERIFY2(found.first().startsWith(expected), qPrintable(found.first()));
    else
        QCOMPARE(found.first(), expected);
}

void TestPackage::programCarriesNoBuildTreePath()
{
    const Run dynamic =
        run(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), unpacked(kProgram)});
    QCOMPARE(dynamic.exitCode, 0);
    QVERIFY2(dynamic.output.contains(QLatin1String("libQt6Widgets.so.6")),
             qPrintable(dynamic.output));
    QVERIFY2(!dynamic.output.contains(QLatin1String("RUNPATH")), qPrintable(dynamic.output));
    QVERIFY2(!dynamic.output.contains(QLatin1String("RPATH")), qPrintable(dynamic.output));
    // Stripped: no debugging symbols that would lead back to the build.
    const Run sections =
        run(QStringLiteral("readelf"), {QStringLiteral("--sections"), unpacked(kProgram)});
    QCOMPARE(sections.exitCode, 0);
    QVERIFY(sections.output.contains(QLatin1String(".text")));
    QVERIFY(!sections.output.contains(QLatin1String(".debug_info")));
}

void TestPackage::unpackedProgramStartsAndLeaves()
{
    testing::XServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    QProcessEnvironment environment = server.environment();
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(m_scratch.path());
    game.start(unpacked(kProgram), {});
    QVERIFY(game.waitForStarted());

    const QString title = server.findWindow(QStringLiteral("『Pelmora』歡迎~請先看完遊戲說明"));
    if (title.isEmpty())
        game.kill();
    QVERIFY2(!title.isEmpty(), "the title screen never came up");
    // The middle of the leave label, 「離開遊戲」.
    QVERIFY(server.clickAt(title, 216 + 32, 144 + 8));
    const bool ended = game.waitForFinished(5000);
    if (!ended)
        game.kill();
    QVERIFY(ended);
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
