// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/label.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QMouseEvent>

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
    setFocusPolicy(Qt::NoFocus);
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

} // namespace rt
