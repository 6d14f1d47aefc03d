// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"

#include "runtime/controls.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace rt {

void registerFontSubstitutes()
{
    QFont::insertSubstitutions(
        kMingFace, {QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW"),
                    QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Sans CJK TC")});
    QFont::insertSubstitutions(kKaiFace,
                               {QStringLiteral("DFKai-SB"), QStringLiteral("AR PL UKai TW")});
}

void setUpApplication(QApplication &app)
{
    // The program decides for itself when it ends: hiding a window is never
    // the end.
    app.setQuitOnLastWindowClosed(false);

    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);

    static QTranslator qtTexts;
    if (qtTexts.load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    registerFontSubstitutes();

    // The classic look: square, bevelled push buttons in the system's button
    // colours, and the system font of a Traditional Chinese desktop.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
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
