// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// In a browser no screen reader can see into the program's screen: the page
// draws it on a canvas, and Qt's platform for the browser hands the page no
// accessibility of its own. This bridge mirrors what a screen reader meets on
// the desktop into elements of the page that show nothing: each window on
// screen as a dialog named by its caption, its controls with their names,
// roles, descriptions and states, the reply box as a text box, and the
// board's news in a live region. Qt's own accessibility, made active, tells
// the bridge of every change, as it tells a desktop's screen reader; the
// mirror is rebuilt once for each round of changes. A screen reader's
// press, focus, typing and Enter on a mirrored control reach the game's
// control on Qt's thread, as the desktop's screen reader's calls do. Shown
// by web_reader (tests/web/read_race.py).
//
// Linked whole into each page's program (cmake/web.cmake): nothing in the
// program calls it.

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten.h>

#include <algorithm>
#include <utility>

namespace {

// The mirror's elements, made once: a container that takes no room and
// paints nothing, its windows, and the live region of the news. The page's
// focus follows the game's only while the player is in the mirror: a player
// with a mouse or on the game's own keys never has it moved away from the
// game.
EM_JS(void, makeMirror, (), {
    if (document.getElementById("pelmora-reader"))
        return;
    var mirror = document.createElement("div");
    mirror.id = "pelmora-reader";
    mirror.setAttribute(
        "style", "position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;" +
                     "overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap;" +
                     "pointer-events:none");
    var windows = document.createElement("div");
    var news = document.createElement("div");
    news.setAttribute("role", "log");
    news.setAttribute("aria-live", "polite");
    news.setAttribute("aria-label", "遊戲訊息");
    mirror.appendChild(windows);
    mirror.appendChild(news);
    document.body.appendChild(mirror);

    var reader = {
        mirror : mirror,
        windows : windows,
        news : news,
        elements : new Map(),
        engaged : false,
        moving : false,
        sent : 0
    };
    window.pelmoraReader = reader;

    function idOf(element)
    {
        while (element && element != mirror) {
            if (element.dataset && element.dataset.control)
                return Number(element.dataset.control);
            element = element.parentNode;
        }
        return 0;
    }
    // The player leaves the mirror by pointing anywhere else or by moving
    // the page's focus to another of the page's own controls; the game's
    // canvas taking the focus by itself is no such move.
    document.addEventListener(
        "focusin",
        function(event) {
            if (!mirror.contains(event.target)) {
                if (event.target.tagName != "CANVAS")
                    reader.engaged = false;
                return;
            }
            reader.engaged = true;
            if (event.target.tagName == "INPUT")
                event.target.select();
            if (!reader.moving && idOf(event.target))
                Module._pelmora_reader_focus(idOf(event.target));
        },
        true);
    document.addEventListener(
        "pointerdown",
        function(event) {
            if (!mirror.contains(event.target))
                reader.engaged = false;
        },
        true);
    // Keys that move the focus or close a dialog go to the game, which
    // moves its focus in its own order; the mirror's focus then follows.
    var forwarded = {
        Tab : 0x01000001,
        Escape : 0x01000000,
        ArrowLeft : 0x01000012,
        ArrowUp : 0x01000013,
        ArrowRight : 0x01000014,
        ArrowDown : 0x01000015
    };
    mirror.addEventListener(
        "keydown", function(event) {
            var id = idOf(event.target);
            if (!id || event.ctrlKey || event.altKey || event.metaKey)
                return;
            var input = event.target.tagName == "INPUT";
            if (event.key == "Enter" && input) {
                event.preventDefault();
                Module._pelmora_reader_enter(id);
                return;
            }
            if (input && event.key.indexOf("Arrow") == 0)
                return;
            var key = forwarded[event.key];
            if (!key)
                return;
            if (key == forwarded.Tab && event.shiftKey)
                key = 0x01000002;
            event.preventDefault();
            Module._pelmora_reader_key(id, key, event.shiftKey ? 1 : 0);
        });
    mirror.addEventListener(
        "click", function(event) {
            var id = idOf(event.target);
            if (!id || event.target.tagName != "BUTTON")
                return;
            // A reader that presses an element it has not focused leaves the
            // page's focus where it was: the player is in the mirror from
            // now on, the game's focus where it stands.
            if (document.activeElement != event.target) {
                reader.moving = true;
                try {
                    event.target.focus({preventScroll : true});
                } finally {
                    reader.moving = false;
                }
            }
            Module._pelmora_reader_press(id);
        });
    // What the reply box holds goes to the game as it changes; while an
    // input method composes, only once the composition is committed.
    function sendText(box)
    {
        var id = idOf(box);
        if (!id || box.tagName != "INPUT")
            return;
        reader.sent += 1;
        box.dataset.sent = String(reader.sent);
        reader.text = box.value;
        Module._pelmora_reader_text(id, reader.sent);
    }
    mirror.addEventListener(
        "input", function(event) {
            if (!event.isComposing)
                sendText(event.target);
        });
    mirror.addEventListener(
        "compositionend", function(event) { sendText(event.target); });
    // Once the program has ended, nothing of its windows stays.
    window.addEventListener(
        "pelmora-ended", function() {
            windows.replaceChildren();
            reader.elements.clear();
        });
});

// The mirror made to match a description of the windows on screen (see
// describeWindows), each control's element kept while its control lives, so
// that the page's focus stays where it is; textTaken is the number of the
// last text from the page's reply box that the game has taken. The focus moves to the element
// of the game's focused control when the player is in the mirror.
EM_JS(void, matchMirror, (const char *description, int focused, int textTaken), {
    var reader = window.pelmoraReader;
    if (!reader)
        return;
    var windows = JSON.parse(UTF8ToString(description));
    var seen = new Set();
    var order = [];

    function element(id, tag)
    {
        var found = reader.elements.get(id);
        if (found && found.tagName != tag.toUpperCase()) {
            found.remove();
            found = null;
        }
        if (!found) {
            found = document.createElement(tag);
            found.dataset.control = String(id);
            reader.elements.set(id, found);
        }
        seen.add(id);
        return found;
    }
    function attribute(node, name, value)
    {
        if (typeof value == "boolean")
            value = value ? "true" : "";
        if (typeof value != "string" || !value.length)
            node.removeAttribute(name);
        else if (node.getAttribute(name) != value)
            node.setAttribute(name, value);
    }
    function text(node, value)
    {
        if (node.textContent != value)
            node.textContent = value;
    }

    function control(item)
    {
        var node;
        if (item.kind == "button") {
            node = element(item.id, "button");
            node.type = "button";
            text(node, item.name);
            node.disabled = !item.enabled;
            node.tabIndex = item.focusable ? 0 : -1;
        } else if (item.kind == "text") {
            node = element(item.id, "input");
            node.type = "text";
            attribute(node, "aria-label", item.name);
            node.disabled = !item.enabled;
            // What the player typed stays until the game has taken it; from
            // then on the box shows the game's text.
            if (node.dataset.sent != undefined && Number(node.dataset.sent) <= textTaken)
                delete node.dataset.sent;
            if (node.dataset.sent == undefined && node.value != item.value) {
                node.value = item.value;
                if (document.activeElement == node)
                    node.select();
            }
        } else if (item.kind == "list") {
            node = element(item.id, "div");
            attribute(node, "role", "list");
            attribute(node, "aria-label", item.name);
            node.tabIndex = item.focusable ? 0 : -1;
            var lines = item.items.join("\n");
            if (node.dataset.lines != lines) {
                node.dataset.lines = lines;
                node.replaceChildren();
                for (var line of item.items) {
                    var entry = document.createElement("div");
                    entry.setAttribute("role", "listitem");
                    entry.textContent = line;
                    node.appendChild(entry);
                }
            }
        } else if (item.kind == "picture") {
            node = element(item.id, "div");
            attribute(node, "role", "img");
            attribute(node, "aria-label", item.name);
        } else {
            node = element(item.id, "p");
            text(node, item.name);
        }
        attribute(node, "aria-description", item.description);
        return node;
    }

    for (var w of windows) {
        var frame = element(w.id, "div");
        attribute(frame, "role", w.alert ? "alertdialog" : "dialog");
        attribute(frame, "aria-label", w.name);
        attribute(frame, "aria-description", w.description);
        attribute(frame, "aria-modal", w.modal);
        frame.inert = !!w.blocked;
        attribute(frame, "aria-hidden", w.blocked);
        var children = w.controls.map(control);
        children.forEach(function(child, index) {
            if (frame.children[index] != child)
                frame.insertBefore(child, frame.children[index] || null);
        });
        while (frame.children.length > children.length)
            frame.lastElementChild.remove();
        order.push(frame);
    }
    order.forEach(function(frame, index) {
        if (reader.windows.children[index] != frame)
            reader.windows.insertBefore(frame, reader.windows.children[index] || null);
    });
    while (reader.windows.children.length > order.length)
        reader.windows.lastElementChild.remove();
    for (var id of Array.from(reader.elements.keys())) {
        if (!seen.has(id)) {
            reader.elements.get(id).remove();
            reader.elements.delete(id);
        }
    }

    var target = focused ? reader.elements.get(focused) : null;
    if (reader.engaged && target && document.activeElement != target && !target.disabled) {
        reader.moving = true;
        try {
            target.focus({preventScroll : true});
        } finally {
            reader.moving = false;
        }
    }
});

// The news, spoken by a screen reader as it comes: each line appended to the
// live region, which keeps the last few.
EM_JS(void, tellNews, (const char *news), {
    var reader = window.pelmoraReader;
    if (!reader)
        return;
    var line = document.createElement("p");
    line.textContent = UTF8ToString(news);
    reader.news.appendChild(line);
    while (reader.news.children.length > 8)
        reader.news.firstElementChild.remove();
});

EM_JS(int, typedLength, (), {
    var reader = window.pelmoraReader;
    return reader && typeof reader.text == "string" ? reader.text.length : 0;
});

EM_JS(void, copyTyped, (char16_t *to), {
    var text = window.pelmoraReader.text;
    var first = to >> 1;
    for (var i = 0; i < text.length; ++i)
        HEAPU16[first + i] = text.charCodeAt(i);
});

// Runs on Qt's thread once the program's events come round: a control's
// handler may open a modal dialog, which must not wait inside the page's call.
template <typename Work> void later(Work work)
{
    // Nothing is left to press once the program has ended.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

// The control's widget, while it lives.
QWidget *widgetOf(int id)
{
    QAccessibleInterface *control = QAccessible::accessibleInterface(QAccessible::Id(id));
    if (!control || !control->isValid())
        return nullptr;
    QObject *object = control->object();
    return object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
}

int idOf(QAccessibleInterface *control)
{
    return int(QAccessible::uniqueId(control));
}

// Containers carry no meaning of their own to a player: their controls are
// mirrored in their place.
bool isContainer(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Grouping:
    case QAccessible::Pane:
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::Border:
    case QAccessible::Whitespace:
    case QAccessible::Separator:
        return true;
    default:
        return false;
    }
}

QString kindOf(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::Graphic:
        return QStringLiteral("picture");
    case QAccessible::List:
        return QStringLiteral("list");
    default:
        return QStringLiteral("label");
    }
}

