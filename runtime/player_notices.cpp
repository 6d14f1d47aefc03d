// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/player_notices.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

namespace rt {

namespace {

#ifdef Q_OS_WIN
void showBox(NoticeGravity gravity, const QString &text)
{
    const UINT icon = gravity == NoticeGravity::Error ? MB_ICONERROR : MB_ICONWARNING;
    // With no owner window the box could open behind others, so it asks for the foreground. The
    // call returns once the player has closed it.
    MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(text.utf16()), L"Pelmora",
                MB_OK | icon | MB_SETFOREGROUND);
}
#endif

} // namespace

void tellPlayer(NoticeGravity gravity, const char *chinese, const char *english)
{
#ifdef Q_OS_WIN
    // A sentence of its own in the box, where on standard error it follows
    // the program's name.
    QString sentence = QString::fromUtf8(english);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    const QString text = QString::fromUtf8(chinese) + QStringLiteral("\n\n") + sentence;
    QCoreApplication *app = QCoreApplication::instance();
    // An error is shown from whichever thread calls, since the program is about to end and a
    // queued box might never appear. A warning from another thread waits for the application's
    // event loop; the lambda holds copies because this call has returned by then.
    if (gravity == NoticeGravity::Error || !app || QThread::currentThread() == app->thread())
        showBox(gravity, text);
    else
        QMetaObject::invokeMethod(
            app, [gravity, text] { showBox(gravity, text); }, Qt::QueuedConnection);
#else
    Q_UNUSED(gravity);
    std::fprintf(stderr, "pelmora：%s\npelmora: %s\n", chinese, english);
    std::fflush(stderr);
#endif
}

} // namespace rt
