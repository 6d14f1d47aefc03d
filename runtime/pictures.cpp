// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/pictures.h"

#include <QImageReader>

namespace rt {

QSize pictureSize(const QString &path)
{
    return QImageReader(path).size();
}

QPixmap picture(const QString &path)
{
    return QPixmap(path);
}

LazyPicture::LazyPicture(const QPixmap &picture) : m_picture(picture), m_size(picture.size()) {}

LazyPicture::LazyPicture(const QString &path) : m_size(pictureSize(path))
{
    // A header that gives no size does not prove there is no picture, so the file is decoded at
    // once and its own size taken; m_path then stays empty.
    if (m_size.isValid()) {
        m_path = path;
    } else {
        m_picture = picture(path);
        m_size = m_picture.size();
    }
}

const QPixmap &LazyPicture::pixmap()
{
    if (!m_path.isEmpty()) {
        m_picture = picture(m_path);
        // An empty path means nothing is left to decode, even after a failed attempt.
        m_path.clear();
    }
    return m_picture;
}

} // namespace rt
