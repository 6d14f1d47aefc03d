// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Linked only into the browser tests' build of the page (cmake/web.cmake):
// what the page shows, handed to the page's scripts as window.pelmoraScreen,
// where the desktop tests would ask the accessibility interface (Qt's
// platform for the browser has none). The tests cannot ask the program
// itself: while a dialog waits, the program's stack is put aside, and a call
// into it would only return once the dialog closes. The page a player is
// served is built without this file.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

#include <string>

namespace {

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

// The characters of a control's text that its font, fallbacks included,
// has no glyph for: those the page shows as boxes.
QString undrawable(const QWidget &control, const QString &text)
{
    const QFontMetrics metrics(control.font());
    QString missing;
    for (const char32_t character : text.toUcs4()) {
        if (!QChar::isSpace(character) && !metrics.inFontUcs4(character))
            missing.append(QString::fromUcs4(&character, 1));
    }
    return missing;
}

// Each window on screen with its caption and its place on the page (frame
// and client area), each of its named or texted controls with its text, the
// characters of it that cannot be drawn, whether it takes clicks, and its
// place on the page.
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
                {QStringLiteral("undrawable"), undrawable(*control, text)},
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

// Watches the program's events from the moment its application object
// exists, before any window is made.
void watchScreen()
{
    qApp->installEventFilter(new ScreenPublisher(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchScreen)
