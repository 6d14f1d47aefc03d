#include "runtime/controls.h"

#include "runtime/faults.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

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

QRect twipsToPixels(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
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
    emit topChanged(twips);
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption, int left,
                             int top, int width, int height)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setGeometry(twipsToPixels(left, top, width, height));
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setEnabledState(bool enabled)
{
    checkCall(Operation::EnabledWrite);
    setEnabled(enabled);
}

Label::Label(QWidget *parent, const QString &name, const QString &caption, int left, int top,
             int width, int height)
    : QLabel(caption, parent)
{
    setObjectName(name);
    setGeometry(twipsToPixels(left, top, width, height));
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
        emit clicked();
}

Form::Form(const QString &name, const QString &caption, int clientWidth, int clientHeight,
           const QPixmap &background)
    : QWidget(nullptr), m_background(background)
{
    installAccessibleRoles();
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(toPixels(clientWidth), toPixels(clientHeight));
}

void Form::load()
{
    if (m_loaded)
        return;
    buildControls();
    m_loaded = true;
    runHandler([this] { loadHandler(); });
}

void Form::showModeless()
{
    checkCall(Operation::Show);
    load();
    m_hiddenByProgram = false;
    show();
    raise();
    activateWindow();
}

void Form::setVisibleState(bool visible)
{
    checkCall(Operation::Visible);
    m_hiddenByProgram = !visible;
    if (visible) {
        load();
        show();
    } else {
        hide();
    }
}

void Form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    paintSurface(painter);
}

void Form::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // While a dialog is open it has the player's attention: the window stays
    // and the dialog keeps waiting.
    if (QApplication::activeModalWidget())
        return;
    runHandler([] { endProgram(); });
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
