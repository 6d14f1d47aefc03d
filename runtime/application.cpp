// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/application.h"

#include "runtime/controls.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace rt {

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
    QFont::insertSubstitutions(QStringLiteral("新細明體"),
                               QStringList{QStringLiteral("PMingLiU"), QStringLiteral("MingLiU"),
                                           QStringLiteral("Microsoft JhengHei")} +
                                   freeMing);
    QFont::insertSubstitutions(QStringLiteral("標楷體"), kai);
#else
    QFont::insertSubstitutions(QStringLiteral("新細明體"),
                               QStringList{QStringLiteral("PMingLiU")} + freeMing);
    QFont::insertSubstitutions(QStringLiteral("標楷體"),
                               QStringList{QStringLiteral("DFKai-SB")} + freeKai);
#endif
}

void setUpApplication(QApplication &app)
{
    // The program decides for itself when it ends: hiding a window is never
    // the end.
    app.setQuitOnLastWindowClosed(false);

    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    QLocale::setDefault(taiwan);

    // Qt's texts come from its installed translations, or, where Qt is built
    // into the program (Windows), from the program's own resources.
    static QTranslator qtTexts;
    if (qtTexts.load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qtTexts.load(taiwan, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QStringLiteral(":/translations")))
        app.installTranslator(&qtTexts);

    registerFontSubstitutes();

    // The classic look: square, bevelled push buttons in the system's button
    // colours, and the system font of a Traditional Chinese desktop.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    QApplication::setFont(pixelFont(QStringLiteral("新細明體"), 12));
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
