// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/pictures.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace rt {

// A picture control: shows its picture unscaled at its top-left corner, and
// keeps its Top in twips in single precision, exactly as last written.
class Image : public QWidget
{
    Q_OBJECT
public:
    Image(QWidget *parent, const QString &name, int left, float top, const QPixmap &picture);
    // The picture named by a resource path is decoded when the control first
    // paints; its size, which places the control, comes from the picture's
    // header at once.
    Image(QWidget *parent, const QString &name, int left, float top, const QString &picturePath);

    // Top: checked like every call the program makes on a control (see
    // checked_calls.h).
    float top() const;
    void setTop(float twips);

Q_SIGNALS:
    // A successful write of Top, after the control has moved.
    void topChanged(float twips);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_top;
    int m_left;
    LazyPicture m_picture;
};

} // namespace rt
