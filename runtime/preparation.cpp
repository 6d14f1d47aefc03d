// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/preparation.h"

#include "runtime/application.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

#ifdef PELMORA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <atomic>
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

// Never destroyed: a helper may still be waiting on it when the process
// exits, and destroying a condition variable that has a waiter blocks for good.
PictureStore &pictureStore()
{
    static PictureStore &store = *new PictureStore;
    return store;
}

// How far the font helper has come. While it reads the configuration, or
// fills the database once the application is up, another thread that asked
// for fonts would only do the same work a second time beside it.
struct FontState
{
    std::mutex mutex;
    std::condition_variable changed;
    bool applicationUp = false;
    bool abandoned = false;
    bool configurationRead = true;
    bool databaseFilled = true;

    bool busy() const { return !configurationRead || (applicationUp && !databaseFilled); }
};

// Never destroyed, like the picture store: the font helper waits on it until
// the application is up, and the process may exit before that.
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
    ready = ready && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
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
    FontState &state = fontState();
    // Reading the configuration files and the font caches needs nothing of
    // Qt, so it runs while the application object is being made.
#ifdef PELMORA_HAVE_FONTCONFIG
    readFontConfiguration();
#endif
    std::unique_lock lock(state.mutex);
    state.configurationRead = true;
    state.changed.notify_all();
    state.changed.wait(lock, [&state] { return state.applicationUp || state.abandoned; });
    if (!state.abandoned) {
        lock.unlock();
        // Qt's font database is shared by every thread and guarded by Qt.
        QFontDatabase::families();
        reportMissingChineseFaces();
        lock.lock();
    }
    state.databaseFilled = true;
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

} // namespace

struct StartupPreparation::Helpers
{
    std::thread fonts;
    std::thread pictures;
};

StartupPreparation::StartupPreparation() : m_helpers(std::make_unique<Helpers>())
{
    FontState &state = fontState();
    {
        std::lock_guard lock(state.mutex);
        state.applicationUp = false;
        state.abandoned = false;
        state.configurationRead = false;
        state.databaseFilled = false;
    }
    m_helpers->fonts = std::thread(prepareFonts);
}

StartupPreparation::~StartupPreparation()
{
    FontState &state = fontState();
    {
        std::lock_guard lock(state.mutex);
        state.abandoned = true;
    }
    state.changed.notify_all();
    m_helpers->fonts.join();
    if (m_helpers->pictures.joinable())
        m_helpers->pictures.join();
}

void StartupPreparation::applicationReady(const QStringList &pictures)
{
    FontState &state = fontState();
    {
        std::lock_guard lock(state.mutex);
        state.applicationUp = true;
    }
    state.changed.notify_all();

    if (pictures.isEmpty() || m_helpers->pictures.joinable())
        return;
    {
        PictureStore &store = pictureStore();
        std::lock_guard lock(store.mutex);
        for (const QString &path : pictures)
            store.promised.insert(path);
    }
    m_helpers->pictures = std::thread(decodeAll, pictures);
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
    state.changed.wait(lock, [&state] { return !state.busy(); });
}

QSize pictureSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A JPEG file is a run of marker segments: 0xFF, a marker byte, then for
    // most markers a big-endian length that counts itself. The frame header
    // (a start-of-frame marker) holds the height and the width.
    const QByteArray data = file.read(64 * 1024);
    auto byteAt = [&data](qsizetype i) { return i < data.size() ? quint8(data[i]) : -1; };
    auto wordAt = [&byteAt](qsizetype i) {
        const int high = byteAt(i);
        const int low = byteAt(i + 1);
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    };
    if (byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return {};
    qsizetype i = 2;
    while (byteAt(i) == 0xFF) {
        const int marker = byteAt(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            i += 2;
            continue;
        }
        const int length = wordAt(i + 2);
        if (marker < 0 || length < 2)
            return {};
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            const int height = wordAt(i + 5);
            const int width = wordAt(i + 7);
            if (height <= 0 || width <= 0)
                return {};
            return {width, height};
        }
        if (marker == 0xDA) // the scan begins: no frame header came first
            return {};
        i += 2 + length;
    }
    return {};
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

} // namespace rt
