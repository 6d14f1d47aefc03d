// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/dialog_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QtGui/qtguiglobal.h>

#include <utility>

namespace rt {

namespace {

bool isOwnedDialog(const QWidget &widget)
{
    return widget.isWindow() && widget.windowType() == Qt::Dialog && widget.parentWidget();
}

// Qt's AT-SPI bridge watches the whole application and tells the screen
// reader of every activation that comes from the window system; one sent by
// the program itself it leaves alone. So the activation of a window coming
// back from its dialog is taken before the bridge sees it and given to the
// window again as the program's own. An application's event filters run
// newest first, and the bridge installs its filter anew whenever a screen
// reader starts listening, so this one is installed anew as each dialog
// opens, before the window it belongs to can be activated again.
class DialogReturnWatch : public QObject
{
public:
    explicit DialogReturnWatch(QObject *application)
        : QObject(application),
          m_giveKeyboardBack(QGuiApplication::platformName() == QLatin1String("xcb"))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            watched->isWidgetType() && isOwnedDialog(*static_cast<QWidget *>(watched))) {
            if (event->type() == QEvent::Show)
                comeFirst();
            else
                returnTo(static_cast<QWidget *>(watched)->parentWidget()->window());
            return false;
        }
#if QT_CONFIG(accessibility_atspi_bridge)
        if (event->type() != QEvent::WindowActivate || !event->spontaneous())
            return false;
        // Only the activation that next follows the dialog is the return.
        const QPointer<QWidget> owner = std::exchange(m_returningTo, nullptr);
        if (!owner || watched != owner.data())
            return false;
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(watched, &activate);
        return true;
#else
        return false;
#endif
    }

private:
    // Installed anew, the filter runs before every other from then on. Done
    // once the event that asks for it has gone through every filter, and long
    // before the dialog can close.
    void comeFirst()
    {
        QMetaObject::invokeMethod(
            this, [this] { qApp->installEventFilter(this); }, Qt::QueuedConnection);
    }

    void returnTo(QWidget *owner)
    {
        m_returningTo = owner;
        if (!m_giveKeyboardBack)
            return;
        // Once the code that closed the dialog has gone on: where it opened
        // another dialog, or put another window in this one's place, that one
        // keeps the keyboard.
        QMetaObject::invokeMethod(
            this,
            [owner = QPointer<QWidget>(owner)] {
                if (!owner || !owner->isVisible() || QApplication::activeModalWidget() ||
                    QApplication::activePopupWidget())
                    return;
                QWidget *active = QApplication::activeWindow();
                if (active && active != owner && active->isVisible())
                    return;
                owner->activateWindow();
            },
            Qt::QueuedConnection);
    }

    const bool m_giveKeyboardBack;
    QPointer<QWidget> m_returningTo;
};

} // namespace

void quietReturnsFromDialogs()
{
    static QPointer<DialogReturnWatch> watch;
    if (watch || !qApp)
        return;
    watch = new DialogReturnWatch(qApp);
    qApp->installEventFilter(watch);
}

} // namespace rt
