// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/page.h"

#include "runtime/program_end.h"

#include <QWidget>

#ifdef Q_OS_WASM
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <emscripten.h>

#include <algorithm>
#endif

namespace platform {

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

// The page's field for a touch screen's keyboard, made at its first use and
// only where the screen takes touches. It stays empty: what is typed into it
// goes on at once, the keys that edit or end the reply (Enter, Backspace,
// the arrows...) as keys, by their old numeric codes, and the text through
// the composition's path above, of which the page already hands over a
// composition's end. The browser's focus goes back where it was when the
// field is put away.
EM_JS(void, showTouchKeys, (int x, int y, int width, int height, int digits), {
    var field = Module.pelmoraTouchKeys;
    if (!field) {
        if (!(navigator.maxTouchPoints > 0))
            return;
        field = document.createElement("input");
        field.type = "text";
        field.id = "pelmora-touch-keys";
        field.autocomplete = "off";
        field.spellcheck = false;
        field.setAttribute("autocorrect", "off");
        field.setAttribute("autocapitalize", "off");
        field.setAttribute("enterkeyhint", "done");
        field.style.cssText = "position:fixed;z-index:1;box-sizing:border-box;margin:0;padding:0;" +
                              "border:0;outline:0;opacity:0;background:transparent;" +
                              "color:transparent;caret-color:transparent;font-size:16px";
        var keys = {
            Enter : 13,
            Backspace : 8,
            Tab : 9,
            Escape : 27,
            End : 35,
            Home : 36,
            ArrowLeft : 37,
            ArrowRight : 39,
            Delete : 46
        };
        field.addEventListener(
            "keydown", function(event) {
                var code = keys[event.key];
                if (code == undefined || event.isComposing || event.altKey || event.ctrlKey ||
                    event.metaKey)
                    return;
                event.preventDefault();
                Module._pelmora_touch_key(code, event.shiftKey ? 1 : 0);
            });
        field.addEventListener(
            "input", function(event) {
                if (event.isComposing)
                    return;
                var text = field.value;
                field.value = "";
                if (!text)
                    return;
                for (var i = 0; i < text.length; ++i)
                    Module._pelmora_composed_unit(text.charCodeAt(i));
                Module._pelmora_composition_end();
            });
        field.addEventListener(
            "compositionend", function() { field.value = ""; });
        field.hidden = true;
        document.body.appendChild(field);
        Module.pelmoraTouchKeys = field;
    }
    field.inputMode = digits ? "numeric" : "text";
    field.style.left = x + "px";
    field.style.top = y + "px";
    field.style.width = width + "px";
    field.style.height = height + "px";
    if (field.hidden) {
        field.value = "";
        field.hidden = false;
    }
    if (document.activeElement != field) {
        Module.pelmoraFocusBeforeTouchKeys = document.activeElement;
        field.focus({preventScroll : true});
    }
});

EM_JS(void, hideTouchKeys, (), {
    var field = Module.pelmoraTouchKeys;
    if (!field || field.hidden)
        return;
    var before = Module.pelmoraFocusBeforeTouchKeys;
    Module.pelmoraFocusBeforeTouchKeys = null;
    var hadFocus = document.activeElement == field;
    field.hidden = true;
    field.value = "";
    if (hadFocus && before && before.isConnected && before != field)
        before.focus({preventScroll : true});
});

// Puts the page's field over a reply box while the box has the focus, and
// away when the box loses it or goes. One box at a time has it.
class TouchKeys : public QObject
{
public:
    TouchKeys(QLineEdit &box, bool digits) : QObject(&box), m_box(&box), m_digits(digits)
    {
        box.installEventFilter(this);
    }

