// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/x_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace testing {

XServer::~XServer()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
}

bool XServer::start()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        m_error = QStringLiteral("Xvfb and xdotool are needed (packages xvfb, xdotool)");
        return false;
    }
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server.waitForStarted()) {
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    QElapsedTimer waited;
    waited.start();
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
    return true;
}

QString XServer::findWindow(const QString &caption, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    do {
        QProcess tool;
        tool.setProcessEnvironment(m_environment);
        tool.start(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"),
                    QLatin1Char('^') + QRegularExpression::escape(caption) + QLatin1Char('$')});
        tool.waitForFinished(5000);
        const QString found = QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
        if (!found.isEmpty())
            return found.split(QLatin1Char('\n')).first();
        QThread::msleep(50);
    } while (waited.elapsed() < timeoutMs);
    return QString();
}

bool XServer::clickAt(const QString &window, int x, int y) const
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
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

WindowManager::~WindowManager()
{
    if (m_manager.state() != QProcess::NotRunning) {
        m_manager.terminate();
        m_manager.waitForFinished(5000);
    }
}

bool WindowManager::start(const XServer &server)
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        m_error = QStringLiteral("openbox and xprop are needed (packages openbox, x11-utils)");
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
    file.close();
    QProcessEnvironment environment = server.environment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path());
    m_manager.setProcessEnvironment(environment);
    m_manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_manager.start(openbox, {QStringLiteral("--config-file"), config});
    if (!m_manager.waitForStarted()) {
        m_error = QStringLiteral("openbox did not start");
        return false;
    }
    // Managing begins once openbox names itself on the root window.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000 && m_manager.state() == QProcess::Running) {
        QProcess tool;
        tool.setProcessEnvironment(server.environment());
        tool.start(QStringLiteral("xprop"),
                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        tool.waitForFinished(5000);
        if (tool.readAllStandardOutput().contains("window id"))
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("openbox never took the screen");
    return false;
}

} // namespace testing
