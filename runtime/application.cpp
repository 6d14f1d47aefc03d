// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"

#include "runtime/controls.h"
#include "runtime/farewells.h"
#include "runtime/lost_windows.h"
#include "runtime/watchdog.h"
#include "runtime/window_names.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>

namespace rt {

namespace {

QtMessageHandler g_outerHandler = nullptr;

void endWithoutDesktop(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt's word when the display's connection breaks, before it ends the
    // process with status 1.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")))
        endWith(startupOver() ? Farewell::DesktopSilent : Farewell::NoDesktop);
    if (!startupOver()) {
        // Qt goes on without a thread it could not make, and then waits for
        // ever for what that thread was to bring: only memory or threads ran
        // short.
        if ((type == QtWarningMsg || type == QtCriticalMsg) &&
            message.contains(QLatin1String("Thread creation error")))
            endWith(Farewell::ShortOfMemory);
        // Qt's own word here advises reinstalling the program; the program
        // is fine, there is only nowhere to show it.
        if (type == QtFatalMsg)
            endWith(Farewell::NoDesktop);
    }
    g_outerHandler(type, context, message);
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
    std::fprintf(stderr,
                 "pelmora：找不到有繁體中文字的字型，遊戲的文字會顯示成方框。%s\n"
                 "pelmora: no font with Traditional Chinese characters was found, so the "
                 "game's texts show as boxes. %s\n",
                 remedy[0], remedy[1]);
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
    // The windows' names reach the window manager whole whatever the locale.
    keepWindowNamesWhole();

    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);

    // Qt's texts come from its installed translations, or, where Qt is built
    // into the program (Windows), from the program's own resources. The
    // translator lives as long as the application that uses it.
    auto *qtTexts = new QTranslator(&app);
    if (qtTexts->load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qtTexts->load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QStringLiteral(":/translations")))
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
