// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/pictures.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace rt {

// A top-level window with a fixed client area, a background picture drawn
// unscaled from its top-left corner, and the life of a classic form: created
// on first reference, loaded (controls built, load handler run) on first
// show, then only shown and hidden.
class Form : public QWidget
{
    Q_OBJECT
public:
    Form(const QString &name, const QString &caption, int clientWidth, int clientHeight,
         const QPixmap &background);
    // The background named by a resource path is decoded when the window
    // first paints, so that a window loaded hidden costs no decoding.
    Form(const QString &name, const QString &caption, int clientWidth, int clientHeight,
         const QString &backgroundPath);

    // Builds the controls and runs the load handler, once.
    void load();
    // Show: loads the window if needed, puts it on screen in front of the
    // others and returns at once (modeless). Checked like every call the
    // program makes on a window (see checked_calls.h).
    void showModeless();
    // Visible: false hides the window, which keeps its controls and state.
    // Checked like Show.
    void setVisibleChecked(bool visible);
    // Puts the window on screen at its own size, never full screen.
    void showAtOwnSize();
    // Whether the program itself has taken the window off screen.
    bool hiddenByProgram() const { return m_hiddenByProgram; }
    // How many times the program has put the window on screen: a change
    // tells that whatever the window system said of it before is old news.
    int timesShown() const { return m_timesShown; }

Q_SIGNALS:
    // The program is about to take the window off screen, which is still
    // where the player left it.
    void leavingScreen();
    // The program has put the window on screen: after the first time, back
    // where it was.
    void cameOnScreen();

protected:
    virtual void buildControls() {}
    virtual void loadHandler() {}
    // Drawn over the background, under every child control.
    virtual void paintSurface(QPainter &painter) { Q_UNUSED(painter); }

    void paintEvent(QPaintEvent *event) override;
    // The close box ends the program, so that no process stays behind with
    // no window on screen.
    void closeEvent(QCloseEvent *event) override;

private:
    // What Show and Visible do once the window is loaded, unchecked.
    void putOnScreen();
    void takeOffScreen();
    // Puts a window that the program hid back where it was on screen, in
    // logical pixels, before it is shown.
    void returnToPlace();

    LazyPicture m_background;
    bool m_loaded = false;
    bool m_hiddenByProgram = false;
    int m_timesShown = 0;
    // Where the window's client area stood on screen when the program last
    // hid it; until then the window system places the window.
    std::optional<QPoint> m_place;
};

} // namespace rt
