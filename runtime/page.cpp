// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/page.h"

#include <QWidget>

#ifdef Q_OS_WASM
#include <QApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <emscripten.h>

#include <algorithm>
#endif

namespace rt {

#ifdef Q_OS_WASM

namespace {

// The page listens for this event on its window.
EM_JS(void, dispatchProgramEnded, (), { window.dispatchEvent(new Event('pelmora-ended')); });

EM_JS(void, dispatchRaceUnderWay, (int underWay), {
    window.dispatchEvent(new CustomEvent('pelmora-race', {detail : {underWay : !!underWay}}));
});

// Qt's platform for the browser hands a desktop browser's input-method
// composition to no one: the keys of a composition reach the program as
// keys, and the text it commits goes nowhere. The page keeps the keys of a
// composition from the program and hands it the committed text instead, one
// UTF-16 unit at a time, then the end of the text.
EM_JS(void, takeCompositions, (), {
    function keepFromProgram(event)
    {
        if (event.isComposing || event.keyCode == 229)
            event.stopImmediatePropagation();
    }
    window.addEventListener("keydown", keepFromProgram, true);
    window.addEventListener("keyup", keepFromProgram, true);
    window.addEventListener(
        "compositionend",
        function(event) {
            var text = event.data || "";
            for (var i = 0; i < text.length; ++i)
                Module._pelmora_composed_unit(text.charCodeAt(i));
            Module._pelmora_composition_end();
        },
        true);
});

// A generic program's icon, as a desktop shows for a program without one: a
// small window, its title bar dark blue over a white client area.
QIcon genericIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(1, 2, 14, 12, QColor(128, 128, 128));
    painter.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
    painter.fillRect(2, 6, 12, 7, Qt::white);
    painter.end();
    return QIcon(picture);
}

QString g_composed;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pelmora_composed_unit(int unit)
{
    g_composed.append(QChar(char16_t(unit)));
}

// The committed text goes to the control that has the focus, as a desktop's
// input method hands it over.
EMSCRIPTEN_KEEPALIVE void pelmora_composition_end()
{
    QInputMethodEvent commit;
    commit.setCommitString(g_composed);
    g_composed.clear();
    if (QObject *focus = QGuiApplication::focusObject())
        QCoreApplication::sendEvent(focus, &commit);
}
}

void setUpPage()
{
    QApplication::setWindowIcon(genericIcon());
    takeCompositions();
}

void placeOnPage(QWidget &window)
{
    // The platform window knows its frame (caption and border) only once it
    // exists.
    window.winId();
    QWindow *handle = window.windowHandle();
    const QScreen *screen = handle ? handle->screen() : nullptr;
    if (!screen)
        return;
    const QRect page = screen->availableGeometry();
    const QMargins frame = handle->frameMargins();
    const QSize outer = window.size().grownBy(frame);
    // Qt's platform for the browser places a window by its client area,
    // whatever the position is said to include.
    handle->setPosition(page.x() + std::max(0, (page.width() - outer.width()) / 2) + frame.left(),
                        page.y() + std::max(0, (page.height() - outer.height()) / 2) + frame.top());
}

void tellPageProgramEnded()
{
    dispatchProgramEnded();
}

void tellPageRaceUnderWay(bool underWay)
{
    dispatchRaceUnderWay(underWay ? 1 : 0);
}

#else

void setUpPage() {}

void placeOnPage(QWidget &window)
{
    Q_UNUSED(window);
}

void tellPageProgramEnded() {}

void tellPageRaceUnderWay(bool underWay)
{
    Q_UNUSED(underWay);
}

#endif

} // namespace rt
