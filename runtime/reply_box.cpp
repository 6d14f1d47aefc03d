// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/reply_box.h"

#include <QSignalBlocker>

namespace rt {

ReplyBox::ReplyBox(const QString &text, ReplyKind kind, QWidget *parent)
    : QLineEdit(text, parent), m_kind(kind)
{
    // A touch screen's keyboard opens on its digits for a number; for a text
    // it opens on its letters, and never changes the case of what is typed,
    // since a reply is judged exactly as typed.
    if (kind == ReplyKind::Digits)
        setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText |
                            Qt::ImhNoAutoUppercase);
    else
        setInputMethodHints(Qt::ImhNoAutoUppercase);
}

void ReplyBox::selectDefaultText()
{
    // The line edit's text control tells the selection on through a signal
    // of its own, to the line edit and from there to the accessibility
    // events; held back, the selection is made and nothing is told. Where
    // the control is not found the selection is made all the same.
    QObject *control = nullptr;
    for (QObject *child : children()) {
        if (child->inherits("QWidgetLineControl")) {
            control = child;
            break;
        }
    }
    const QSignalBlocker quiet(control);
    selectAll();
}

QVariant ReplyBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant ReplyBox::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
#ifndef Q_OS_WASM
    // Asked whenever the box takes the focus, this keeps the keys away from
    // the input method: IBus and fcitx then pass them on untouched, and on
    // Windows Qt detaches the IME from the window while the box has the focus.
    // In the browser the box keeps its input method, which is what opens the
    // keyboard of a touch screen.
    if (query == Qt::ImEnabled && m_kind == ReplyKind::Digits)
        return false;
#endif
    return QLineEdit::inputMethodQuery(query, argument);
}

} // namespace rt
