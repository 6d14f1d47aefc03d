// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/page.h"

#include <QWidget>

#ifdef Q_OS_WASM
#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <emscripten.h>

#include <algorithm>
#include <string>
#endif

namespace rt {

#ifdef Q_OS_WASM

namespace {

// The page listens for this event on its window.
EM_JS(void, dispatchProgramEnded, (), { window.dispatchEvent(new Event('pelmora-ended')); });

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

// What the page shows, for the page's scripts to read (see describeWindows).
EM_JS(void, publishWindows, (const char *description),
      { window.pelmoraScreen = UTF8ToString(description); });

QJsonObject rectObject(const QRect &rect)
{
    return {{QStringLiteral("x"), rect.x()},
            {QStringLiteral("y"), rect.y()},
            {QStringLiteral("width"), rect.width()},
            {QStringLiteral("height"), rect.height()}};
}

QString controlText(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(&control))
        return edit->text();
    return {};
}

// What the page shows, as the program's windows hold it: each window on
// screen with its caption and its place on the page (frame and client area),
// each of its named or texted controls with its text, whether it takes
// clicks, and its place on the page. The program hands it to the page after
// every change that was painted, as window.pelmoraScreen, for the page's
// scripts (and the browser tests) to read where a desktop's accessibility
// interface would be asked. The page cannot ask the program itself: while a
// dialog waits, the program's stack is put aside, and a call into it would
// only return once the dialog closes.
std::string describeWindows()
{
    QJsonArray windows;
    const QWidget *active = QApplication::activeWindow();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QJsonArray controls;
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(window))
                continue;
            const QString text = controlText(*control);
            if (control->objectName().isEmpty() && text.isEmpty())
                continue;
            controls.append(QJsonObject{
                {QStringLiteral("name"), control->objectName()},
                {QStringLiteral("kind"), QString::fromLatin1(control->metaObject()->className())},
                {QStringLiteral("text"), text},
                {QStringLiteral("enabled"), control->isEnabled()},
                {QStringLiteral("place"),
                 rectObject(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()))},
            });
        }
        windows.append(QJsonObject{
            {QStringLiteral("name"), window->objectName()},
            {QStringLiteral("caption"), window->windowTitle()},
            {QStringLiteral("active"), window == active},
            {QStringLiteral("modal"), window->isModal()},
            {QStringLiteral("frame"), rectObject(window->frameGeometry())},
            {QStringLiteral("client"), rectObject(window->geometry())},
            {QStringLiteral("controls"), controls},
        });
    }
    return QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString();
}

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

// Hands the description to the page once a change has been painted or a
// window has come or gone: once for every round of such events.
class ScreenPublisher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (isChange(event->type()) && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                publishWindows(describeWindows().c_str());
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isChange(QEvent::Type type)
    {
        switch (type) {
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::EnabledChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            return true;
        default:
            return false;
        }
    }

    bool m_pending = false;
};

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
    qApp->installEventFilter(new ScreenPublisher(qApp));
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

#else

void setUpPage() {}

void placeOnPage(QWidget &window)
{
    Q_UNUSED(window);
}

void tellPageProgramEnded() {}

#endif

} // namespace rt
