#include "runtime/preparation.h"

#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

#ifdef PELMORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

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

PictureStore &store()
{
    static PictureStore pictures;
    return pictures;
}

// What QPixmap::load() does with a file, so that the pixels are the same.
QImage decode(const QString &path)
{
    return QImageReader(path).read();
}

} // namespace

struct StartupPreparation::Helpers
{
    std::mutex mutex;
    std::condition_variable changed;
    bool applicationUp = false;
    bool abandoned = false;
    std::thread fonts;
    std::thread pictures;
};

StartupPreparation::StartupPreparation() : m_helpers(std::make_unique<Helpers>())
{
    Helpers *helpers = m_helpers.get();
    helpers->fonts = std::thread([helpers] {
    // Reading the configuration files and the font caches needs nothing
    // of Qt, so it runs while the application object is being made.
#ifdef PELMORA_HAVE_FONTCONFIG
        FcInit();
#endif
        std::unique_lock lock(helpers->mutex);
        helpers->changed.wait(lock,
                              [helpers] { return helpers->applicationUp || helpers->abandoned; });
        if (helpers->abandoned)
            return;
        lock.unlock();
        // Qt's font database is shared by every thread and guarded by Qt.
        QFontDatabase::families();
    });
}

StartupPreparation::~StartupPreparation()
{
    {
        std::lock_guard lock(m_helpers->mutex);
        m_helpers->abandoned = true;
    }
    m_helpers->changed.notify_all();
    m_helpers->fonts.join();
    if (m_helpers->pictures.joinable())
        m_helpers->pictures.join();
}

void StartupPreparation::applicationReady(const QStringList &pictures)
{
    {
        std::lock_guard lock(m_helpers->mutex);
        m_helpers->applicationUp = true;
    }
    m_helpers->changed.notify_all();

    if (pictures.isEmpty() || m_helpers->pictures.joinable())
        return;
    {
        PictureStore &pictureStore = store();
        std::lock_guard lock(pictureStore.mutex);
        for (const QString &path : pictures)
            pictureStore.promised.insert(path);
    }
    m_helpers->pictures = std::thread([pictures] {
        PictureStore &pictureStore = store();
        for (const QString &path : pictures) {
            QImage image = decode(path);
            {
                std::lock_guard lock(pictureStore.mutex);
                pictureStore.promised.erase(path);
                pictureStore.decoded[path] = std::move(image);
            }
            pictureStore.changed.notify_all();
        }
    });
}

QPixmap picture(const QString &path)
{
    PictureStore &pictureStore = store();
    std::unique_lock lock(pictureStore.mutex);
    pictureStore.changed.wait(lock, [&] { return pictureStore.promised.count(path) == 0; });
    const auto found = pictureStore.decoded.find(path);
    if (found == pictureStore.decoded.end()) {
        lock.unlock();
        return QPixmap(path);
    }
    QImage image = std::move(found->second);
    pictureStore.decoded.erase(found);
    lock.unlock();
    return QPixmap::fromImage(std::move(image));
}

} // namespace rt
