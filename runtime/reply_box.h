// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QLineEdit>

namespace rt {

// The text box of the input dialog. A reply is the number of an option, so
// the box asks the platform for digits and keeps the input method out of it:
// with a phonetic input method on (Bopomofo and the like), the key 1 would
// otherwise type a syllable sign, not the digit. Whatever reaches the box all
// the same (a paste, a full-width digit) stays as it came: the reply is the
// box's text, unchanged.
class ReplyBox : public QLineEdit
{
    Q_OBJECT
public:
    ReplyBox(const QString &text, QWidget *parent);

    // Selects the whole text before the box is on screen, without telling a
    // screen reader: a reader speaks every change of a selection, even in a
    // box it cannot see yet, and would say the default text once before the
    // dialog and again with it. The reader hears it selected as the box takes
    // the focus.
    void selectDefaultText();

    // Input methods ask through either form.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;
};

} // namespace rt
