// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/controls.h"

#include "runtime/faults.h"
#include "runtime/preparation.h"
#include "runtime/watchdog.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace rt {

int toPixels(double twips)
{
    // Far beyond any screen, a control's place no longer matters; the clamp
    // keeps the conversion defined.
    const double pixels = std::clamp(twips / kTwipsPerPixel, -1.0e6, 1.0e6);
    if (std::isnan(pixels))
        return 0;
    return int(std::lround(pixels));
}

QRect twipsToPixels(const TwipsRect &place)
{
    return {toPixels(place.left), toPixels(place.top), toPixels(place.width),
            toPixels(place.height)};
}

namespace {

// The face a family is drawn with: the family itself where it is installed,
// else its first installed stand-in. Asking for that face at once spares the
// font database a search of every installed font for a family that is not
// there; the glyphs come from the same face either way.
QString installedFace(const QString &family)
{
    static QHash<QString, QString> faces;
    const auto known = faces.constFind(family);
    if (known != faces.cend())
        return *known;
    awaitPreparedFonts();
    useFontRules();
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return *faces.insert(family, family);
    for (const QString &standIn : QFont::substitutes(family)) {
        for (const QString &name : installed) {
            if (name.compare(standIn, Qt::CaseInsensitive) == 0)
                return *faces.insert(family, name);
        }
    }
    return family;
}

} // namespace

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(installedFace(family));
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

namespace {

// A screen reader meets a picture control as a graphic and a form as a
// window, each named and described by the program.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String(Image::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

Image::Image(QWidget *parent, const QString &name, int left, float top, const QPixmap &picture)
    : QWidget(parent), m_top(top), m_left(left), m_picture(picture)
{
    installAccessibleRoles();
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(toPixels(left), toPixels(top), picture.width(), picture.height());
}

Image::Image(QWidget *parent, const QString &name, int left, float top, const QString &picturePath)
    : Image(parent, name, left, top, QPixmap())
{
    m_picture = LazyPicture(picturePath);
    resize(m_picture.size());
}

float Image::top() const
{
    checkCall(Operation::TopRead);
    return m_top;
}

void Image::setTop(float twips)
{
    checkCall(Operation::TopWrite);
    m_top = twips;
    move(toPixels(m_left), toPixels(twips));
    Q_EMIT topChanged(twips);
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture.pixmap());
}

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption,
                             const TwipsRect &place)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setGeometry(twipsToPixels(place));
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setEnabledChecked(bool enabled)
{
    checkCall(Operation::EnabledWrite);
    setEnabled(enabled);
}

Label::Label(QWidget *parent, const QString &name, const QString &caption, const TwipsRect &place)
    : QLabel(caption, parent)
{
    setObjectName(name);
    setGeometry(twipsToPixels(place));
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

Form::Form(const QString &name, const QString &caption, int clientWidth, int clientHeight,
           const QPixmap &background)
    : QWidget(nullptr), m_background(background)
{
    installAccessibleRoles();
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

void Form::showModeless()
{
    checkCall(Operation::Show);
    load();
    m_hiddenByProgram = false;
    ++m_timesShown;
    returnToPlace();
    show();
    raise();
    activateWindow();
}

void Form::setVisibleChecked(bool visible)
{
    checkCall(Operation::Visible);
    m_hiddenByProgram = !visible;
    if (visible) {
        load();
        ++m_timesShown;
        returnToPlace();
        show();
    } else {
        if (isVisible())
            m_place = geometry().topLeft();
        hide();
    }
}

void Form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background.pixmap());
    paintSurface(painter);
    // The first window painted is the end of start-up.
    startupPainted();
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

void endProgram()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    // Asking an event loop to end when none runs would make every later one
    // end at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    throw ProgramEnded{};
}

} // namespace rt
