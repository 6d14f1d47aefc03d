// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/click_tracking.h"
#include "runtime/twips.h"

#include <QLabel>
#include <QString>

namespace rt {

// A label that reports a click of the left mouse button (pressed and released
// over it). The keyboard reaches it with Tab alone, never with a click, and
// presses it as a button: Enter (or the keypad's Enter) on its press, Space
// pressed and released on it. While it has the focus it wears a dotted frame
// in its own ink; without the focus it looks exactly as a plain label. A
// screen reader meets it as a button named by its caption, with no access
// key and one action, press, which does what a click of the mouse does;
// readers invoke it without moving the focus (AT-SPI's Action, UI
// Automation's Invoke).
class Label : public QLabel
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name, const QString &caption, const TwipsRect &place);

    // Does what a click does: reports it.
    void press();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ClickTracking m_clicks;
    // Space went down on the label and has not come up yet.
    bool m_spaceDown = false;
};

} // namespace rt
