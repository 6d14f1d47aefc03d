// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/dialog_calls.h"

#include <QString>

namespace rt {

// The real dialogs, on Qt widgets.
class QtDialogs : public Dialogs
{
public:
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     ReplyKind kind = ReplyKind::Digits) override;
    int msgBox(const QString &prompt, int style, const QString &title) override;
};

// A prompt may break its lines with the pair U+000B U+000D; the dialogs show
// each such pair (and a lone CR, LF or VT) as one line break.
QString displayText(const QString &prompt);

} // namespace rt
