// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"

#include "runtime/controls.h"
#include "runtime/lost_windows.h"
#include "runtime/player_notices.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdlib>

namespace rt {

namespace {

QtMessageHandler g_outerHandler = nullptr;

void endWithoutDesktop(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        g_outerHandler(type, context, message);
        return;
    }
    // Qt's own word here advises reinstalling the program; the program is
    // fine, there is only nowhere to show it. Nothing half built is worth
    // tidying away, so the process ends at once.
    tellPlayer(NoticeGravity::Error, "連不上桌面，遊戲的視窗無處顯示。請在桌面環境中啟動遊戲。",
               "no desktop could be reached, so the game's windows have nowhere to show. "
               "Start the game from a desktop session.");
    std::_Exit(1);
}

} // namespace

DesktopGuard::DesktopGuard()
{
    g_outerHandler = qInstallMessageHandler(endWithoutDesktop);
}

DesktopGuard::~DesktopGuard()
{
    qInstallMessageHandler(g_outerHandler);
}

void reportMissingChineseFaces()
{
    if (!QFontDatabase::families(QFontDatabase::TraditionalChinese).isEmpty())
        return;
#ifdef Q_OS_WIN
    const char *const remedy[] = {"請安裝新細明體（PMingLiU）與標楷體（DFKai-SB）字型。",
                                  "Install the fonts 新細明體 (PMingLiU) and 標楷體 (DFKai-SB)."};
#else
    const char *const remedy[] = {"請安裝 fonts-arphic-uming 與 fonts-arphic-ukai 套件。",
                                  "Install the packages fonts-arphic-uming and fonts-arphic-ukai."};
#endif
    const QByteArray chinese =
        QByteArray("找不到有繁體中文字的字型，遊戲的文字會顯示成方框。") + remedy[0];
    const QByteArray english = QByteArray("no font with Traditional Chinese characters was found, "
                                          "so the game's texts show as boxes. ") +
                               remedy[1];
    tellPlayer(NoticeGravity::Warning, chinese.constData(), english.constData());
}

void registerFontSubstitutes()
{
    // The free faces of a Linux desktop (fonts-arphic-uming, fonts-arphic-ukai),
    // after those of Windows.
    const QStringList freeMing{QStringLiteral("AR PL UMing TW"),
                               QStringLiteral("Noto Serif CJK TC"),
                               QStringLiteral("Noto Sans CJK TC")};
    const QStringList freeKai{QStringLiteral("AR PL UKai TW")};
#ifdef Q_OS_WIN
    // A Windows without the Traditional Chinese supplemental fonts lacks both
    // faces: the older Ming face, then the Traditional Chinese face every
    // Windows since Vista has; the Kai face by its English name, the free
    // one, then whichever Kai face with Traditional Chinese the machine has.
    QStringList kai = QStringList{QStringLiteral("DFKai-SB")} + freeKai;
    for (const QString &family : QFontDatabase::families(QFontDatabase::TraditionalChinese)) {
        if ((family.contains(QStringLiteral("Kai"), Qt::CaseInsensitive) ||
             family.contains(QStringLiteral("楷"))) &&
            !kai.contains(family, Qt::CaseInsensitive))
            kai << family;
    }
    QFont::insertSubstitutions(kMingFace,
                               QStringList{QStringLiteral("PMingLiU"), QStringLiteral("MingLiU"),
                                           QStringLiteral("Microsoft JhengHei")} +
                                   freeMing);
    QFont::insertSubstitutions(kKaiFace, kai);
#else
    QFont::insertSubstitutions(kMingFace, QStringList{QStringLiteral("PMingLiU")} + freeMing);
    QFont::insertSubstitutions(kKaiFace, QStringList{QStringLiteral("DFKai-SB")} + freeKai);
#endif
}

void setUpApplication(QApplication &app)
{
    // The program decides for itself when it ends: hiding a window is never
    // the end.
    app.setQuitOnLastWindowClosed(false);
    // A window that another program takes away counts as closed.
    watchForLostWindows();

    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);

    // Qt's texts come from the program's own resources where Qt is built into
    // it (Windows), and nothing on disk can take their place; otherwise from
    // Qt's installed translations. The translator lives as long as the
    // application that uses it.
    auto *qtTexts = new QTranslator(&app);
    if (qtTexts->load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QStringLiteral(":/translations")) ||
        qtTexts->load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexts);
    else
        delete qtTexts;

    registerFontSubstitutes();

    // The classic look: square, bevelled push buttons in the system's button
    // colours.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);

    // Qt brings up its accessibility bridge when the first control reports a
    // change, and there waits on the session bus. Brought up now, once the
    // translations are in place, that wait passes while the start-up helper
    // is still reading the fonts, before the first font below waits for it.
    QAccessible::isActive();

    // The system font of a Traditional Chinese desktop.
    QApplication::setFont(pixelFont(kMingFace, 12));
}

void loadStartupForm(Form &startupForm)
{
    startupForm.load();
    if (!startupForm.hiddenByProgram())
        startupForm.show();
}

int startProgram(Form &startupForm)
{
    loadStartupForm(startupForm);
    return QApplication::exec();
}

} // namespace rt
