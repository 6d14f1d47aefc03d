// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/dialog_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGui/qtguiglobal.h>

#include <utility>

namespace platform {

namespace {

// How long a window manager may take to give the keyboard back to the window
// under a dialog that has closed: a few of its round trips.
constexpr int kWindowManagerMoment = 150;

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
        // A window manager gives the keyboard back as the dialog goes, and is
        // left to. Where none has, a moment later, and the code that closed
        // the dialog has not opened another one or put another window in this
        // one's place, the window asks for the keyboard itself.
        QTimer::singleShot(kWindowManagerMoment, this, [owner = QPointer<QWidget>(owner)] {
            if (!owner || !owner->isVisible() || QApplication::activeWindow() ||
                QApplication::activeModalWidget() || QApplication::activePopupWidget())
                return;
            owner->activateWindow();
        });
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

} // namespace platform
