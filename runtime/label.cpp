// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>

namespace rt {

namespace {

class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(Label *label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        return {pressAction()};
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction() || !widget()->isEnabled())
            return;
        // The click runs once the screen reader's call has had its answer: a
        // handler may open a modal dialog, and a reader waiting for its call
        // to return would fall silent until the dialog closed.
        QMetaObject::invokeMethod(label(), &Label::press, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    Label *label() const { return static_cast<Label *>(widget()); }
};

QAccessibleInterface *accessibleLabel(const QString &className, QObject *object)
{
    if (className != QLatin1String(Label::staticMetaObject.className()) || !object)
        return nullptr;
    return new AccessibleLabel(static_cast<Label *>(object));
}

void installAccessibleLabels()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleLabel);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

Label::Label(QWidget *parent, const QString &name, const QString &caption, const TwipsRect &place)
    : QLabel(caption, parent)
{
    installAccessibleLabels();
    setObjectName(name);
    setGeometry(twipsToPixels(place));
    // Tab alone: a click that takes the focus would leave the frame on the
    // label, which a mouse player never sees.
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void Label::press()
{
    Q_EMIT clicked();
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_clicks.pressed(*event);
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_clicks.released(*event, rect());
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void Label::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (plain && enter) {
        // On the key's press, as the board's buttons take it; a held key
        // presses once.
        event->accept();
        if (!event->isAutoRepeat())
            press();
        return;
    }
    if (plain && event->key() == Qt::Key_Space) {
        event->accept();
        if (!event->isAutoRepeat())
            m_spaceDown = true;
        return;
    }
    QLabel::keyPressEvent(event);
}

void Label::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    const bool click = m_spaceDown;
    m_spaceDown = false;
    if (click)
        press();
}

void Label::focusOutEvent(QFocusEvent *event)
{
    // Space released elsewhere presses nothing here.
    m_spaceDown = false;
    QLabel::focusOutEvent(event);
}

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen dots(palette().color(foregroundRole()), 0, Qt::DotLine);
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace rt
