// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/click_tracking.h"
#include "runtime/twips.h"

#include <QLabel>
#include <QString>

namespace rt {

// A label that reports a click of the left mouse button (pressed and released
// over it). It never takes the focus. A screen reader meets it as a button
// named by its caption, with no access key and one action, press, which does
// what a click of the mouse does; readers invoke it without moving the focus
// (AT-SPI's Action, UI Automation's Invoke).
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

private:
    ClickTracking m_clicks;
};

} // namespace rt