    ~TouchKeys() override { withdraw(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            offer();
            break;
        case QEvent::FocusOut:
        case QEvent::Hide:
            withdraw();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (s_offered == this)
                offer();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void offer()
    {
        if (!m_box || !m_box->isVisible() || !m_box->hasFocus())
            return;
        // The box's window moves without telling the box.
        if (!m_watchesWindow) {
            m_box->window()->installEventFilter(this);
            m_watchesWindow = true;
        }
        s_offered = this;
        // The page's coordinates are those of the screen's canvas.
        const QScreen *screen = m_box->screen();
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        const QPoint place = m_box->mapToGlobal(QPoint(0, 0)) - origin;
        showTouchKeys(place.x(), place.y(), m_box->width(), m_box->height(), m_digits ? 1 : 0);
    }

    void withdraw()
    {
        if (s_offered != this)
            return;
        s_offered = nullptr;
        hideTouchKeys();
    }

    static inline TouchKeys *s_offered = nullptr;
    QPointer<QLineEdit> m_box;
    bool m_digits;
    bool m_watchesWindow = false;
};

// The Qt key of each key that the page's field hands on by its old numeric
// code; 0 for any other.
Qt::Key touchKey(int code)
{
    switch (code) {
    case 8:
        return Qt::Key_Backspace;
    case 9:
        return Qt::Key_Tab;
    case 13:
        return Qt::Key_Return;
    case 27:
        return Qt::Key_Escape;
    case 35:
        return Qt::Key_End;
    case 36:
        return Qt::Key_Home;
    case 37:
        return Qt::Key_Left;
    case 39:
        return Qt::Key_Right;
    case 46:
        return Qt::Key_Delete;
    default:
        return Qt::Key(0);
    }
}

// The browser's own focus stays on the program's screen: a click on it takes
// the focus back from wherever the page had it (the program's handling of
// the press keeps the browser from doing so), and Tab and Shift+Tab move
// between the program's controls, never out of the screen onto the page.
EM_JS(void, keepBrowserFocusOnScreen, (), {
    function onScreen(target)
    {
        return target instanceof HTMLCanvasElement;
    }
    window.addEventListener(
        "pointerdown",
        function(event) {
            if (onScreen(event.target) && document.activeElement != event.target)
                event.target.focus({preventScroll : true});
        },
        true);
    window.addEventListener(
        "keydown",
        function(event) {
            if (event.key == "Tab" && onScreen(event.target))
                event.preventDefault();
        },
        true);
});

// Where a window was last put by the program, and the page's size then: a
// window that is still there has not been moved by the player.
const char *const kPlacedAt = "pelmoraPlacedAt";
const char *const kPlacedOn = "pelmoraPlacedOn";
// A text box that the screen's keyboard serves.
const char *const kTouchKeys = "pelmoraTouchKeys";

QRect pageArea(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    const QScreen *screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void notePlace(QWidget &window, const QPoint &client)
{
    window.setProperty(kPlacedAt, client);
    window.setProperty(kPlacedOn, pageArea(window).size());
}

bool movedByPlayer(const QWidget &window)
{
    const QVariant placed = window.property(kPlacedAt);
    return !placed.isValid() || placed.toPoint() != window.geometry().topLeft();
}

// Puts a window's frame in the middle of an area, never above or left of it,
// and gives the frame's new place: the window itself learns it only once the
// platform has told it.
QRect centreIn(QWidget &window, const QRect &area)
{
    QWindow *handle = window.windowHandle();
    if (!handle || area.isEmpty())
        return window.frameGeometry();
    const QMargins frame = handle->frameMargins();
    const QSize outer = window.size().grownBy(frame);
    // Qt's platform for the browser places a window by its client area,
    // whatever the position is said to include.
    const QPoint client(area.x() + std::max(0, (area.width() - outer.width()) / 2) + frame.left(),
                        area.y() + std::max(0, (area.height() - outer.height()) / 2) + frame.top());
    handle->setPosition(client);
    notePlace(window, client);
    return QRect(client - QPoint(frame.left(), frame.top()), outer);
}

// Puts a window that has never been on screen in the middle of the page,
// caption and frame included.
void placeOnPage(QWidget &window)
{
    // The platform window knows its frame (caption and border) only once it
    // exists.
    window.winId();
    centreIn(window, pageArea(window));
}

// Puts a window that comes back on screen in the middle of the page again
// where the page has changed size since the window was put there, unless the
// player has moved it.
void recentreOnPage(QWidget &window)
{
    const QVariant placedOn = window.property(kPlacedOn);
    if (placedOn.isValid() && placedOn.toSize() != pageArea(window).size() &&
        !movedByPlayer(window))
        centreIn(window, pageArea(window));
}

// How far from its owner's middle Qt may put a dialog it centres, in
// pixels: the halves of odd sizes and the frame's margins.
constexpr int kCentredSlack = 4;

bool isPageWindow(const QWidget &widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// What a desktop's window manager does and the page does not: the window
// shown last, or the open modal dialog, is the active one, so that the
// keyboard always reaches the window the player uses next. A window that
// goes hands the activation on; a click on a window that a dialog blocks
// leaves the dialog active. When the page changes size, the windows the
// player has not moved stay in the middle: the forms of the page, each
// dialog of its owner.
class PageWindows : public QObject
{
public:
    explicit PageWindows(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &PageWindows::activateSoon);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::availableGeometryChanged, this, &PageWindows::recentre);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // A text box that takes the focus for the first time gets the
        // screen's keyboard from then on; its own filter, installed now,
        // sees this event too.
        if (event->type() == QEvent::FocusIn) {
            if (auto *box = qobject_cast<QLineEdit *>(widget);
                box && !box->property(kTouchKeys).isValid()) {
                box->setProperty(kTouchKeys, true);
                new TouchKeys(*box, box->inputMethodHints().testFlag(Qt::ImhDigitsOnly));
            }
            return false;
        }
        if (!isPageWindow(*widget))
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // A window's first time on screen: no window manager places it,
            // so it goes in the middle of the page, as a desktop places a new
            // window; back on a page that has changed size, in the middle
            // again. Qt centres a dialog over its owner itself.
            if (widget->windowType() == Qt::Window) {
                if (!widget->property(kPlacedOn).isValid())
                    placeOnPage(*widget);
                else
                    recentreOnPage(*widget);
            }
            m_shown.removeAll(widget);
            m_shown.append(widget);
            activateSoon();
            break;
        case QEvent::Hide:
            m_shown.removeAll(widget);
            activateSoon();
            break;
        case QEvent::WindowDeactivate:
            activateSoon();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Once the events of the change are in: a window hidden or a click on a
    // blocked window tells Qt of the new active window in several steps.
    void activateSoon()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, &PageWindows::activateNext);
    }

    QWidget *nextWindow()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        m_shown.removeAll(nullptr);
        for (auto it = m_shown.crbegin(); it != m_shown.crend(); ++it) {
            if ((*it)->isVisible())
                return *it;
        }
        return nullptr;
    }

