// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// In a browser a teacher's set comes from the page (packaging/web/index.html):
// a file beside the page named by ?set=, one chosen with the page's button or
// one dropped on the page. The page puts the file's bytes and name in
// window.pelmoraIncoming and calls pelmora_take_set(); the set is offered to
// the game on Qt's thread, as the desktop offers a file, and what came of it
// goes back to the page, which shows it beside the game. Before the first
// set the page hands over, the same way, the fuller subset of the Ming face
// (every Big5 character), so that a set's riddles never show as boxes.

#include "screens/set_offer.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QString>
#include <QWidget>

#include <emscripten.h>

#include <utility>

namespace {

// The page learns from this event that the program takes files from now on.
EM_JS(void, tellPageTakingSets, (), {
    setTimeout(
        function() { window.dispatchEvent(new Event("pelmora-takes-sets")); }, 0);
});

EM_JS(int, incomingLength, (), {
    var incoming = window.pelmoraIncoming;
    return incoming && incoming.bytes ? incoming.bytes.length : 0;
});

EM_JS(void, copyIncomingBytes, (char *to), { HEAPU8.set(window.pelmoraIncoming.bytes, to); });

EM_JS(int, incomingNameLength, (), {
    var incoming = window.pelmoraIncoming;
    return incoming && typeof incoming.name == "string" ? incoming.name.length : 0;
});

EM_JS(void, copyIncomingName, (char16_t *to), {
    var name = window.pelmoraIncoming.name;
    var first = to >> 1;
    for (var i = 0; i < name.length; ++i)
        HEAPU16[first + i] = name.charCodeAt(i);
});

EM_JS(void, tellPageOutcome, (int taken, const char16_t *message), {
    var detail = {taken : !!taken, message : UTF16ToString(message)};
    window.dispatchEvent(new CustomEvent("pelmora-set-outcome", {detail : detail}));
});

QByteArray incomingBytes()
{
    const int length = incomingLength();
    QByteArray bytes(length, Qt::Uninitialized);
    if (length > 0)
        copyIncomingBytes(bytes.data());
    return bytes;
}

QString incomingName()
{
    const int length = incomingNameLength();
    QString name(length, Qt::Uninitialized);
    if (length > 0)
        copyIncomingName(reinterpret_cast<char16_t *>(name.data()));
    return name;
}

// Runs on Qt's thread once the program's events come round: never in the
// middle of something the program is doing.
template <typename Work> void later(Work work)
{
    QMetaObject::invokeMethod(QApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void announceToPage()
{
    tellPageTakingSets();
}

} // namespace

extern "C" {

// The fuller subset of AR PL UMing TW: registered under the face's own
// family, it takes the place of the subset built into the program, whose
// characters it holds too.
EMSCRIPTEN_KEEPALIVE void pelmora_take_font()
{
    later([bytes = incomingBytes()] { QFontDatabase::addApplicationFontFromData(bytes); });
}

EMSCRIPTEN_KEEPALIVE void pelmora_take_set()
{
    later([bytes = incomingBytes(), name = incomingName()] {
        const screens::SetOffer offer = screens::offerQuestionSet(bytes, name);
        // Qt's platform for the browser draws a window's caption only when it
        // draws the window: a caption that now names the set shows once the
        // windows on screen are drawn again.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                window->update();
        }
        tellPageOutcome(offer.taken, reinterpret_cast<const char16_t *>(offer.message.utf16()));
    });
}
}

Q_COREAPP_STARTUP_FUNCTION(announceToPage)
