// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"

#include "runtime/farewells.h"
#include "runtime/fonts.h"
#include "runtime/form.h"
#include "runtime/lost_windows.h"
#include "runtime/page.h"
#include "runtime/watchdog.h"
#include "runtime/window_names.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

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

void setUpApplication(QApplication &app)
{
    // The program decides for itself when it ends: hiding a window is never
    // the end.
    app.setQuitOnLastWindowClosed(false);
    // A window that another program takes away counts as closed.
    watchForLostWindows();
    // In a browser, what a desktop gives every window.
    setUpPage();
    // The windows' names reach the window manager whole whatever the locale.
    keepWindowNamesWhole();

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

    // The system font of a Traditional Chinese desktop.
    QApplication::setFont(pixelFont(kMingFace, 12));
}

void loadStartupForm(Form &startupForm)
{
    startupForm.load();
    if (!startupForm.hiddenByProgram())
        startupForm.showAtOwnSize();
}

int startProgram(Form &startupForm)
{
    loadStartupForm(startupForm);
    return QApplication::exec();
}

} // namespace rt