// A list's lines, as a screen reader reads them one by one.
QJsonArray listItems(QAccessibleInterface *list)
{
    QJsonArray items;
    const int count = list->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *item = list->child(i);
        if (item && item->isValid() && item->role() == QAccessible::ListItem)
            items.append(item->text(QAccessible::Name));
    }
    return items;
}

void describeControls(QAccessibleInterface *parent, QJsonArray &controls)
{
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child || !child->isValid())
            continue;
        const QAccessible::State state = child->state();
        const QAccessible::Role role = child->role();
        // The board's news goes to the live region as it comes; what the
        // note holds is never a control.
        if (state.invisible || role == QAccessible::Notification)
            continue;
        if (isContainer(role)) {
            describeControls(child, controls);
            continue;
        }
        const QString name = child->text(QAccessible::Name);
        const QString kind = kindOf(role);
        if (name.isEmpty() && (kind == QLatin1String("label") || kind == QLatin1String("picture")))
            continue;
        QJsonObject control{
            {QStringLiteral("id"), idOf(child)},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("name"), name},
            {QStringLiteral("description"), child->text(QAccessible::Description)},
            {QStringLiteral("enabled"), !state.disabled},
            {QStringLiteral("focusable"), bool(state.focusable)},
        };
        if (kind == QLatin1String("text"))
            control.insert(QStringLiteral("value"), child->text(QAccessible::Value));
        if (kind == QLatin1String("list"))
            control.insert(QStringLiteral("items"), listItems(child));
        controls.append(control);
    }
}

