// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/errors.h"

#include "runtime/dialogs.h"
#include "runtime/handler_window.h"

namespace rt {

namespace {

QString g_programTitle;

} // namespace

void setProgramTitle(const QString &title)
{
    g_programTitle = title;
}

QString programTitle()
{
    return g_programTitle;
}

bool runHandler(QWidget *window, const std::function<void()> &handler)
{
    // Outlives the inner call, so an error dialog opened there still belongs to this window while
    // it is visible.
    const HandlerWindowScope scope(window);
    return runHandler(handler);
}

bool runHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const RuntimeError &error) {
        // Style 0 is the only one msgBox accepts; another would throw from inside this catch and
        // leave the guard.
        msgBox(
            QStringLiteral("執行階段錯誤 '%1':\n\n%2").arg(error.number()).arg(error.description()),
            0, programTitle());
    } catch (const ProgramEnded &) {
    }
    // Reached after a reported error and, with no dialog, after ProgramEnded.
    return false;
}

} // namespace rt
