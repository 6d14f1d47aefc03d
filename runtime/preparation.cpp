// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/preparation.h"

#include "runtime/application.h"
#include "runtime/once_each_line.h"

#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

#ifdef PELMORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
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

// Never destroyed: a helper may still be waiting on it when the process
// exits, and destroying a condition variable that has a waiter blocks for good.
PictureStore &pictureStore()
{
    static PictureStore &store = *new PictureStore;
    return store;
}

// Whether the font helper is still reading the font configuration or filling
// the font database: another thread that asked for fonts meanwhile would only
// do the same work a second time beside it.
struct FontState
{
    std::mutex mutex;
    std::condition_variable changed;
    bool busy = false;
};

// Never destroyed, like the picture store: the process may exit while the
// helper is still at work.
FontState &fontState()
{
    static FontState &state = *new FontState;
    return state;
}

// What QPixmap::load() does with a file, so that the pixels are the same.
QImage decode(const QString &path)
{
    return QImageReader(path).read();
}

#ifdef PELMORA_HAVE_FONTCONFIG
// 新細明體 is drawn from the bitmaps its face carries for the sizes of a
// desktop's text, one pixel of ink or none, and its stand-in AR PL UMing TW
// carries such strikes at 11 to 16 pixels to the em. There the program draws
// the stand-in from them too: no antialiasing (Qt uses a face's bitmaps only
// for monochrome glyphs), the face's own hinting for any glyph without a
// bitmap, never the autohinter. FreeType takes a strike for a size that
// rounds to its own, so the rule covers 10.5 up to 16.5 pixels. On a screen
// of two or more device pixels to a logical pixel Qt keeps antialiasing
// whatever the configuration says and draws outlines through its scaling,
// so there the text stays smooth. The rule comes after every other rule of
// the configuration, so the same pixels come out whatever else it holds.
constexpr char kFontRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family"><string>AR PL UMing TW</string></test>
    <test name="pixelsize" compare="more_eq"><double>10.5</double></test>
    <test name="pixelsize" compare="less"><double>16.5</double></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

// Whether a configuration with the program's rules has been made current.
std::atomic<bool> g_rulesInUse{false};

bool addFontRules(FcConfig *config)
{
    return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(kFontRules),
                                          FcTrue) == FcTrue;
}

// Reads the font configuration exactly as fontconfig's own initialisation
// does, but without also parsing the templates of every optional
// configuration file: fontconfig reads those only to describe them to
// configuration tools, and they never take part in matching a font. The
// program's rules come last. False when the configuration cannot be read so.
bool loadFontConfiguration()
{
    FcConfig *config = FcConfigCreate();
    bool ready = config && FcConfigParseAndLoad(config, nullptr, FcTrue) && addFontRules(config);
    if (ready) {
        // Without a cache directory of its own the configuration would need
        // the fallback that only fontconfig's initialisation adds.
        FcStrList *cacheDirectories = FcConfigGetCacheDirs(config);
        ready = cacheDirectories && FcStrListNext(cacheDirectories);
        if (cacheDirectories)
            FcStrListDone(cacheDirectories);
    }
    if (ready) {
        // Where no cache can be written fontconfig says so once for each font
        // folder it reads: the program passes each of its lines on once.
        const OnceEachLine onceEachLine;
        ready = FcConfigBuildFonts(config);
    }
    ready = ready && FcConfigSetCurrent(config);
    if (config)
        FcConfigDestroy(config); // the current configuration keeps its own reference
    if (ready)
        g_rulesInUse = true;
    return ready;
}

void readFontConfiguration()
{
    if (!loadFontConfiguration())
        FcInit();
}
#endif

void prepareFonts()
{
#ifdef PELMORA_HAVE_FONTCONFIG
    readFontConfiguration();
#endif
    // Qt's font database is shared by every thread and guarded by Qt.
    QFontDatabase::families();
    reportMissingChineseFaces();
    FontState &state = fontState();
    {
        std::lock_guard lock(state.mutex);
        state.busy = false;
    }
    state.changed.notify_all();
}

void decodeAll(const QStringList &paths)
{
    PictureStore &store = pictureStore();
    for (const QString &path : paths) {
        QImage image = decode(path);
        {
            std::lock_guard lock(store.mutex);
            store.promised.erase(path);
            store.decoded[path] = std::move(image);
        }
        store.changed.notify_all();
    }
}

// Starts the work on a helper thread; where no thread can be made (too little
// address space, or a limit on threads), does it here and now instead.
void startOrRunHere(std::thread &helper, const std::function<void()> &work)
{
    try {
        helper = std::thread(work);
    } catch (const std::system_error &) {
        work();
    }
}

} // namespace

struct StartupPreparation::Helpers
{
    std::thread fonts;
    std::thread pictures;
};

StartupPreparation::StartupPreparation() : m_helpers(std::make_unique<Helpers>()) {}

StartupPreparation::~StartupPreparation()
{
    if (m_helpers->fonts.joinable())
        m_helpers->fonts.join();
    if (m_helpers->pictures.joinable())
        m_helpers->pictures.join();
}

void StartupPreparation::applicationReady(const QStringList &pictures)
{
    if (m_helpers->fonts.joinable())
        return;
    {
        FontState &state = fontState();
        std::lock_guard lock(state.mutex);
        state.busy = true;
    }
    startOrRunHere(m_helpers->fonts, [] { prepareFonts(); });

    if (pictures.isEmpty())
        return;
    {
        PictureStore &store = pictureStore();
        std::lock_guard lock(store.mutex);
        for (const QString &path : pictures)
            store.promised.insert(path);
    }
    startOrRunHere(m_helpers->pictures, [pictures] { decodeAll(pictures); });
}

void useFontRules()
{
#ifdef PELMORA_HAVE_FONTCONFIG
    // Once is enough: a configuration without the rules comes only from
    // fontconfig's own initialisation, where the program's way failed.
    if (!g_rulesInUse.exchange(true))
        loadFontConfiguration();
#endif
}

void awaitPreparedFonts()
{
    FontState &state = fontState();
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&state] { return !state.busy; });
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
