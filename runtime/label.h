// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/click_tracking.h"
#include "runtime/twips.h"

#include <QLabel>
#include <QString>

namespace rt {

// A label that reports a click of the left mouse button (pressed and released
// over it). It never takes the focus.
class Label : public QLabel
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name, const QString &caption, const TwipsRect &place);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ClickTracking m_clicks;
};

} // namespace rt
