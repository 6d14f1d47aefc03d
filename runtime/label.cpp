// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QStyle>

namespace rt {

namespace {

// Qt's own face for a button offers a second action, set focus, and the
// button's key binding, both of which a screen reader announces; the label
// offers one action, press, and no key.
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
        QMetaObject::invokeMethod(label(), &Label::click, Qt::QueuedConnection);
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
    : QAbstractButton(parent)
{
    installAccessibleLabels();
    setObjectName(name);
    setText(caption);
    setGeometry(twipsToPixels(place));
    // Tab alone: a click that takes the focus would leave the frame on the
    // label, which a mouse player never sees.
    setFocusPolicy(Qt::TabFocus);
    // A label's colours, not a button's.
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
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
            click();
        return;
    }
    if (event->key() == Qt::Key_Space && !plain) {
        // Space with a modifier is no press, where a plain button takes any.
        QWidget::keyPressEvent(event);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The text as a plain label draws it.
    style()->drawItemText(&painter, contentsRect(),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight, palette(),
                          isEnabled(), text(), foregroundRole());
    if (!hasFocus())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen dots(palette().color(foregroundRole()), 0, Qt::DotLine);
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace rt
