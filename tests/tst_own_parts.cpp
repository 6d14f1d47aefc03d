// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The Windows program takes its parts from its own folder and its resources
// only. Qt is built into it from a folder of the build machine, and a program
// that looked there (or in the same path under the drive it runs from) would
// take whatever anyone put there: other texts on the dialogs' buttons, other
// logging. This test puts such files there before the application starts and
// shows that nothing changes.

#include "runtime/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTest>

#include <vector>

namespace {

// The folders the build machine's Qt lives in, as a program on Windows could
// reach them: through the drive that maps the build machine's root (wine's
// Z:) and under the root of the drive the program runs from.
QStringList buildMachineQtFolders()
{
    const QString unixPath = QStringLiteral(OLD_QT_PREFIX);
    return {QStringLiteral("Z:") + unixPath, QStringLiteral("C:") + unixPath};
}

// Qt's German texts under the name of its Traditional Chinese ones, and
// logging rules that silence the warnings of one category.
constexpr char kCategory[] = "pelmora.planted";
constexpr char kLoggingRules[] = "[Rules]\npelmora.planted.warning=false\n";

// Puts the files in place for its lifetime, and takes them away again with
// every folder it made.
class PlantedFiles
{
public:
    PlantedFiles()
    {
        for (const QString &folder : buildMachineQtFolders()) {
            plant(folder + QStringLiteral("/translations/qtbase_zh_TW.qm"), germanTexts());
            plant(folder + QStringLiteral("/qtlogging.ini"), QByteArray(kLoggingRules));
            plant(folder + QStringLiteral("/etc/qtlogging.ini"), QByteArray(kLoggingRules));
        }
    }
    ~PlantedFiles()
    {
        for (const QString &file : m_files)
            QFile::remove(file);
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            QDir().rmdir(*folder);
    }
    PlantedFiles(const PlantedFiles &) = delete;
    PlantedFiles &operator=(const PlantedFiles &) = delete;

    const QStringList &files() const { return m_files; }

private:
    static QByteArray germanTexts()
    {
        QFile german(QStringLiteral("Z:" PLANTED_TRANSLATION));
        return german.open(QIODevice::ReadOnly) ? german.readAll() : QByteArray();
    }

    void plant(const QString &path, const QByteArray &contents)
    {
        makeFolders(QFileInfo(path).path());
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly) &&
            file.write(contents) == contents.size())
            m_files << path;
    }

    void makeFolders(const QString &folder)
    {
        if (folder.isEmpty() || QFileInfo::exists(folder))
            return;
        makeFolders(QFileInfo(folder).path());
        if (QDir().mkdir(folder))
            m_folders << folder;
    }

    QStringList m_files;
    QStringList m_folders;
};

const PlantedFiles *g_planted = nullptr;

} // namespace

class TestOwnParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filesArePlanted();
    void qtLooksOnlyInTheProgramsFolder_data();
    void qtLooksOnlyInTheProgramsFolder();
    void buttonTextsAreTheProgramsOwn_data();
    void buttonTextsAreTheProgramsOwn();
    void loggingRulesAreUntouched();
};

// Without the planted files the other checks would show nothing.
void TestOwnParts::filesArePlanted()
{
    QVERIFY(g_planted);
    for (const QString &folder : buildMachineQtFolders()) {
        const QString translation = folder + QStringLiteral("/translations/qtbase_zh_TW.qm");
        QVERIFY2(g_planted->files().contains(translation), qPrintable(translation));
        QVERIFY(QFileInfo(translation).size() > 0);
        QVERIFY(g_planted->files().contains(folder + QStringLiteral("/qtlogging.ini")));
    }
}

void TestOwnParts::qtLooksOnlyInTheProgramsFolder_data()
{
    QTest::addColumn<int>("location");
    QTest::newRow("prefix") << int(QLibraryInfo::PrefixPath);
    QTest::newRow("translations") << int(QLibraryInfo::TranslationsPath);
    QTest::newRow("data (qtlogging.ini)") << int(QLibraryInfo::DataPath);
    QTest::newRow("plugins") << int(QLibraryInfo::PluginsPath);
    QTest::newRow("libraries") << int(QLibraryInfo::LibrariesPath);
}

void TestOwnParts::qtLooksOnlyInTheProgramsFolder()
{
    QFETCH(int, location);
    const QString own = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QString path =
        QDir::cleanPath(QLibraryInfo::path(static_cast<QLibraryInfo::LibraryPath>(location)));
    QVERIFY2(path == own || path.startsWith(own + QLatin1Char('/')),
             qPrintable(path + QStringLiteral(" lies outside ") + own));
}

void TestOwnParts::buttonTextsAreTheProgramsOwn_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("OK") << QStringLiteral("OK") << QStringLiteral("確定");
    QTest::newRow("Cancel") << QStringLiteral("Cancel") << QStringLiteral("取消");
}

void TestOwnParts::buttonTextsAreTheProgramsOwn()
{
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", english.toLatin1().constData()),
             chinese);
}

void TestOwnParts::loggingRulesAreUntouched()
{
    const QLoggingCategory planted(kCategory);
    QVERIFY(planted.isWarningEnabled());
}

int main(int argc, char **argv)
{
    // Qt reads the logging rules while the application comes up: the files
    // are in place before.
    const PlantedFiles planted;
    g_planted = &planted;
    QApplication app(argc, argv);
    rt::setUpApplication(app);
    TestOwnParts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_own_parts.moc"