    void activateNext()
    {
        m_pending = false;
        QWidget *next = nextWindow();
        if (next && QApplication::activeWindow() != next)
            next->activateWindow();
    }

    void recentre()
    {
        m_shown.removeAll(nullptr);
        const QList<QPointer<QWidget>> shown = m_shown;
        // Where each window stood before the change: Qt centres a dialog
        // over its owner, so one that is still centred there has not been
        // moved by the player.
        QHash<const QWidget *, QRect> before;
        for (QWidget *window : shown)
            before.insert(window, window->frameGeometry());
        // Owners first, so that a dialog is centred over where its owner is
        // going.
        QHash<const QWidget *, QRect> frames;
        for (const bool dialogs : {false, true}) {
            for (QWidget *window : shown) {
                if (!window || !window->isVisible() ||
                    (window->windowType() == Qt::Dialog) != dialogs)
                    continue;
                const QWidget *owner =
                    window->parentWidget() ? window->parentWidget()->window() : nullptr;
                if (!dialogs || !owner || !owner->isVisible()) {
                    if (!movedByPlayer(*window))
                        frames.insert(window, centreIn(*window, pageArea(*window)));
                    continue;
                }
                const QRect ownerBefore = before.value(owner, owner->frameGeometry());
                const QPoint offCentre = before.value(window).center() - ownerBefore.center();
                if (offCentre.manhattanLength() <= kCentredSlack)
                    frames.insert(window, centreIn(*window, frames.value(owner, ownerBefore)));
            }
        }
    }

    QList<QPointer<QWidget>> m_shown;
    bool m_pending = false;
};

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

// A key of the page's field for a touch screen goes to the control that has
// the focus, pressed and let go, as a keyboard's key.
EMSCRIPTEN_KEEPALIVE void pelmora_touch_key(int code, int shifted)
{
    const Qt::Key key = touchKey(code);
    if (key == Qt::Key(0))
        return;
    const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r")
                         : key == Qt::Key_Tab  ? QStringLiteral("\t")
                                               : QString();
    QPointer<QObject> focus = QGuiApplication::focusObject();
    if (!focus)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(focus, &press);
    if (!focus)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(focus, &release);
}
}

void setUpPage()
{
    rt::whenProgramEnds(dispatchProgramEnded);
    QApplication::setWindowIcon(genericIcon());
    takeCompositions();
    keepBrowserFocusOnScreen();
    new PageWindows(qApp);
}

void tellPageRaceUnderWay(bool underWay)
{
    dispatchRaceUnderWay(underWay ? 1 : 0);
}

#else

void setUpPage() {}

void tellPageRaceUnderWay(bool underWay)
{
    Q_UNUSED(underWay);
}

#endif

} // namespace platform
