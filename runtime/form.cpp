// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/form.h"

#include "runtime/accessible_roles.h"
#include "runtime/errors.h"
#include "runtime/program_end.h"
#include "runtime/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

namespace rt {

Form::Form(const QString &name, const QString &caption, int clientWidth, int clientHeight,
           const QPixmap &background)
    : QWidget(nullptr), m_background(background)
{
    giveAccessibleRole(staticMetaObject.className(), QAccessible::Window);
    setObjectName(name);
    setWindowTitle(caption);
    // A fixed frame with no maximise box: the layout never grows. On Windows
    // the frame is the thin one of a window that cannot be resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(toPixels(clientWidth), toPixels(clientHeight));
}

Form::Form(const QString &name, const QString &caption, int clientWidth, int clientHeight,
           const QString &backgroundPath)
    : Form(name, caption, clientWidth, clientHeight, QPixmap())
{
    m_background = LazyPicture(backgroundPath);
}

void Form::load()
{
    if (m_loaded)
        return;
    buildControls();
    m_loaded = true;
    runHandler(this, [this] { loadHandler(); });
}

void Form::returnToPlace()
{
    if (!m_place || isVisible())
        return;
    // Given to the window itself, the place is one the program asked for, so
    // the window manager keeps it instead of placing the window anew; the
    // client area's corner is what the window system keeps steady.
    if (QWindow *window = windowHandle())
        window->setPosition(*m_place);
}

void Form::putOnScreen()
{
    ++m_timesShown;
    returnToPlace();
    showAtOwnSize();
    Q_EMIT cameOnScreen();
}

void Form::showAtOwnSize()
{
    // QWidget::show() opens a window full screen where the platform prefers
    // that (Qt's platform for the browser does); a form keeps its own size.
    setVisible(true);
}

void Form::takeOffScreen()
{
    if (isVisible()) {
        m_place = geometry().topLeft();
        Q_EMIT leavingScreen();
    }
    hide();
}

void Form::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The picture one rectangle of the region at a time, which the raster
    // engine copies straight in, where the region as a whole (the window less
    // its opaque children, such as the title's list) would have it blended
    // span by span on helper threads that start-up would wait for.
    const QPixmap &picture = m_background.pixmap();
    for (const QRect &rect : event->region()) {
        painter.setClipRect(rect);
        painter.drawPixmap(0, 0, picture);
    }
    painter.setClipping(false);
    paintSurface(painter);
}

void Form::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // While a dialog is open it has the player's attention: the window stays
    // and the dialog keeps waiting.
    if (QApplication::activeModalWidget())
        return;
    runHandler(this, [] { endProgram(); });
}

} // namespace rt
