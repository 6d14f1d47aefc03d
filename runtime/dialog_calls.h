// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>

namespace rt {

// What the input dialog asks for: the number of an option, which the reply
// box takes as digits whatever input method is on, or a text of any kind
// (a name, a word), which the input method composes.
enum class ReplyKind { Digits, Text };

// The two modal dialogs of the program. The program opens the real ones, on
// Qt widgets; which ones run is the program's choice (services.h).
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // Returns the box's text on OK and an empty string on Cancel, Esc or the
    // close box.
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText, ReplyKind kind) = 0;
    // Style 0 is an OK button alone, with no icon. Returns 1 however the
    // dialog is closed.
    virtual int msgBox(const QString &prompt, int style, const QString &title) = 0;
};

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                 ReplyKind kind = ReplyKind::Digits);
// Style 0 (OK alone, no icon) is the only style; any other raises an
// invalid-call run-time error before a dialog opens.
int msgBox(const QString &prompt, int style, const QString &title);

} // namespace rt
