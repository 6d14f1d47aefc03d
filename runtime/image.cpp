// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/image.h"

#include "runtime/accessible_roles.h"
#include "runtime/twips.h"

#include <QPainter>

namespace rt {

// Places a control by twips and sizes it in pixels to its picture, which painting then draws
// unscaled.
Image::Image(QWidget *parent, const QString &name, int left, float top, const QPixmap &picture)
    : QWidget(parent), m_top(top), m_left(left), m_picture(picture)
{
    giveAccessibleRole(staticMetaObject.className(), QAccessible::Graphic);
    setObjectName(name);
    // Qt no longer fills the background before paintEvent, so the picture has to cover the whole
    // control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(toPixels(left), toPixels(top), picture.width(), picture.height());
}

Image::Image(QWidget *parent, const QString &name, int left, float top, const QString &picturePath)
    : Image(parent, name, left, top, QPixmap())
{
    m_picture = LazyPicture(picturePath);
    // The delegated constructor sized the control from a null pixmap, 0 by 0; its position already
    // stands.
    resize(m_picture.size());
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture.pixmap());
}

} // namespace rt
