// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/pictures.h"

#include <QImageReader>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

namespace rt {

namespace {

// Pictures decoded by a helper and not yet taken, and those still promised.
struct PictureStore
{
    std::mutex mutex;
    std::condition_variable changed;
    std::set<QString> promised;
    std::map<QString, QImage> decoded;
};

// Never destroyed: a helper may still be waiting on it when the process
// exits, and destroying a condition variable that has a waiter blocks for good.
PictureStore &pictureStore()
{
    static PictureStore &store = *new PictureStore;
    return store;
}

} // namespace

void promisePictures(const QStringList &paths)
{
    PictureStore &store = pictureStore();
    std::lock_guard lock(store.mutex);
    for (const QString &path : paths)
        store.promised.insert(path);
}

void decodePromisedPictures(const QStringList &paths)
{
    PictureStore &store = pictureStore();
    for (const QString &path : paths) {
        // What QPixmap::load() does with a file, so that the pixels are the same.
        QImage image = QImageReader(path).read();
        {
            std::lock_guard lock(store.mutex);
            store.promised.erase(path);
            store.decoded[path] = std::move(image);
        }
        store.changed.notify_all();
    }
}

QSize pictureSize(const QString &path)
{
    return QImageReader(path).size();
}

QPixmap picture(const QString &path)
{
    PictureStore &store = pictureStore();
    std::unique_lock lock(store.mutex);
    store.changed.wait(lock, [&] { return store.promised.count(path) == 0; });
    const auto found = store.decoded.find(path);
    if (found == store.decoded.end()) {
        lock.unlock();
        return QPixmap(path);
    }
    QImage image = std::move(found->second);
    store.decoded.erase(found);
    lock.unlock();
    return QPixmap::fromImage(std::move(image));
}

LazyPicture::LazyPicture(const QPixmap &picture) : m_picture(picture), m_size(picture.size()) {}

LazyPicture::LazyPicture(const QString &path) : m_size(pictureSize(path))
{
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
        m_path.clear();
    }
    return m_picture;
}

} // namespace rt
