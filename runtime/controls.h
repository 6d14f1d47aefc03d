// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/preparation.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace rt {

// Every position and size is given in twips; 15 twips make a pixel.
constexpr int kTwipsPerPixel = 15;
int toPixels(double twips);

// A control's place on its window: left, top, width and height in twips.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};
QRect twipsToPixels(const TwipsRect &place);

// The two faces of a Traditional Chinese desktop that windows and controls
// ask for; where one is not installed, its stand-ins draw the text.
inline const QString kMingFace = QStringLiteral("新細明體");
inline const QString kKaiFace = QStringLiteral("標楷體");

// A font of the given face sized in pixels, so that a layout in twips holds
// at any logical DPI.
QFont pixelFont(const QString &family, int pixelSize, bool bold = false);

// A call on a control or window that no longer exists raises a run-time
// error rather than touching freed memory.
template <typename T> T &alive(const QPointer<T> &control);

// A picture control: shows its picture unscaled at its top-left corner, and
// keeps its Top in twips in single precision, exactly as last written.
class Image : public QWidget
{
    Q_OBJECT
public:
    Image(QWidget *parent, const QString &name, int left, float top, const QPixmap &picture);
    // The picture named by a resource path is decoded when the control first
    // paints; its size, which places the control, comes from the picture's
    // header at once.
    Image(QWidget *parent, const QString &name, int left, float top, const QString &picturePath);

    float top() const;
    void setTop(float twips);

Q_SIGNALS:
    // A successful write of Top, after the control has moved.
    void topChanged(float twips);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_top;
    int m_left;
    LazyPicture m_picture;
};

// A standard push button placed in twips.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name, const QString &caption,
                  const TwipsRect &place);

    // Enabled: the button takes clicks only while true. Checked like every
    // call the program makes on a control: a failure raises a run-time error.
    void setEnabledChecked(bool enabled);

protected:
    // Enter and the keypad's Enter click the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
};

// A label that reports a click of the left mouse button (pressed and released
// over it). It never takes the focus; a screen reader presses it through its
// accessible action instead.
class Label : public QLabel
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name, const QString &caption, const TwipsRect &place);

    // Does what a click does: reports it.
    void press();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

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

    bool isLoaded() const { return m_loaded; }
    // Builds the controls and runs the load handler, once.
    void load();
    // Show: loads the window if needed, puts it on screen in front of the
    // others and returns at once (modeless).
    void showModeless();
    // Visible: false hides the window, which keeps its controls and state.
    // Checked: a failure raises a run-time error.
    void setVisibleChecked(bool visible);
    // Whether the program itself has taken the window off screen.
    bool hiddenByProgram() const { return m_hiddenByProgram; }
    // How many times the program has put the window on screen: a change
    // tells that whatever the window system said of it before is old news.
    int timesShown() const { return m_timesShown; }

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
    // Puts a window that the program hid back where it was on screen.
    void returnToPlace();

    LazyPicture m_background;
    bool m_loaded = false;
    bool m_hiddenByProgram = false;
    int m_timesShown = 0;
    // Where the window's client area stood on screen when the program last
    // hid it; until then the window system places the window.
    std::optional<QPoint> m_place;
};

// The one instance of a window, created on its first reference.
template <typename T> class FormSlot
{
public:
    T &get()
    {
        if (!m_form)
            m_form = new T;
        return *m_form;
    }
    bool exists() const { return !m_form.isNull(); }
    void destroy() { delete m_form.data(); }

private:
    QPointer<T> m_form;
};

// Ends the program at once: every window leaves the screen, the event loop
// ends with status 0 and the running handler stops.
[[noreturn]] void endProgram();

} // namespace rt

#include "runtime/errors.h"

namespace rt {

template <typename T> T &alive(const QPointer<T> &control)
{
    if (control.isNull())
        throw RuntimeError::of(ObjectRequired);
    return *control;
}

} // namespace rt