// The windows on screen, those behind a modal dialog marked as blocked, the
// active one last, as a screen reader finds them.
QByteArray describeWindows()
{
    QJsonArray windows;
    const QWidget *modal = QApplication::activeModalWidget();
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->testAttribute(Qt::WA_DontShowOnScreen))
            shown.append(window);
    }
    std::stable_partition(shown.begin(), shown.end(),
                          [](const QWidget *window) { return !window->isActiveWindow(); });
    for (QWidget *window : std::as_const(shown)) {
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window);
        if (!frame || !frame->isValid())
            continue;
        QJsonArray controls;
        describeControls(frame, controls);
        const bool alert = frame->role() == QAccessible::AlertMessage;
        windows.append(QJsonObject{
            {QStringLiteral("id"), idOf(frame)},
            {QStringLiteral("name"), window->windowTitle()},
            // A message is described by its text, which a screen reader
            // speaks as the message comes.
            {QStringLiteral("description"),
             frame->text(alert ? QAccessible::Value : QAccessible::Description)},
            {QStringLiteral("alert"), alert},
            {QStringLiteral("modal"), window->isModal()},
            {QStringLiteral("blocked"), modal && modal != window},
            {QStringLiteral("controls"), controls},
        });
    }
    return QJsonDocument(windows).toJson(QJsonDocument::Compact);
}

