// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/dialog_calls.h"

#include <QLineEdit>

namespace rt {

// The text box of the input dialog. Where the reply is the number of an
// option, the box asks the platform for digits and keeps the input method out
// of it: with a phonetic input method on (Bopomofo and the like), the key 1
// would otherwise type a syllable sign, not the digit. Where the reply is a
// text of any kind, the input method composes it as in any text box.
// Whatever reaches the box all the same (a paste, a full-width digit) stays
// as it came: the reply is the box's text, unchanged.
class ReplyBox : public QLineEdit
{
    Q_OBJECT
public:
    ReplyBox(const QString &text, ReplyKind kind, QWidget *parent);

    ReplyKind kind() const { return m_kind; }

    // Selects the whole text before the box is on screen, without telling a
    // screen reader: a reader speaks every change of a selection, even in a
    // box it cannot see yet, and would say the default text once before the
    // dialog and again with it. The reader hears it selected as the box takes
    // the focus.
    void selectDefaultText();

    // Input methods ask through either form.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

private:
    ReplyKind m_kind;
};

} // namespace rt
