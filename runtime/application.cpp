// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"

#include "runtime/fonts.h"
#include "runtime/form.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace rt {

void setUpApplication(QApplication &app)
{
    // The program decides for itself when it ends: hiding a window is never
    // the end.
    app.setQuitOnLastWindowClosed(false);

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
