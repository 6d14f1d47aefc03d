// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/twips.h"

#include <QAbstractButton>
#include <QString>

namespace rt {

// A caption that the player clicks: it looks exactly as a plain label of its
// text (its palette's text on its palette's window colour, at its top left),
// and it is a button in all else. A click is the left mouse button pressed
// and released over it. The keyboard reaches it with Tab alone, never with a
// click, and presses it as a button: Enter (or the keypad's Enter) on its
// press, Space pressed and released on it. While it has the focus it wears a
// dotted frame in its own ink. A screen reader meets it as a button named by
// its caption, with no access key and one action, press, which clicks it once
// the reader's call has had its answer, without moving the focus.
class Label : public QAbstractButton
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name, const QString &caption, const TwipsRect &place);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace rt
