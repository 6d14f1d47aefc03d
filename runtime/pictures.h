// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace rt {

// The picture at a resource path, decoded now; null where there is none.
QPixmap picture(const QString &path);

// The size a picture at a resource path will have once decoded, read from the
// file's header without decoding it; invalid where no header can be read.
QSize pictureSize(const QString &path);

// A picture that is decoded only when it is first drawn, so that a window
// loaded hidden costs no decoding; its size, which places a control, is known
// at once from the file's header.
class LazyPicture
{
public:
    explicit LazyPicture(const QPixmap &picture = QPixmap());
    explicit LazyPicture(const QString &path);

    QSize size() const { return m_size; }
    // The picture itself, decoded on the first call.
    const QPixmap &pixmap();

private:
    QPixmap m_picture;
    QString m_path; // until the picture is decoded
    QSize m_size;
};

} // namespace rt