// The control a screen reader is at: the game's focus, or, where the page
// has left no window of the game active, the control that has the focus in
// the window in front, where the game's focus goes back to.
int focusedId()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        QWidget *front = QApplication::activeModalWidget();
        if (!front) {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && !window->testAttribute(Qt::WA_DontShowOnScreen))
                    front = window;
            }
        }
        focus = front ? front->focusWidget() : nullptr;
    }
    if (!focus || !focus->isVisible())
        return 0;
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(focus);
    return control && control->isValid() ? idOf(control) : 0;
}

// The number of the last text from the page's reply box that the game has
// taken, whether or not its box still lived.
int g_textTaken = 0;

// One rebuild of the mirror for each round of changes.
class Mirror : public QObject
{
public:
    using QObject::QObject;

    void changed()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            matchMirror(describeWindows().constData(), focusedId(), g_textTaken);
        });
    }

private:
    bool m_pending = false;
};

QPointer<Mirror> g_mirror;

void accessibilityChanged(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface *shown = event->accessibleInterface();
        if (shown && shown->isValid() && shown->role() == QAccessible::Notification)
            tellNews(shown->text(QAccessible::Name).toUtf8().constData());
    }
    if (g_mirror)
        g_mirror->changed();
}

void startMirror()
{
    QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *accessibility = platform ? platform->accessibility() : nullptr;
    if (!accessibility || g_mirror)
        return;
    makeMirror();
    g_mirror = new Mirror(QApplication::instance());
    QAccessible::installUpdateHandler(accessibilityChanged);
    accessibility->setActive(true);
    g_mirror->changed();
}

// Qt's platform exists once the application has been made: the mirror
// starts with the program's events.
void scheduleMirror()
{
    QTimer::singleShot(0, QCoreApplication::instance(), startMirror);
}

} // namespace

extern "C" {

// A screen reader's press: the control's own press, as the desktop's screen
// reader asks for it.
EMSCRIPTEN_KEEPALIVE void pelmora_reader_press(int id)
{
    later([id] {
        QAccessibleInterface *control = QAccessible::accessibleInterface(QAccessible::Id(id));
        if (!control || !control->isValid() || control->state().disabled)
            return;
        QAccessibleActionInterface *actions = control->actionInterface();
        if (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
            actions->doAction(QAccessibleActionInterface::pressAction());
    });
}

// The page's focus moved onto a control: the game's focus follows, in the
// control's window.
EMSCRIPTEN_KEEPALIVE void pelmora_reader_focus(int id)
{
    later([id] {
        QWidget *control = widgetOf(id);
        if (!control || !control->isVisible() || !control->isEnabled() ||
            control->focusPolicy() == Qt::NoFocus || control->hasFocus())
            return;
        const QWidget *modal = QApplication::activeModalWidget();
        if (modal && control->window() != modal)
            return;
        control->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
    });
}

// What the reply box in the page holds now becomes the reply box's text.
EMSCRIPTEN_KEEPALIVE void pelmora_reader_text(int id, int number)
{
    const int length = typedLength();
    QString typed(length, Qt::Uninitialized);
    if (length > 0)
        copyTyped(reinterpret_cast<char16_t *>(typed.data()));
    later([id, typed, number] {
        g_textTaken = std::max(g_textTaken, number);
        auto *box = qobject_cast<QLineEdit *>(widgetOf(id));
        if (box && box->isEnabled() && box->text() != typed)
            box->setText(typed);
        if (g_mirror)
            g_mirror->changed();
    });
}

// A key of the game's own (Tab, Escape, the arrows) on a mirrored control:
// pressed and released on the control the game has in focus.
EMSCRIPTEN_KEEPALIVE void pelmora_reader_key(int id, int key, int shift)
{
    later([id, key, shift] {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = widgetOf(id);
        if (!target)
            return;
        const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
        QPointer<QWidget> guard(target);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &press);
        if (!guard)
            return;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(guard, &release);
    });
}

// Enter in the page's reply box: the Enter of the dialog's reply box, which
// presses 確定.
EMSCRIPTEN_KEEPALIVE void pelmora_reader_enter(int id)
{
    later([id] {
        QWidget *box = widgetOf(id);
        if (!box || !box->isVisible())
            return;
        if (!box->hasFocus())
            box->setFocus(Qt::OtherFocusReason);
        QPointer<QWidget> guard(box);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box, &press);
        if (!guard)
            return;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(guard, &release);
    });
}
}

Q_COREAPP_STARTUP_FUNCTION(scheduleMirror)
