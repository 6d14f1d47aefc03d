// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/label.h"

#include <QMouseEvent>

namespace rt {

Label::Label(QWidget *parent, const QString &name, const QString &caption, const TwipsRect &place)
    : QLabel(caption, parent)
{
    setObjectName(name);
    setGeometry(twipsToPixels(place));
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_clicks.pressed(*event);
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_clicks.released(*event, rect());
    event->accept();
    if (click)
        Q_EMIT clicked();
}

} // namespace rt
