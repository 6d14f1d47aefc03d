// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/dialog_calls.h"

#include "runtime/runtime_error.h"
#include "runtime/services.h"

namespace rt {

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 ReplyKind kind)
{
    return dialogs().inputBox(prompt, title, defaultText, kind);
}

int msgBox(const QString &prompt, int style, const QString &title)
{
    // Only the OK-only dialog with no icon exists.
    if (style != 0)
        throw RuntimeError::of(InvalidCall);
    return dialogs().msgBox(prompt, style, title);
}

} // namespace rt
